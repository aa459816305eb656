// Building the character on its layout, the shared animation of the three skeletons, the two
// placements, and the dress vector's load, save, refresh and reset.
#include "game/dressup/ModelLayer.h"

#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dressup/DressCategory.h"
#include "game/shell/DataAccess.h"
#include "game/shell/GameGlobals.h"

namespace {

/// Where a body made from its files stands: the middle of the window, 200 points up.
constexpr float kMadeBodyY = 200;

}  // namespace

ModelLayer* ModelLayer::create(KQLayerJson* layout) {
    return engine::createAutoreleased<ModelLayer>(layout);
}

// The outfit is loaded here, before init runs, because init draws from _dressVector. The save
// reads g_selectArchiveNo again and uses the number it holds at that moment.
ModelLayer::ModelLayer() : _dressVector(DataAccess::getModelDressUpState(g_selectArchiveNo)) {}

ModelLayer::~ModelLayer() {
    // The listener set in init captures this, so it must be removed before the object is gone, or
    // the next completed animation would call into a destroyed character.
    savedModelState();
    // A body that belongs to the layout may outlive this character.
    if (KQSkeletonAnimation* body = _body.get()) body->setCompleteListener(nullptr);
}

// The order matters: the skeletons must exist before they can be animated, listened to or dressed,
// and the slots are cleared before the outfit is drawn over them.
bool ModelLayer::init(KQLayerJson* layout) {
    if (!KQLayer::init()) return false;
    _layout = layout;
    buildSkeletons(layout);
    playModelAnimation(kIdleAnimation, true);
    if (KQSkeletonAnimation* body = _body.get()) {
        body->setCompleteListener(
            [this](int trackIndex, int loopCount) { onBodyCompleted(trackIndex, loopCount); });
    }
    // A silent coat, pants or dress change with a negative number returns without touching its
    // slots, so whatever the skeleton shows there by default has to be hidden first. Passing false
    // keeps the loaded numbers, which refreshAllDressWithModel needs right after.
    clearModelChangeCoatAndPants(false);
    clearModelChangeDress(false);
    clearModelChangeCloth(false);
    refreshAllDressWithModel();
    purgeCachedData();
    return true;
}

KQSkeletonAnimation* ModelLayer::placedOrMadeSkeleton(KQLayerJson* layout, const char* name, const char* json,
                                                      const char* atlas, bool& fromLayout) {
    KQSkeletonAnimation* skeleton = layout ? layout->getSubSkeleton(name) : nullptr;
    // Tells the caller who owns the placement: a skeleton from the layout already has a parent and
    // a position, while a made one still has to be positioned and added. Without a layout the
    // files are used; null comes back when they fail too.
    fromLayout = skeleton != nullptr;
    if (skeleton) return skeleton;
    skeleton = KQSkeletonAnimation::createWithFile(json, atlas, 1.0f);
    if (!skeleton) engine::log("ModelLayer: cannot make the skeleton %s", json);
    return skeleton;
}

void ModelLayer::buildSkeletons(KQLayerJson* layout) {
    if (KQSkeletonAnimation* big = layout ? layout->getSubSkeleton("mainModelBig") : nullptr) {
        // The large model is never shown as a character here. It only marks a place, and
        // changeModelSize reads its saved position and scale when the body has to move there.
        big->setVisible(false);
        big->saveCurrentProperties();
    }
    bool fromLayout = false;
    KQSkeletonAnimation* body =
        placedOrMadeSkeleton(layout, "mainModel", kBodySkeletonJson, kBodySkeletonAtlas, fromLayout);
    // Without a body no hair is built either, and all three weak pointers stay empty; the
    // animation methods check each pointer before using it.
    if (!body) return;
    _body = body;
    if (fromLayout) {
        // Saves the normal placement while the body still stands in it, so that changeModelSize
        // can bring the body back.
        body->saveCurrentProperties();
    } else {
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        body->setPosition(engine::Vec2(window.width * 0.5f, kMadeBodyY));
        body->setScale(1.0f);
        addChild(body);
    }

    // A hair the layout does not place is made from its files and follows the body as its child.
    // With the body from the layout, only a hair the layout also holds stays where it is.
    bool frontFromLayout = false, backFromLayout = false;
    KQSkeletonAnimation* front =
        placedOrMadeSkeleton(fromLayout ? layout : nullptr, "mainModelHairFront", kFrontHairSkeletonJson,
                             kFrontHairSkeletonAtlas, frontFromLayout);
    KQSkeletonAnimation* back =
        placedOrMadeSkeleton(fromLayout ? layout : nullptr, "mainModelHairBack", kBackHairSkeletonJson,
                             kBackHairSkeletonAtlas, backFromLayout);
    if (fromLayout && !(frontFromLayout && backFromLayout))
        engine::log(
            "ModelLayer: the layout places the body but not both hair skeletons; the missing one follows "
            "the body");
    _frontHair = front;
    _backHair = back;
    // Only a hair made from files is attached here; one from the layout keeps its place. A child
    // at position zero moves and scales with the body.
    if (front && !frontFromLayout) {
        front->setPosition(engine::Vec2::ZERO);
        body->addChild(front, 0);
    }
    if (back) {
        if (backFromLayout) {
            // The same order as the made back hair gets below, so the back hair lies behind in
            // both cases.
            back->setLocalZOrder(-1);
        } else {
            back->setPosition(engine::Vec2::ZERO);
            body->addChild(back, -1);
        }
    }
}

