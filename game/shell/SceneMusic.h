#pragma once

#include <string>

#include "game/shell/GameGlobals.h"

/// The background music key of a scene by its GameNumber ("BGM:001" for numbers without music of
/// their own).
std::string gameBgMusicKey(GameNumber number);
