// The lock badges of items not won yet, the crown of the level's special reward item, the queries
// the owner asks of a touched thumbnail, and the cloth badge's removal after a won cloth game.
#include "config/ConfigDataTemplate.h"
#include "config/IapAndGetFreeCount.h"
#include "config/LevelConfig.h"
#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Log.h"
#include "framework/core/KQScrollLayer.h"
#include "framework/core/KQSprite.h"
#include "game/dressup/DressCategory.h"
#include "game/dressup/SelectUILayer.h"
#include "game/shell/Common.h"
#include "game/shell/DataAccess.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/TQUtils.h"

namespace {

/// The level badge's outline.
const engine::Color4B kLevelOutlineColor(0, 129, 45, 125);
constexpr int kLevelOutlineWidth = 3;
/// The crown stands at the item background's top right corner, this far inside it.
constexpr float kCrownInsetX = 20;
constexpr float kCrownInsetY = 39;
// The three times add up in unlockClothNoAni: the badge vanishes in 0.2 s, the callback follows 2
// s later and the node is removed after another 0.5 s, 2.7 s in all.
constexpr float kBadgeVanishSeconds = 0.2f;
constexpr float kBadgeCallbackDelaySeconds = 2.0f;
constexpr float kBadgeRemovalDelaySeconds = 0.5f;

/// The item-table row of an item key; null, logged, when the table has none.
const DressItemConfig* itemRow(const std::string& key) {
    const DressItemConfig* row = ConfigDataTemplate<DressItemConfig>::find(key);
    if (!row) engine::log("SelectUILayer: the item %s has no row in the item table", key.c_str());
    return row;
}

/// The thumbnail's badge, or null.
KQSprite* badgeOf(engine::Node* thumb) {
    // The cast turns a node of another type under the badge tag into null, so callers need a
    // single check.
    return thumb ? dynamic_cast<KQSprite*>(thumb->getChildByTag(SelectUILayer::kLockBadgeTag)) : nullptr;
}

/// A badge picture at the bottom middle of the thumbnail, with its style and number.
KQSprite* addBadge(KQSprite* thumb, const char* file, const char* style, float number) {
    KQSprite* badge = KQSprite::create(file, true);
    if (!badge) return nullptr;
    badge->setPosition(engine::Vec2(thumb->getContentSize().width / 2, SelectUILayer::kLockBadgeY));
    badge->setTag(SelectUILayer::kLockBadgeTag);
    // The badge itself carries its style and number, and the lock queries below read them back
    // from it instead of from the item table.
    badge->setUserString(style);
    badge->setUserTag(number);
    thumb->addChild(badge);
    return badge;
}

}  // namespace

// Marks an item that is won with a level: the badge keeps the needed stars as its number, and a
// label on it shows the level. An item without a table row gets no badge and so counts as not
// locked.
void SelectUILayer::addLevelLocked(KQSprite* thumb, int position, const std::string& category) {
    if (!thumb) return;
    const DressItemConfig* row = itemRow(dressItemKey(dressCategoryIndex(category), position));
    if (!row) return;
    KQSprite* badge = addBadge(thumb, kLevelBadgeFile, kRewardStyle, static_cast<float>(row->rewardStars));
    if (!badge) return;
    engine::Label* label = engine::Label::create();
    const engine::Size size = badge->getContentSize();
    label->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    label->setTag(kLevelLabelTag);
    badge->addChild(label);
    // The panel's level label serves as a model for font and scale; without it the new label keeps
    // its defaults.
    if (const engine::Label* model = levelLabel.get()) {
        // The system font size first: with a font file in the model, its configuration wins.
        label->setSystemFontSize(model->getSystemFontSize());
        label->setTTFConfig(model->getTTFConfig());
        label->setScale(model->getScaleX(), model->getScaleY());
    }
    label->enableOutline(kLevelOutlineColor, kLevelOutlineWidth);
    // This text is also data: getLevelRewardUnlockLevelString returns it as the level, so anything
    // added for display would reach its callers.
    label->setString(row->rewardLevel);
}

// Takes the same parameters as addLevelLocked but needs only the thumbnail. The 3 is stored as the
// badge's number, yet getLevelRewardUnlockStarCount still answers -1 here because the style is not
// the reward style.
void SelectUILayer::addCloth3StarLocked(KQSprite* thumb, int position, const std::string& category) {
    (void)position;
    (void)category;
    if (thumb) addBadge(thumb, kClothBadgeFile, kClothStyle, 3);
}