// ---- Animation

engine::skeleton::TrackEntry* ModelLayer::playModelAnimation(const char* name, bool loop) {
    // Only the body's entry is returned; the entries of the two hair skeletons are dropped. It
    // stays null when there is no body.
    engine::skeleton::TrackEntry* entry = nullptr;
    if (KQSkeletonAnimation* body = _body.get()) entry = body->playAnimation(name, loop, 0);
    if (KQSkeletonAnimation* front = _frontHair.get()) front->playAnimation(name, loop, 0);
    if (KQSkeletonAnimation* back = _backHair.get()) back->playAnimation(name, loop, 0);
    return entry;
}

void ModelLayer::addModelAnimation(const char* name, bool loop) {
    for (KQSkeletonAnimation* skeleton : {_body.get(), _frontHair.get(), _backHair.get()}) {
        if (skeleton) skeleton->addAnimation(name, loop, 0, 0);
    }
}

void ModelLayer::onBodyCompleted(int trackIndex, int) {
    // The looping idle animation completes too, so each of its rounds also ends here, and starting
    // all three skeletons together keeps the hair in step with the body.
    if (trackIndex == 0) playModelAnimation(kIdleAnimation, true);
}

void ModelLayer::changeModelSize(ModelSize size, bool animate) {
    if (size == _size) return;
    _size = size;
    KQLayerJson* layout = _layout.get();
    // The placement is only a source of coordinates; the skeleton that moves is always _body. Size
    // 0 selects "mainModelBig", and 1 or any other value selects "mainModel".
    KQSkeletonAnimation* placement =
        layout ? layout->getSubSkeleton(size != kModelSizeBig ? "mainModel" : "mainModelBig") : nullptr;
    KQSkeletonAnimation* body = _body.get();
    if (!placement || !body) {
        engine::log("ModelLayer: the layout has no placement for size %d", size);
        return;
    }
    // The saved values are used rather than the current ones because "mainModel" can be the body
    // itself, whose current position and scale change with each move.
    const engine::Vec2 position = placement->getSavedPosition();
    const float scaleX = placement->getSavedScaleX(), scaleY = placement->getSavedScaleY();
    // A move still running from an earlier call would go on writing position and scale, and so
    // override both the new action and the direct placement below.
    body->stopActionByTag(kModelSizeActionTag);
    if (animate) {
        engine::Action* move =
            engine::Spawn::create(engine::ScaleTo::create(kModelSizeSeconds, scaleX, scaleY),
                                  engine::MoveTo::create(kModelSizeSeconds, position));
        move->setTag(kModelSizeActionTag);
        body->runAction(move);
    } else {
        body->setScale(scaleX, scaleY);
        body->setPosition(position);
    }
}

// ---- The outfit

void ModelLayer::savedModelState() {
    DataAccess::savedModelDressUpState(g_selectArchiveNo, _dressVector);
}

// Coat, pants and dress leave their slots alone for a negative number, so init and
// resetModelDressToInitDress hide those slots first. The toggle categories hide their own. Hair
// comes early because it resets the hair skeletons that carry the tiara and earrings.
void ModelLayer::refreshAllDressWithModel() {
    // The cloth goes last: its silent redraw records its number again and hides its slot when that
    // number has no picture.
    changeModelHair(_dressVector[kDressHair], false);
    changeModelCoat(_dressVector[kDressCoat], false);
    changeModelPants(_dressVector[kDressPants], false);
    changeModelDress(_dressVector[kDressDress], false);
    changeModelSocks(_dressVector[kDressSocks], false);
    changeModelShoe(_dressVector[kDressShoe], false);
    changeModelTiara(_dressVector[kDressTiara], false);
    changeModelEarrings(_dressVector[kDressEarrings], false);
    changeModelNecklace(_dressVector[kDressNecklace], false);
    changeModelBracelet(_dressVector[kDressBracelet], false);
    changeModelBag(_dressVector[kDressBag], false);
    // Recording must be on here: a silent cloth change without it would hide the coat, pants and
    // dress that were just drawn.
    changeModelCloth(_dressVector[kDressCloth], false, true);
}

void ModelLayer::resetModelDressToInitDress() {
    const std::vector<int> initial = DataAccess::getDefaultVectorInt();
    // Stops at the shorter of the two vectors, so entries without an initial value keep the one
    // they have. The clears below pass false so that these fresh numbers survive until the redraw.
    for (size_t i = 0; i < initial.size() && i < _dressVector.size(); ++i) _dressVector[i] = initial[i];
    clearModelChangeCoatAndPants(false);
    clearModelChangeDress(false);
    clearModelChangeCloth(false);
    refreshAllDressWithModel();
}

void ModelLayer::purgeCachedData() {
    engine::Director::getInstance()->purgeCachedData();
}
