// The panel: its layout, the category pages, the slide in and out, the opening of the dress-up game,
// the cloth win display, the icon highlight, and building and decorating the item list.
#include "game/dressup/SelectUILayer.h"

#include <array>

#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "framework/core/KQScrollItem.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQVScrollLayer.h"
#include "framework/scene/KQLayerJson.h"
#include "game/dressup/DressCategory.h"
#include "game/dressup/ListHighlight.h"
#include "game/shell/Common.h"
#include "game/shell/DataAccess.h"
#include "game/shell/LayoutNodes.h"

namespace {

/// Whether a category's list still shows its intro (starts at its last page and glides to its
/// first) the first time it is opened in this run of the program.
std::array<bool, kDressCategoryCount> s_isFirstShowSecondScroll = [] {
    // The braces start every flag at false, so the fill is what makes each category begin with its
    // intro still to come.
    std::array<bool, kDressCategoryCount> flags{};
    flags.fill(true);
    return flags;
}();

/// The last two cloth items stand below the list's first page.
constexpr int kFirstClothOutOfView = 4;

// Passes the node through unchanged, null included, so a lookup can be logged and stored in one
// expression. Later uses still have to test for null.
template <class T>
T* noted(T* node, const char* name) {
    if (!node) engine::log("SelectUILayer: %s has no node \"%s\"", SelectUILayer::kLayoutFile, name);
    return node;
}

}  // namespace

SelectUILayer* SelectUILayer::create() {
    return engine::createAutoreleased<SelectUILayer>();
}

void SelectUILayer::runCallBack(const Callback& callback) {
    if (!callback) return;
    // Replacing a std::function while it runs would destroy the captures it is using; the copy
    // keeps them alive until the call returns.
    const Callback copy = callback;
    copy();
}

void SelectUILayer::resetFirstShowFlags() {
    s_isFirstShowSecondScroll.fill(true);
}

SelectUILayer::SelectUILayer() = default;

SelectUILayer::~SelectUILayer() = default;

// A layout that cannot be loaded does not fail the set-up: the node members stay null, and the
// steps below and the later methods test for that.
bool SelectUILayer::init() {
    if (!KQLayer::init()) return false;
    if (KQLayerJson* layout = KQLayerJson::create(kLayoutFile)) {
        layout->setPosition(engine::Vec2::ZERO);
        addChild(layout);
        layerJson = layout;
        lookUpNodes();
    } else {
        engine::log("SelectUILayer: cannot load %s", kLayoutFile);
    }

    // The layout's position must be saved before the slider is moved, because both the slide-in
    // and collapsedPosition work from the saved value. Saving after the move would make the shut
    // place count as the open one.
    if (KQLayer* slider = moveLayer.get()) slider->saveCurrentPosition();
    setNodeVisible(page001.get(), true);
    setNodeVisible(page002.get(), false);
    if (KQSprite* background = scrollBg.get()) {
        background->setVisible(false);
        // The panel starts as shut, matching the collapsed position set next. Without this state
        // the first hide call would not return early and would play its sound.
        background->setUserString(kHideScroll);
    }
    if (KQLayer* slider = moveLayer.get()) slider->setPosition(collapsedPosition());

    if (KQLayerJson* layout = layerJson.get()) {
        if (KQLayer* touchLayer = noted(layout->getSubLayer("touchLayer"), "touchLayer")) {
            touchLayer->setTouchSwallowsTouches(false);
            touchLayer->setOnClick([this](engine::Node*, KQTouchEvent*) { hideSelectUILayerAni(); });
        }
    }
    // Both pages get the same handler, "next" and "last" included; the handler tells them apart by
    // their layout key. Children that are not KQBase nodes are passed over.
    for (KQLayer* page : {page001.get(), page002.get()}) {
        if (!page) continue;
        for (engine::Node* child : page->getChildren()) {
            if (KQBase* icon = KQBase::convertToKQBase(child))
                icon->setOnClick(
                    [this](engine::Node* node, KQTouchEvent* event) { selectFirstIconOnClick(node, event); });
        }
    }
    // The dress-up scene starts without the textures of the scene before it.
    engine::Director::getInstance()->purgeCachedData();
    return true;
}

