/*
 * Builds the sound table from constant rows and lists one group of it. InitData() refills mapdata
 * when the language name has changed, and Lis() calls it before collecting pointers to the
 * matching rows in arr. The rows belong to mapdata and the list is one shared vector, so a result
 * of Lis() lasts until the next call and its pointers end with a rebuild; copying the vector does
 * not keep the rows alive.
 */
#include "config/SoundTemplate.h"

namespace {

struct SoundSource {
    // The number in a key does not give the file: "BGM:002" plays bgm_008.mp3, and "Common:003"
    // and "Common:027" share one file.
    const char* key;
    // "Music:009" is the one row with two paths, so the play mode can make a difference there
    // alone.
    const char* files;
    // Set in "Cloth:005" alone, which is cut off after 0.7 seconds.
    float stopAfter;
    // Set in "Drinks:007" alone, which waits half a second.
    float startDelay;
    bool loop;
    // A row that names its own key, such as "Cloth:005", does not start again while it is still
    // sounding.
    const char* blockKeys;
    // "Common:008" has 0.0 and so is silent; the other rows have 1.0.
    float volume;
};

// "common:028" (small letter) names no row, so "Common:001" is never blocked.
const SoundSource kRows[] = {
    {"BGM:001", "sound/bgm_001.mp3", 0.0f, 0.0f, true, "", 1.0f},
    {"BGM:002", "sound/bgm_008.mp3", 0.0f, 0.0f, true, "", 1.0f},
    {"BGM:003", "sound/bgm_003.mp3", 0.0f, 0.0f, true, "", 1.0f},
    {"BGM:004", "sound/bgm_004.mp3", 0.0f, 0.0f, true, "", 1.0f},
    {"BGM:005", "sound/bgm_003.mp3", 0.0f, 0.0f, true, "", 1.0f},
    {"BGM:006", "sound/bgm_004.mp3", 0.0f, 0.0f, true, "", 1.0f},
    {"BGM:007", "sound/bgm_007.mp3", 0.0f, 0.0f, true, "", 1.0f},
    {"BGM:008", "sound/bgm_008.mp3", 0.0f, 0.0f, true, "", 1.0f},
    {"BGM:009", "sound/bgm_009.mp3", 0.0f, 0.0f, true, "", 1.0f},
    {"BGM:010", "sound/bgm_010.mp3", 0.0f, 0.0f, true, "", 1.0f},
    {"BGM:011", "sound/bgm_011.mp3", 0.0f, 0.0f, true, "", 1.0f},
    {"Cloth:001", "sound/cloth_001.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Cloth:002", "sound/cloth_002.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Cloth:003", "sound/cloth_003.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Cloth:004", "sound/cloth_004.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Cloth:005", "sound/cloth_005.mp3", 0.7f, 0.0f, false, "Cloth:005", 1.0f},
    {"Cloth:006", "sound/cloth_006.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Cloth:007", "sound/cloth_007.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Cloth:008", "sound/cloth_008.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Cloth:009", "sound/Cloth_009.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Cloth:010", "sound/cloth_010.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Cloth:011", "sound/cloth_011.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Cloth:012", "sound/cloth_012.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Cloth:013", "sound/cloth_013.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Cloth:014", "sound/cloth_014.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:001", "sound/Common_001.mp3", 0.0f, 0.0f, false, "common:028", 1.0f},
    {"Common:002", "sound/button.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:003", "sound/Common_002.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:004", "sound/Common_004.mp3", 0.0f, 0.0f, false, "Common:004", 1.0f},
    {"Common:005", "sound/camera.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:006", "sound/close.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:007", "sound/popup.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:008", "sound/Common_008.mp3", 0.0f, 0.0f, false, "Common:008", 0.0f},
    {"Common:012", "sound/Common_012.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:013", "sound/Common_013.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:014", "sound/Common_014.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:015", "sound/Common_015.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:016", "sound/Common_016.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:017", "sound/Common_017.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:019", "sound/Common_019.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:020", "sound/Common_020.mp3", 0.0f, 0.0f, true, "", 1.0f},
    {"Common:026", "sound/Common_026.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:027", "sound/Common_002.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:029", "sound/Common_029.mp3", 0.0f, 0.0f, false, "Common:029", 1.0f},
    {"Common:030", "sound/Common_030.mp3", 0.0f, 0.0f, true, "", 1.0f},
    {"Common:032", "sound/Common_032.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:033", "sound/Common_033.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:034", "sound/Common_034.mp3", 0.0f, 0.0f, false, "Common:034", 1.0f},
    {"Common:035", "sound/Common_035.mp3", 0.0f, 0.0f, false, "Common:035", 1.0f},
    {"Common:036", "sound/Common_036.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:037", "sound/Common_037.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:038", "sound/Common_038.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:039", "sound/Common_039.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:040", "sound/Common_040.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:041", "sound/Common_041.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:042", "sound/Common_042.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:043", "sound/Common_043.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Common:044", "sound/Common_044.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Dressup:001", "sound/dressup_001.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Dressup:003", "sound/dressup_003.mp3", 0.0f, 0.0f, true, "", 1.0f},
    {"Dressup:004", "sound/dressup_004.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Dressup:005", "sound/dressup_005.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Dressup:006", "sound/dressup_005.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Drinks:001", "sound/drinks_001.mp3", 0.0f, 0.0f, false, "Drinks:001", 1.0f},
    {"Drinks:002", "sound/drinks_002.mp3", 0.0f, 0.0f, false, "Drinks:002", 1.0f},
    {"Drinks:003", "sound/drinks_003.mp3", 0.0f, 0.0f, false, "Drinks:003", 1.0f},
    {"Drinks:004", "sound/drinks_004.mp3", 0.0f, 0.0f, false, "Drinks:004", 1.0f},
    {"Drinks:005", "sound/drinks_005.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Drinks:006", "sound/drinks_006.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Drinks:007", "sound/drinks_007.mp3", 0.0f, 0.5f, false, "", 1.0f},
    {"Drinks:008", "sound/drinks_008.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Drinks:Lunette_003", "sound/lunette_003.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Drinks:Lunette_004", "sound/lunette_004.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Drinks:Lunette_005", "sound/lunette_005.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Drinks:Lunette_006", "sound/lunette_006.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Music:001", "sound/music_001_1.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Music:007", "sound/music_001_2.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Music:008", "sound/music_001_3.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Music:011", "sound/music_001_4.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Music:002", "sound/music_002.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Music:003", "sound/music_003.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Music:004", "sound/music_004.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Music:005", "sound/music_005.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Music:006", "sound/music_006.mp3", 0.0f, 0.0f, false, "", 1.0f},
    {"Music:009", "sound/lunette_003.mp3:sound/lunette_005.mp3", 0.0f, 0.0f, false, "Music:009", 1.0f},
    {"Music:010", "sound/music_010.mp3", 0.0f, 0.0f, false, "Music:010", 1.0f},
};

// Goes into each row, since SoundSource has no column for it; a sound that needs another mode
// needs such a column first.
const char* const kPlayMode = "NoRepetitionRandom";

}  // namespace

