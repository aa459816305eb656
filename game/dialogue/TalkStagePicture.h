#pragma once

#include <string>

enum class FrontOrBackTalk : int;

/// The stage a show level's front talk shows behind it: a picture laid over the scene for the
/// capture of the talk's backdrop, with an optional top picture hanging from its top left corner
/// behind it.
struct TalkStagePicture {
    const char* level;
    const char* stage;
    /// Null when the stage has none.
    const char* top;
};

/// The stage picture of the talk of level and side; null for back talks and for levels without one.
const TalkStagePicture* findTalkStagePicture(const std::string& level, FrontOrBackTalk side);