// Needs layerJson to be set already, as it is used here without a null test; init calls this right
// after storing it.
void SelectUILayer::lookUpNodes() {
    KQLayerJson* layout = layerJson.get();
    moveLayer = noted(layout->getSubLayer("moveLayer"), "moveLayer");
    page001 = noted(layout->getSubLayer("page001"), "page001");
    page002 = noted(layout->getSubLayer("page002"), "page002");
    scrollBg = noted(layout->getSubSprite("scrollBg"), "scrollBg");
    showScrollLayer = noted(layout->getSubLayer("showScrollLayer"), "showScrollLayer");
    hairIcon = noted(layout->getSubSprite("hair"), "hair");
    tiaraIcon = noted(layout->getSubSprite("tiara"), "tiara");
    clothIcon = noted(layout->getSubSprite("cloth"), "cloth");
    levelLabel = noted(layout->getSubLabel("levelLabel"), "levelLabel");
}

// ---- Panel state and slides

std::string SelectUILayer::getPanelState() const {
    // Without the background the result is "", which equals neither state, so both the show and
    // the hide method treat the panel as needing a change.
    const KQSprite* background = scrollBg.get();
    return background ? background->getUserString() : std::string();
}

void SelectUILayer::setPanelState(const char* state) {
    if (KQSprite* background = scrollBg.get()) background->setUserString(state);
}

engine::Vec2 SelectUILayer::collapsedPosition() const {
    const KQLayer* slider = moveLayer.get();
    if (!slider) return engine::Vec2::ZERO;
    const KQSprite* background = scrollBg.get();
    // The shut place is one background width to the right of the open one: a saved x of 100 and a
    // width of 200 give 300. Without a background the width is 0 and both places coincide.
    const float width = background ? background->getContentSize().width : 0;
    return slider->getSavedPosition() + engine::Vec2(width, 0);
}

void SelectUILayer::showSelectUILayerAni(bool withIntro) {
    KQScrollLayer* list = secondScrollLayer.get();
    const size_t category = static_cast<size_t>(modelDressNo);
    // Second half of the intro: createSecondScrollLayer has parked the list on its last page and
    // left the flag set; here the flag is used up and the list glides to its first page. Both
    // calls must therefore get the same withIntro, or the list stays parked or the glide has
    // nothing to show.
    if (withIntro && list && s_isFirstShowSecondScroll[category]) {
        s_isFirstShowSecondScroll[category] = false;
        // Tagged as the list's own settle, so that a finger on the list stops the glide.
        engine::Action* glide =
            list->runAction(engine::MoveTo::create(kIntroGlideSeconds, list->getFirstPagePosition()));
        glide->setTag(KQScrollLayer::kScrollActionTag);
    }

    KQLayer* slider = moveLayer.get();
    if (!slider) return;
    // Either step may be missing: a panel already open gets only the callback, and with no
    // callback set either, no action is run.
    std::vector<engine::FiniteTimeAction*> steps;
    if (getPanelState() != kShowScroll) {
        Common::sound.play("Dressup:005");
        slider->stopActionByTag(kSlideActionTag);
        // The state changes when the slide starts, not when it ends, so another call during the
        // slide counts the panel as open and neither restarts the move nor repeats the sound.
        setPanelState(kShowScroll);
        setNodeVisible(scrollBg.get(), true);
        steps.push_back(engine::MoveTo::create(kSlideSeconds, slider->getSavedPosition()));
    }
    // The action holds its own copy, so a callback set after this point takes effect from the next
    // showing on.
    if (selectUIShownCallBack) steps.push_back(engine::CallFunc::create(Callback(selectUIShownCallBack)));
    if (steps.empty()) return;
    slider->runAction(engine::Sequence::create(steps))->setTag(kSlideActionTag);
}