void SoundTemplate::InitData() {
    using Holder = ConfigDataTemplate<SoundTemplate>;
    // The holder counts as built from here on, so leaving the loop early would make later calls
    // accept a partial table.
    if (!Holder::beginBuild()) return;
    for (const SoundSource& s : kRows) {
        // kPlayMode goes in third, between files and stopAfter, so the values after it stand one
        // place later than in SoundSource.
        Holder::insert(
            s.key, std::make_unique<SoundTemplate>(SoundTemplate{
                       s.key, s.files, kPlayMode, s.stopAfter, s.startDelay, s.loop, s.blockKeys, s.volume}));
    }
}

const std::vector<SoundTemplate*>& ConfigDataTemplate<SoundTemplate>::Lis(const std::string& group) {
    // Has to run before the rows are collected: a rebuild destroys the old rows and empties arr.
    SoundTemplate::InitData();
    // InitData() leaves arr alone when the table is current, so the previous result may still be
    // in it.
    arr.clear();
    // The empty() test comes first because back() on an empty string is undefined. An empty group
    // gives ":", which no key begins with, so the list stays empty.
    const std::string prefix = !group.empty() && group.back() == ':' ? group : group + ":";
    // Key order differs from row order: "Music:007" stands right after "Music:001" in kRows but
    // comes seventh here, and "Drinks:Lunette_003" follows "Drinks:008" because letters sort after
    // digits.
    for (const auto& [key, row] : mapdata) {
        // The added ":" lets a full key match itself: "Common:001:" equals the prefix made from
        // "Common:001". Part of a name matches nothing: "Com" becomes "Com:", which "Common:001:"
        // does not begin with. A key shorter than the prefix simply compares unequal.
        if ((key + ":").compare(0, prefix.size(), prefix) == 0) arr.push_back(row.get());
    }
    return arr;
}
