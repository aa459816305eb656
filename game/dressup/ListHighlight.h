#pragma once

#include "engine/base/Ref.h"

class KQSprite;

/// Shows the highlight of a list's chosen item: a sprite of file, made on first use and added to
/// the item's list just behind the item, placed half the item's height below the item's saved
/// position. A null item hides the highlight; a picture that cannot be made shows none.
void showListItemHighlight(engine::WeakPtr<KQSprite>& highlight, const char* file, KQSprite* item);