void SelectUILayer::hideSelectUILayerAni() {
    if (getPanelState() == kHideScroll) return;
    // Also clears selectFirstIcon. Otherwise a tap on the icon used last would be ignored as
    // already selected and could not open the panel again.
    setFirstIconSelectStateLight(nullptr);
    KQLayer* slider = moveLayer.get();
    if (slider) slider->stopActionByTag(kSlideActionTag);
    setPanelState(kHideScroll);
    selectFirstNameKey.clear();
    Common::sound.play("Dressup:006");
    if (!slider) return;
    // The closing step runs when the slide ends, so it reaches the panel through a weak pointer
    // and does nothing if the panel is gone by then.
    engine::WeakPtr<SelectUILayer> self(this);
    engine::Action* slide = slider->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideSeconds, collapsedPosition()), engine::CallFunc::create([self] {
            SelectUILayer* panel = self.get();
            if (!panel) return;
            // The owner's callback comes first, while the background is still visible; the
            // background is hidden after it returns.
            runCallBack(panel->selectUIHideCallBack);
            setNodeVisible(panel->scrollBg.get(), false);
        })));
    slide->setTag(kSlideActionTag);
}

void SelectUILayer::showSelectUILayerWithInit(float delay) {
    // Built before the wait, with the intro, so on the first showing the list already rests on its
    // last page when the panel slides in.
    createSecondScrollLayer("hair", true);
    setEnabled(false, true);
    // A repeated call drops the pending opening and starts the wait afresh, so the panel does not
    // open twice.
    stopActionByTag(kOpeningActionTag);
    engine::Action* opening =
        runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this] {
                                               setEnabled(true, true);
                                               // Only the highlight is set here, not
                                               // selectFirstIcon, so a first tap on the hair icon
                                               // is still handled and rebuilds the list.
                                               setFirstIconSelectStateLight(hairIcon.get());
                                               showSelectUILayerAni(true);
                                           })));
    opening->setTag(kOpeningActionTag);
}

void SelectUILayer::showClothGameWinAni(int clothNumber, const Callback& callback) {
    selectFirstIcon = clothIcon.get();
    // This takes the place of the owner's shown callback and stays set for later openings, until
    // another one is set.
    selectUIShownCallBack = callback;
    // Built and shown without the intro, so the cloth category's first-time flag is left as it
    // was.
    createSecondScrollLayer("cloth", false);
    showSelectUILayerAni(false);
    setFirstIconSelectStateLight(clothIcon.get());
    // The cloth scene only shows the panel.
    setEnabled(false, true);
    KQScrollLayer* list = secondScrollLayer.get();
    // Cloths 4 and 5 jump to the last page; 1 to 3 leave the list where it was built. The position
    // is set at once, and no glide competes with it because the intro is off.
    if (list && clothNumber >= kFirstClothOutOfView && clothNumber <= kFirstClothOutOfView + 1)
        list->setPosition(list->getLastPagePosition());
}

// ---- Category icons

void SelectUILayer::selectFirstIconOnClick(engine::Node* node, KQTouchEvent* event) {
    (void)event;
    // A tap on the selected icon would only rebuild the same list, so it is dropped. The
    // page-turning icons are not stored as the selection; turning a page selects a category icon
    // instead.
    if (!node || node == selectFirstIcon.get()) return;
    Common::sound.play("Dressup:001");
    KQLayerJson* layout = layerJson.get();
    const std::string name = layout ? layout->getSubKeyByNode(node) : std::string();
    // Turning the page also picks a category, tiara on the second page and hair on the first, so
    // the list and highlight match an icon that can be seen.
    if (name == "next") {
        selectFirstIcon = tiaraIcon.get();
        setNodeVisible(page001.get(), false);
        setNodeVisible(page002.get(), true);
        createSecondScrollLayer("tiara", true);
    } else if (name == "last") {
        selectFirstIcon = hairIcon.get();
        setNodeVisible(page001.get(), true);
        setNodeVisible(page002.get(), false);
        createSecondScrollLayer("hair", true);
    } else {
        selectFirstIcon = dynamic_cast<KQSprite*>(node);
        createSecondScrollLayer(name, true);
    }
    // Must follow the list build, since the glide is applied to the current list and its flag is
    // looked up through modelDressNo.
    showSelectUILayerAni(true);
    setFirstIconSelectStateLight(selectFirstIcon.get());
}

