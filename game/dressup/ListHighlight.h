#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Node;
}  // namespace engine

class KQSprite;

/// Shows the highlight of a list's chosen item: a sprite of file, made on first use and added to
/// the item's list just behind the item, placed half the item's height below the item's saved
/// position. A null item hides the highlight; a picture that cannot be made shows none.
void showListItemHighlight(engine::WeakPtr<KQSprite>& highlight, const char* file, KQSprite* item);

/// Shows the highlight of a panel's chosen category icon: a sprite of file, made on first use in panel
/// (hidden, off screen, above the icons), placed over icon wherever icon sits in the panel. A null
/// icon, or one no longer in a parent, hides the highlight; without a panel none is made.
void showPanelIconHighlight(engine::WeakPtr<KQSprite>& highlight, const char* file, engine::Node* panel,
                            KQSprite* icon);
