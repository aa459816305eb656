#pragma once

#include "framework/core/KQLayer.h"
#include "game/shell/GameGlobals.h"

namespace engine {
class Ref;
}

/// The developer menu "Test Menu" (reached only when DEBUG_APP is on): twelve text items, one per
/// scene in two columns, jump straight to a scene with a fixed level; "Back" closes it. It opens in
/// a modal dialog over the running scene. A show scene (7 to 11) is reached through the dress-up
/// scene, which opens the show when dressing is done. Main thread only.
class TestGameMenu : public KQLayer {
public:
    static constexpr int kTitleFontSize = 28;

    /// Opens the menu in a self-removing dialog over the running scene (ease-back).
    static void show();

    /// The title and the items, placed on the window.
    bool init() override;
    /// Sets the level and the show-scene globals of scene number and starts it; nothing when
    /// number has no registered scene.
    void onMenuItemClick(engine::Ref* item, GameNumber number);
    /// Closes the dialog that holds the menu.
    void onMenuItemBackClick(engine::Ref* item);
};
