#pragma once

#include "engine/base/Ref.h"
#include "game/shell/PBase.h"

class KQSkeletonAnimation;
class KQSprite;
class ZDToolbar;

/// The title screen: the animated logo, the pulsing play button and a toolbar with the parents'
/// page, the privacy policy, the information dialog and the music switch; on some channels a "more"
/// button and an age notice. Play leads, one second later, to the opening talk through the loading
/// scene; meanwhile nothing else can be pressed. The back key (the scene base's) asks for the
/// platform's quit dialog. Main thread only.
class P001 : public PBase {
public:
    static constexpr const char* kLayoutFile = "game/json/welcome.json";
    static constexpr int kToolbarZOrder = 10;
    /// The toolbar's buttons (the music switch is ZDToolbar::kMusicButtonTag).
    static constexpr int kParentsButtonTag = 131;
    static constexpr int kPrivacyButtonTag = 132;
    static constexpr int kInfoButtonTag = 126;
    /// The z order of the channel's "more" button and the age notice.
    static constexpr int kChannelButtonZOrder = 1000;
    /// The Java action the "more" button of the channel "OPPO" sends.
    static constexpr int kOppoMoreAction = 7000;
    /// The logo appears this long after the entering transition.
    static constexpr int kLogoActionTag = 10101;
    static constexpr float kLogoDelaySeconds = 0.3f;
    /// The move to the opening talk starts this long after play was pressed.
    static constexpr int kPlayActionTag = 10102;
    static constexpr float kPlayDelaySeconds = 1.0f;

    /// The registry's functions: the scene built from the start parameter, and its layout queued.
    static engine::Node* createSceneNode(void* param);
    static void asyncLoadSceneResource();

    GameNumber getGameNumber() const override { return kGameWelcome; }
    /// The scene base's build, then the layout and the toolbar.
    bool init() override;
    /// The layout with the logo hidden and the play button pulsing.
    void initSceneJson(const char* file) override;
    void initToolbar();
    void onToolbarClick(engine::Node* button, KQTouchEvent* event);
    void playButtonOnClick(engine::Node* button, KQTouchEvent* event);

    /// Music, the sign-in and more-games buttons, and the logo 0.3 s later.
    void onEnterTransitionDidFinish() override;
    /// Hides the more-games buttons.
    void onExit() override;

    ZDToolbar* getToolbar() const { return toolbar.get(); }

private:
    engine::WeakPtr<ZDToolbar> toolbar;
    engine::WeakPtr<KQSprite> _playButton;
    engine::WeakPtr<KQSkeletonAnimation> _logo;
};