// Adds the crown only when the current level's special item is the one at this position, matching
// both category and item number. A tap on it runs the owner's crown callback.
void SelectUILayer::addRewardSpecialCrown(KQSprite* thumb, KQSprite* background, int position,
                                          const std::string& category) {
    if (!thumb || !background || !thumb->getParent()) return;
    const LevelConfig* level = ConfigDataTemplate<LevelConfig>::find(g_playerLevelString);
    if (!level) return;
    // One text names the special item; the two DataAccess calls take the category and the item
    // number out of it.
    const std::string& special = level->tipItem3;
    if (DataAccess::getShowRewardFirstIconKey(special) != category ||
        DataAccess::getShowRewardScondThumNo(special) != itemNumberAt(position, category))
        return;
    KQSprite* crown = KQSprite::create(kRewardCrownFile, true);
    if (!crown) return;
    const engine::Size back = background->getContentSize();
    // The content size ignores scaling, so the drawn height is worked out here.
    const float thumbHeight = thumb->getContentSize().height * thumb->getScaleY();
    // With the thumbnail at (100, 200) and 120 high as drawn, and a background of 160 by 200, the
    // crown stands at x = 100 + 80 - 20 = 160 and y = 200 - 60 + 100 - 39 = 201.
    crown->setPosition(
        engine::Vec2(thumb->getPositionX() + back.width / 2 - kCrownInsetX,
                     thumb->getPositionY() - thumbHeight / 2 + back.height / 2 - kCrownInsetY));
    engine::WeakPtr<SelectUILayer> self(this);
    // Clipped away outside the list's window, the crown takes no taps there either.
    crown->setOnTouchAble([self](engine::Node*, KQTouchEvent* event) {
        SelectUILayer* panel = self.get();
        KQScrollLayer* list = panel ? panel->secondScrollLayer.get() : nullptr;
        return list && event->touch && list->containsTouchLocation(event->touch);
    });
    crown->setOnClick([self](engine::Node*, KQTouchEvent*) {
        if (SelectUILayer* panel = self.get()) runCallBack(panel->rewardSpecialCrownOnClickCallBack);
    });
    // As a sibling of the thumbnail, the crown shares its coordinates, which the sum above relies
    // on, and is not scaled with it.
    thumb->getParent()->addChild(crown);
}

// The presence of a child with the badge tag decides, whatever its style; a null node counts as
// not locked.
bool SelectUILayer::isLockedWithThum(engine::Node* node) {
    return node && node->getChildByTag(kLockBadgeTag);
}

// Returns the style given to addBadge, or an empty string when there is no badge.
std::string SelectUILayer::getLockedStyle(engine::Node* thumb) {
    const KQSprite* badge = badgeOf(thumb);
    return badge ? badge->getUserString() : std::string();
}

// Gives -1 for a missing badge or one of another style, so a result of 0 still means a level badge
// whose row asks for no stars.
int SelectUILayer::getLevelRewardUnlockStarCount(engine::Node* thumb) {
    const KQSprite* badge = badgeOf(thumb);
    return badge && badge->getUserString() == kRewardStyle ? static_cast<int>(badge->getUserTag()) : -1;
}

// Reads the level from the label that addLevelLocked put on the badge; a missing badge, another
// style or a missing label gives an empty string.
std::string SelectUILayer::getLevelRewardUnlockLevelString(engine::Node* thumb) {
    const KQSprite* badge = badgeOf(thumb);
    if (!badge || badge->getUserString() != kRewardStyle) return std::string();
    const auto* label = dynamic_cast<const engine::Label*>(badge->getChildByTag(kLevelLabelTag));
    return label ? label->getString() : std::string();
}

engine::Node* SelectUILayer::getLockSpriteBySelectTag(int position) const {
    return badgeOf(getSecondScrollThumSprite(position));
}

// Asks the item table and not the badge, so it also answers for a thumbnail without one. The key
// is built from the category selected now and the thumbnail's tag as position, so the thumbnail
// has to belong to that category.
std::string SelectUILayer::getUnlockThumWithArchive(engine::Node* thumb) const {
    if (!thumb) return std::string();
    const DressItemConfig* row =
        itemRow(dressItemKey(dressCategoryIndex(selectFirstNameKey), thumb->getTag()));
    return row ? row->rewardLevel : std::string();
}

// Cloth numbers count from 1 and list positions from 0, so cloth 5 is looked up at position 4.
// Without a cloth badge there the call ends with nothing saved and the callback not run.
void SelectUILayer::unlockClothNoAni(int clothNumber, const Callback& callback) {
    auto* badge = dynamic_cast<KQSprite*>(getLockSpriteBySelectTag(clothNumber - 1));
    if (!badge || badge->getUserString() != kClothStyle) return;
    // Saved before the animation starts, so the cloth is kept even if the panel goes away while
    // the badge is vanishing.
    DataAccess::savedGetCloth(g_selectArchiveNo, clothNumber);
    TQUtils::playPartilce("particles/star.plist", badge->getParent(), nullptr, 0, true, true,
                          engine::Vec2::ZERO, 1.0f, 0);
    Common::sound.play("Common:012");
    // A second call while the badge is vanishing restarts the sequence; the stopped one no longer
    // runs its callback.
    badge->stopActionByTag(kClothUnlockActionTag);
    // After Hide the badge is still a child of the thumbnail, so isLockedWithThum and the other
    // queries keep finding it until RemoveSelf.
    engine::Action* vanish = badge->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(kBadgeVanishSeconds, 0),
                              engine::FadeOut::create(kBadgeVanishSeconds)),
        engine::Hide::create(), engine::DelayTime::create(kBadgeCallbackDelaySeconds),
        engine::CallFunc::create(Callback(callback)), engine::DelayTime::create(kBadgeRemovalDelaySeconds),
        engine::RemoveSelf::create()));
    vanish->setTag(kClothUnlockActionTag);
}