void SelectUILayer::setFirstIconSelectStateLight(KQSprite* icon) {
    // Only null changes the selection. Callers that pass an icon set selectFirstIcon themselves
    // when it should count as selected.
    if (!icon) selectFirstIcon.reset();
    showPanelIconHighlight(firstIconSelectStateLight, kIconHighlightFile, moveLayer.get(), icon);
}

bool SelectUILayer::isShowPage002() const {
    const KQLayer* page = page002.get();
    return page && page->isVisible();
}

int SelectUILayer::getModelDressNoWithFirstIconNameKey(const std::string& category) const {
    const int index = dressCategoryIndex(category);
    // The fallback keeps the result usable as an index into the first-show flags, where -1 would
    // be out of range.
    return index < 0 ? 0 : index;
}

// ---- The list

void SelectUILayer::createSecondScrollLayer(const std::string& category, bool withIntro) {
    // The mark and the drag copies refer to thumbnails of the old list, so they are removed with
    // it before new items are made.
    if (KQSprite* marker = secondThumSelectedSprite.get()) marker->removeFromParentAndCleanup(true);
    secondThumSelectedSprite.reset();
    if (KQScrollLayer* old = secondScrollLayer.get()) old->removeFromParentAndCleanup(true);
    secondScrollLayer.reset();
    removeFollowSprites();
    // Set before the items are built, because setUpThumb reads its category from this member.
    selectFirstNameKey = category;

    std::vector<std::string> files;
    if (dressCategoryIndex(category) >= 0) files = DataAccess::getSecondThumFiles(category);
    KQSprite* background = scrollBg.get();
    const KQLayer* window = showScrollLayer.get();
    // Without a background to hold the list or a window to size it, no list is made, but the
    // category index is still updated and the finish callback still runs.
    if (background && window) {
        const std::vector<engine::RefPtr<KQScrollItem>> items =
            KQScrollItem::create(files, kThumbX, kThumbY, 1.0f);
        if (KQVScrollLayer* list = KQVScrollLayer::create()) {
            list->initWithItems(items, window->getBoundingBox(), nullptr, false, kListEffectOpacity,
                                engine::Color3B::GRAY, true, false, true, kListItemSpace, kListFirstOffset);
            background->addChild(list, kListZOrder);
            secondScrollLayer = list;
            // The lock list is saved per archive and category, under a key such as "DressUp_hair";
            // its entry p belongs to the thumbnail at position p.
            const std::vector<int> lockStates =
                DataAccess::getSecondScrollLockedStateVector(g_selectArchiveNo, "DressUp_" + category);
            for (size_t p = 0; p < items.size(); ++p) {
                if (auto* thumb = dynamic_cast<KQSprite*>(items[p]->getContentNode()))
                    setUpThumb(thumb, static_cast<int>(p), lockStates);
            }
        }
    }
    modelDressNo = getModelDressNoWithFirstIconNameKey(category);
    KQScrollLayer* list = secondScrollLayer.get();
    // First half of the intro: the list is parked on its last page, but the flag is left for
    // showSelectUILayerAni to clear when it starts the glide.
    if (withIntro && list && s_isFirstShowSecondScroll[static_cast<size_t>(modelDressNo)])
        list->setPosition(list->getLastPagePosition());
    // Runs last, so the owner finds the new list, its badges and the category index in place.
    runCallBack(createdFinishCallBack);
}

void SelectUILayer::setUpThumb(KQSprite* thumb, int position, const std::vector<int>& lockStates) {
    thumb->noClickMoveEffect();
    thumb->saveCurrentPosition();
    installThumbCallbacks(thumb);
    const std::string& category = selectFirstNameKey;
    // A lock list shorter than the item list reads as 0, which adds no badge: with three saved
    // entries, position 3 is shown without one.
    const int state =
        position < static_cast<int>(lockStates.size()) ? lockStates[static_cast<size_t>(position)] : 0;
    if (state == kLockedLevelReward)
        addLevelLocked(thumb, position, category);
    else if (state == kLockedClothGame)
        addCloth3StarLocked(thumb, position, category);

    KQSprite* background = KQSprite::create(kItemBackgroundFile, true);
    // The crown is placed beside the background, so without one it is left out as well.
    if (!background) return;
    // Content size ignores scaling, so the height on screen needs the factor. A thumbnail at y 62,
    // 80 high at scale 0.5, puts the background at 62 - 20 = 42.
    const float height = thumb->getContentSize().height * thumb->getScaleY();
    background->setPosition(engine::Vec2(thumb->getPositionX(), thumb->getPositionY() - height / 2));
    // A sibling of the thumbnail, not its child, so it does not move along with it; the lower z
    // order draws it underneath.
    thumb->getParent()->addChild(background, thumb->getLocalZOrder() - 2);
    addRewardSpecialCrown(thumb, background, position, category);
}

