#pragma once

#include <array>
#include <string>

#include "game/minigames/FruitBoard.h"

/// The juices the player chooses from, numbered 1 to kJuiceCount.
constexpr int kJuiceCount = 5;
/// Every juice asks for this many fruit targets, each worth one star.
constexpr int kFruitTargetCount = 3;

/// One fruit target of a juice: how many fruits of which kind.
struct FruitTarget {
    int count = 0;
    FruitStyle style = FruitStyle::None;
};

/// What a juice asks of the board: its steps and its three targets.
struct JuiceSettings {
    int steps = 0;
    std::array<FruitTarget, kFruitTargetCount> targets;
};

/// The drinks table's key of a juice's steps, "juice%03i:gameStep".
std::string juiceStepKey(int juice);
/// The keys of target (1 to 3) of a juice, "juice%03i:fruitCount%03i" and "juice%03i:fruitStyle%03i".
std::string juiceFruitCountKey(int juice, int target);
std::string juiceFruitStyleKey(int juice, int target);
/// The juice's settings from the drinks table; a row the table lacks is logged and read as 0 (no
/// steps, no fruits needed, no kind).
JuiceSettings juiceSettings(int juice);

/// The drink the how-to-play dialog shows, "game/03_icecream/icecream%03i.png".
std::string juicePicture(int juice);
/// The ice cream of the feeding show for a juice with scoops left (3 full to 0 eaten up):
/// "game/03_icecream/icecreamShow/ice%02i_%02i.png" with the stage 01 (3 or more left), 02 (2),
/// 03 (1) or 04 (none).
std::string icecreamShowPicture(int juice, int scoopsLeft);

/// The skeleton of the friend who eats with the girl on a level: "noMainModel001" on "5-2",
/// "noMainModel003" on "5-3", "noMainModel002" on any other level.
const char* drinkShowFriendSkeleton(const std::string& level);

/// The wait from the settled board to the drink show: 1 s with every star won, else (the steps ran
/// out) 0.3 s after a move of at most one wave and 0.8 s after a chain.
float drinkShowDelay(bool allStars, int waves);
