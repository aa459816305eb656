/*
 * Copies the item rows, included as text into a constant array, into the shared holder. The rows
 * are the same in every language, yet a new language name still rebuilds them, which destroys the
 * rows handed out before.
 */
#include "config/IapAndGetFreeCount.h"

#include "config/ConfigDataTemplate.h"

namespace {

// The field order has to match the columns of the included rows.
struct ItemSource {
    const char* key;
    const char* designLabel;
    const char* styleIds;
    float styleFit1;
    float styleFit2;
    float styleFit3;
    const char* wrongStyleIds;
    int scoreWeight;
    int unlockKind;
    const char* rewardLevel;
    int rewardStars;
};

// In category order: coat, pants, dress, shoe, hair, tiara, glasses, earrings, necklace, bracelet,
// bag, cloth, socks.
const ItemSource kRows[] = {
#include "config/IapAndGetFreeCountRows.inc"
};

}  // namespace

void IapAndGetFreeCount::InitData() {
    using Holder = ConfigDataTemplate<IapAndGetFreeCount>;
    if (!Holder::beginBuild()) return;
    for (const ItemSource& s : kRows) {
        Holder::insert(s.key,
                       std::make_unique<IapAndGetFreeCount>(IapAndGetFreeCount{
                           s.key, s.designLabel, s.styleIds, s.styleFit1, s.styleFit2, s.styleFit3,
                           s.wrongStyleIds, s.scoreWeight, s.unlockKind, s.rewardLevel, s.rewardStars}));
    }
}