void SelectUILayer::installThumbCallbacks(KQSprite* thumb) const {
    if (secondThumOnTouchAble) thumb->setOnTouchAble(secondThumOnTouchAble);
    if (secondThumOnWillMoveTo) thumb->setOnWillMoveTo(secondThumOnWillMoveTo);
    if (secondThumOnTouchEnded) thumb->setOnTouchEnded(secondThumOnTouchEnded);
}

// Passes each thumbnail of the current list to install, and does nothing before a list is built.
// Items whose content is not a KQSprite are skipped.
template <class Install>
void SelectUILayer::forEachThumb(Install install) const {
    const KQScrollLayer* list = secondScrollLayer.get();
    if (!list) return;
    for (const auto& item : list->getItems()) {
        if (auto* thumb = dynamic_cast<KQSprite*>(item->getContentNode())) install(thumb);
    }
}

void SelectUILayer::setSecondThumOnTouchAble(const ThumbTouchAbleCallback& callback) {
    secondThumOnTouchAble = callback;
    // An empty callback is kept for later lists, but the thumbnails already shown keep the one
    // they have. The two setters below work the same way.
    if (callback) forEachThumb([&](KQSprite* thumb) { thumb->setOnTouchAble(callback); });
}

void SelectUILayer::setSecondThumOnWillMoveTo(const ThumbTouchAbleCallback& callback) {
    secondThumOnWillMoveTo = callback;
    if (callback) forEachThumb([&](KQSprite* thumb) { thumb->setOnWillMoveTo(callback); });
}

void SelectUILayer::setSecondThumOnTouchEnded(const ThumbTouchCallback& callback) {
    secondThumOnTouchEnded = callback;
    if (callback) forEachThumb([&](KQSprite* thumb) { thumb->setOnTouchEnded(callback); });
}

void SelectUILayer::showSecondScrollThumSelectedState(KQSprite* thumb) {
    showListItemHighlight(secondThumSelectedSprite, kSelectedMarkerFile, thumb);
}

void SelectUILayer::showSecondScrollThumSelectedStateWithTag(int position) {
    // A position outside the list gives a null thumbnail, which hides the mark.
    showSecondScrollThumSelectedState(getSecondScrollThumSprite(position));
}

KQSprite* SelectUILayer::getSecondScrollThumSprite(int position) const {
    const KQScrollLayer* list = secondScrollLayer.get();
    if (!list || position < 0 || position >= list->getItemCount()) return nullptr;
    return dynamic_cast<KQSprite*>(list->getItems()[static_cast<size_t>(position)]->getContentNode());
}

KQScrollLayer* SelectUILayer::getSecondScrollLayer() const {
    return secondScrollLayer.get();
}

void SelectUILayer::pauseSecondScrollLayer() {
    if (KQScrollLayer* list = secondScrollLayer.get()) list->pauseScroll();
}

void SelectUILayer::resumeSecondScrollLayer() {
    KQScrollLayer* list = secondScrollLayer.get();
    if (!list) return;
    list->resumeScroll();
    // A move by zero adds no scrolling of its own; it makes the list check its position against
    // its bounds.
    list->updateScrollPosition(0, 0);
}

bool SelectUILayer::isPauseSecondScrollLayer() const {
    const KQScrollLayer* list = secondScrollLayer.get();
    return list && list->isScrollPaused();
}

int SelectUILayer::itemNumberAt(int position, const std::string& category) const {
    // Positions count from 0 and item numbers from 1: position 2 is item 3, or 46 among the
    // dresses, whose numbers start at 44.
    return dressItemNumber(dressCategoryIndex(category), position);
}
