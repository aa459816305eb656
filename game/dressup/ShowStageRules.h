#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "game/shell/GameGlobals.h"

/// The rules of a show's stage that need no nodes: the show scene keys, the friends' skins and
/// skeletons, the characters' animation names, the picker's thumbnails and the effects' files and
/// places.
///
/// Picker categories: 1 the dressed girl, 2 to 5 the friends girl02, girl03, boy01 and girl04, 6 the
/// effects. A character's category is also the number in its animation names.

constexpr int kShowGirlCategory = 1;
constexpr int kShowFirstFriendCategory = 2;
constexpr int kShowLastFriendCategory = 5;
constexpr int kShowEffectCategory = 6;
constexpr int kShowCategoryCount = 6;
/// The most items a picker list holds, and the number of effects.
constexpr int kShowListMaxItems = 10;
constexpr int kShowEffectCount = 10;

/// The show scene key of a GameNumber: "007" to "011" for the five shows, "" for any other.
std::string showSceneKey(GameNumber number);

/// Whether the category is one of the four friends.
bool isShowFriendCategory(int category);

/// The skin the friend of category (2 to 5) wears in the show of sceneKey; "" for any other key or
/// category.
std::string getNoMainModelSkinString(const std::string& sceneKey, int category);

/// The skeleton files of the friend of category (2 to 5): "game/skeleton/girl02/girl02.json" and
/// its atlas; "" for any other category.
std::string friendSkeletonJson(int category);
std::string friendSkeletonAtlas(int category);

/// "aniIdle%02i" and "aniMood%02i%02i" of a character (category 1 to 5) and mood (1 to 10).
std::string characterIdleAnimation(int character);
std::string characterMoodAnimation(int character, int mood);

/// The picker's thumbnail prefix of a category: "game/15_showUI/particle/thum" for the effects,
/// "game/15_showUI/model%03i/thum" with the category for the others; a thumbnail is the prefix,
/// its number in three digits and ".png".
std::string getSecondThumPath(int category);
std::string showThumbFile(int category, int number);

/// The particle file of effect n (1 to 10): "particles/showSceneParticle/particle%03i.plist".
std::string showEffectFile(int effect);

/// Where effect n plays: centred on the top edge of the visible area (1, 5, 8), on its bottom edge
/// (2, 3, 4, 6, 7), else in the middle of the window.
engine::Vec2 getParitclePos(int effect, const engine::Size& winSize, const engine::Vec2& visibleOrigin,
                            const engine::Size& visibleSize);
