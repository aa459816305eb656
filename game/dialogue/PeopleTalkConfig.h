#pragma once

#include <string>

/// One row of the talk-line table, keyed by its talk key: the level string ("0-0" for the opening
/// story, "1-1" to "8-3"), ":", the side ("front" before the level, "back" after it), ":" and the
/// line number. Line 0 of a group is its header row; lines 1 to lineCount follow in speaking order.
struct PeopleTalkConfig {
    std::string key;
    /// On the header row the number of lines of the group; 0 on every other row.
    int lineCount = 0;
    /// 1 the main girl, 2 to 5 the four other characters, 6 a narrator or minor role; 0 on header rows.
    int speaker = 0;
    /// The name shown for the speaker; empty for narration and on header rows.
    std::string speakerName;
    /// Speakers 2 to 5: the skin their skeleton wears for the line. Speaker 6: the id of a picture
    /// shown with the line, or empty. Empty for speaker 1 and on header rows.
    std::string skinOrPicture;
    /// The mood animation the speaker plays ("aniMood" + speaker and mood number, two digits each);
    /// empty for speaker 6 and on header rows.
    std::string mood;
    /// The line as shown, UTF-8: at most 264 bytes and four lines of text; empty on header rows.
    std::string text;

    /// Builds the rows of the current language name in ConfigDataTemplate<PeopleTalkConfig>: the
    /// Chinese lines for "Chinese", the English ones for every other language. Returns at once when
    /// they are built for that name already.
    static void InitData();

    /// The talk key of line n of the group of level and side ("front" or "back"): "6-2:back:3".
    static std::string talkKey(const std::string& level, const std::string& side, int line);
};
