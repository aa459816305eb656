/*
 * Turns saved album lists and love-count texts into lists of exactly ten entries, and works out
 * how a count grows, reads and answers a tap. The functions keep no state.
 */
#include "game/dressup/PhotoAlbumRules.h"

#include "game/shell/SavedIntList.h"

namespace {

constexpr int kOpeningGrowth = 50;

}  // namespace

std::vector<int> albumPlaces(const std::vector<int>& saved) {
    std::vector<int> places;
    // The cut comes before the filter, so a bad entry uses up one of the ten read: {3, 0, 7}
    // becomes {3, 7, 0, ...}.
    for (size_t i = 0; i < saved.size() && i < static_cast<size_t>(kAlbumPlaces); ++i)
        if (saved[i] > 0 && saved[i] <= kAlbumPlaces) places.push_back(saved[i]);
    places.resize(kAlbumPlaces, 0);
    return places;
}

std::vector<int> loveCountsFromText(const std::string& text) {
    std::vector<int> counts = readSavedIntList(text);
    counts.resize(kAlbumPlaces, kDefaultLoveCount);
    return counts;
}

std::string loveCountsText(const std::vector<int>& counts) {
    return writeSavedIntList(counts, 0);
}

std::string defaultLoveCountsText() {
    return loveCountsText(std::vector<int>(kAlbumPlaces, kDefaultLoveCount));
}

int grownLoveCount(int stored, int growth) {
    // In 64 bits: a stored count near the int limit must not overflow.
    const long long count = static_cast<long long>(stored) + kOpeningGrowth + growth;
    // Stored 900 with growth 49 gives 999 and stays; growth 50 gives 1000, the ceiling.
    return count > kShownLoveCountLimit ? kLoveCountCeiling : static_cast<int>(count);
}

std::string loveCountLabel(int count) {
    return count > kShownLoveCountLimit ? "999+" : std::to_string(count);
}

int loveCountAfterTap(const std::string& label) {
    const int shown = readSavedInt(label);
    // "999+" reads as 999 and gives 1000, which is again labelled "999+".
    return shown < kLoveCountCeiling ? shown + 1 : kLoveCountCeiling;
}
