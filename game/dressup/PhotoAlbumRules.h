#pragma once

#include <string>
#include <vector>

// The photo album's rules on plain numbers: its ten places, the love counts saved per place, how a
// count grows at each opening and with a tap, and how it is shown.

/// The album's places.
constexpr int kAlbumPlaces = 10;
/// A place's love count before anything is saved.
constexpr int kDefaultLoveCount = 520;
/// The highest count a place keeps; above kShownLoveCountLimit a count is shown as "999+".
constexpr int kLoveCountCeiling = 1000;
constexpr int kShownLoveCountLimit = 999;

/// The album list as the album reads it: ten places, a longer saved list cut there, a shorter one
/// filled with empty places (0); a photo number outside 0 to 10 reads as an empty place, and empty
/// places come last (so a card's place is its index in the list).
std::vector<int> albumPlaces(const std::vector<int>& saved);

/// The love counts of a saved text (each count followed by "!"): ten places, a shorter list filled
/// with the default count, a longer one cut.
std::vector<int> loveCountsFromText(const std::string& text);
/// The text of ten counts, each in decimal without padding and followed by "!".
std::string loveCountsText(const std::vector<int>& counts);
/// The saved text while nothing is saved: the default count ten times.
std::string defaultLoveCountsText();

/// A place's count at an opening: the stored count plus 50 plus growth (0 to 149), held at the
/// ceiling once it passes the shown limit.
int grownLoveCount(int stored, int growth);
/// The label of a count: "999+" above the shown limit, else the number.
std::string loveCountLabel(int count);
/// The count a love tap shows: the label's number (its leading digits, "999+" reads as 999) plus one.
int loveCountAfterTap(const std::string& label);
