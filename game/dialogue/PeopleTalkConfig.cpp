/*
 * Fills the talk-line table from two compiled-in row arrays, Chinese and English, and spells the
 * keys under which rows are looked up. InitData picks one array by the language name held in
 * ConfigDataTemplate and copies its rows there as PeopleTalkConfig objects. Readers then ask for a
 * row with a key from talkKey, so the keys in the arrays must have exactly that form.
 */
#include "game/dialogue/PeopleTalkConfig.h"

#include <iterator>
#include <memory>

#include "config/ConfigDataTemplate.h"

namespace {

// InitData turns the text fields into std::string, which must not be built from a null pointer, so
// an empty column has to be "" and not nullptr.
struct TalkRowSource {
    const char* key;
    int lineCount;
    int speaker;
    const char* speakerName;
    const char* skinOrPicture;
    const char* mood;
    const char* text;
};

// Both variants hold the same keys, line counts, speakers and skins; names, texts and two moods
// differ.
const TalkRowSource kChineseRows[] = {
#include "game/dialogue/PeopleTalkRowsChinese.inc"
};

const TalkRowSource kEnglishRows[] = {
#include "game/dialogue/PeopleTalkRowsEnglish.inc"
};

}  // namespace

void PeopleTalkConfig::InitData() {
    using Holder = ConfigDataTemplate<PeopleTalkConfig>;
    // False means the rows for the current language name are already built; going on would insert
    // each of them again.
    if (!Holder::beginBuild()) return;
    const bool chinese = Holder::lastLoadLanguage == "Chinese";
    const TalkRowSource* first = chinese ? std::begin(kChineseRows) : std::begin(kEnglishRows);
    const TalkRowSource* last = chinese ? std::end(kChineseRows) : std::end(kEnglishRows);
    for (const TalkRowSource* s = first; s != last; ++s) {
        Holder::insert(s->key, std::make_unique<PeopleTalkConfig>(
                                   PeopleTalkConfig{s->key, s->lineCount, s->speaker, s->speakerName,
                                                    s->skinOrPicture, s->mood, s->text}));
    }
}

std::string PeopleTalkConfig::talkKey(const std::string& level, const std::string& side, int line) {
    return level + ":" + side + ":" + std::to_string(line);
}
