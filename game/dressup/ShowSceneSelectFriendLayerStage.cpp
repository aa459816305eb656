// The show layer's stage: the friends coming on and going off, the characters' repeating moods, and
// the effects with their marks in the effect list.
#include <algorithm>

#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dressup/ModelLayer.h"
#include "game/dressup/ShowSceneSelectFriendLayer.h"
#include "game/dressup/ShowStageRules.h"
#include "game/shell/TQUtils.h"

// Static, so the flags are shared by all instances of the layer and outlast each of them. Entry n
// - 1 belongs to effect n. Taking particles off with removeParticle or stopAllSelectParticle does
// not touch the flags; particleButtonOnClick flips them itself.
std::array<bool, 10> ShowSceneSelectFriendLayer::Particle_Is_Show{};

// Takes the effect number, counted from 1: effect 10 reads entry 9, while 0 and 11 are outside the
// list and count as not shown.
bool ShowSceneSelectFriendLayer::isParticleShown(int effect) {
    if (effect < 1 || effect > kShowEffectCount) return false;
    return Particle_Is_Show[static_cast<size_t>(effect - 1)];
}

// ---- Friends

KQSkeletonAnimation* ShowSceneSelectFriendLayer::getNoMainSk(int category) const {
    // The user tag is a float holding the category given in createNoMainModelSk. Small whole
    // numbers are exact in a float, so comparing with == is reliable here.
    for (const auto& friendSk : noMainModelSkVector)
        if (friendSk->getUserTag() == static_cast<float>(category)) return friendSk.get();
    return nullptr;
}

// Brings a friend on, or reuses the one already on stage, so a category has one skeleton however
// often it is picked. Both paths end by starting the idle animation from the beginning.
void ShowSceneSelectFriendLayer::createNoMainModelSk(int category) {
    if (!isShowFriendCategory(category)) return;
    const std::string idle = characterIdleAnimation(category);
    KQSkeletonAnimation* friendSk = getNoMainSk(category);
    if (!friendSk) {
        KQLayerJson* layout = layerJson.get();
        const std::string json = friendSkeletonJson(category);
        // Without a layout no skeleton is made, so the null test below also guards the later
        // layout->addChild.
        friendSk = layout ? KQSkeletonAnimation::createWithFile(json.c_str(),
                                                                friendSkeletonAtlas(category).c_str(), 1.0f)
                          : nullptr;
        if (!friendSk) {
            engine::log("ShowSceneSelectFriendLayer: the friend %s cannot come on stage", json.c_str());
            return;
        }
        friendSk->setPosition(engine::Director::getInstance()->getWinSize().width / 3, kFriendStartY);
        const std::string skin = getNoMainModelSkinString(sceneKey, category);
        // A show key with no skins gives "", and the skeleton then keeps the skin it was created
        // with.
        if (!skin.empty()) friendSk->setSkin(skin.c_str());
        friendSk->setSlotsToSetupPose();
        // getNoMainSk finds the friend by this tag and in this vector, not among the layout's
        // children. Without either, the next pick of the category would create a second skeleton.
        friendSk->setUserTag(static_cast<float>(category));
        layout->addChild(friendSk, kFriendZOrder);
        noMainModelSkVector.emplace_back(friendSk);
        setModelTouchEvent(friendSk);
        // The listener belongs to the friend, so it never outlives it.
        friendSk->setCompleteListener([friendSk, idle](int trackIndex, int) {
            // This is also what brings a friend back to idle after a mood, since moods are played
            // once on track 0. Animations ending on other tracks are ignored.
            if (trackIndex == 0) friendSk->playAnimation(idle.c_str(), true, 0);
        });
    }
    // Played once, not looped: when it completes, the listener set above takes over and starts the
    // looping idle.
    friendSk->playAnimation(idle.c_str(), false, 0);
}

// Takes off a friend held in the vector; null or a skeleton that is not in it changes nothing.
void ShowSceneSelectFriendLayer::removeNoMainModelSkFromVector(KQSkeletonAnimation* friendSk) {
    const auto found = std::find_if(noMainModelSkVector.begin(), noMainModelSkVector.end(),
                                    [friendSk](const auto& onStage) { return onStage.get() == friendSk; });
    if (!friendSk || found == noMainModelSkVector.end()) return;
    // The node leaves its parent before its entry is erased, so the pointer is not used once the
    // entry has gone.
    friendSk->removeFromParentAndCleanup(true);
    noMainModelSkVector.erase(found);
}

void ShowSceneSelectFriendLayer::removeSelectSecondThingWithoutParticle(int category, KQSprite*) {
    // A category with no friend on stage, the effects' category among them, gives null here, which
    // the removal ignores.
    removeNoMainModelSkFromVector(getNoMainSk(category));
}

// ---- Moods

void ShowSceneSelectFriendLayer::playModelAni(KQSkeletonAnimation* skeleton, int character, int mood) {
    // createNoMainModelSk refuses category 1, so it never puts the girl where getNoMainSk looks.
    // Her moods therefore need a direct call with a skeleton, not playNoMainModelAni.
    if (!skeleton) return;
    if (character == kShowGirlCategory) {
        // For the girl the skeleton passed in serves just as the null test above. The cycle runs
        // on her ModelLayer and is checked against that layer's own skeleton.
        ModelLayer* girl = modelLayer.get();
        if (!girl) return;
        // The old cycle must be stopped on the node that runs it, or both moods would alternate.
        // It stops before the new one is checked, so a mood the skeleton lacks leaves the
        // character without a cycle.
        girl->stopActionByTag(kMoodCycleActionTag);
        runMoodCycle(girl, girl->getModelSkeleton(), character, mood, kGirlMoodIdleLengths,
                     [girl](const std::string& name) { girl->playModelAnimation(name.c_str(), false); });
        return;
    }
    skeleton->stopAllActionsByTag(kMoodCycleActionTag);
    runMoodCycle(skeleton, skeleton, character, mood, kFriendMoodIdleLengths,
                 [skeleton](const std::string& name) { skeleton->playAnimation(name.c_str(), false, 0); });
}

// Plays the mood at once and again after each pause. The call that starts a mood takes no time, so
// the pause is the whole period and includes the mood's own length: with idleLengths 3 and an idle
// of 2 seconds, moods start at 0, 6 and 12 seconds. Returns false, with nothing running, when an
// animation is missing.
bool ShowSceneSelectFriendLayer::runMoodCycle(engine::Node* runner, KQSkeletonAnimation* skeleton,
                                              int character, int mood, float idleLengths,
                                              const std::function<void(const std::string&)>& playMood) {
    const std::string moodName = characterMoodAnimation(character, mood);
    const std::string idleName = characterIdleAnimation(character);
    const engine::skeleton::Animation* idle = skeleton ? skeleton->getAnimation(idleName.c_str()) : nullptr;
    const bool hasMood = skeleton && skeleton->getAnimation(moodName.c_str());
    // A missing animation counts as lasting nothing: a cycle of no length is not run.
    const float pause = idle ? idleLengths * idle->getDuration() : 0;
    if (!hasMood || pause <= 0) {
        engine::log("ShowSceneSelectFriendLayer: no mood cycle for %s: the skeleton lacks %s",
                    moodName.c_str(), hasMood ? idleName.c_str() : moodName.c_str());
        return false;
    }
    // The callback captures copies of playMood and moodName, because the cycle goes on running
    // after this call has returned and the originals are gone.
    engine::Action* cycle = engine::RepeatForever::create(
        engine::Sequence::create(engine::CallFunc::create([playMood, moodName] { playMood(moodName); }),
                                 engine::DelayTime::create(pause)));
    // playModelAni stops the running cycle by this tag, so an untagged one would carry on beside
    // the next mood.
    cycle->setTag(kMoodCycleActionTag);
    runner->runAction(cycle);
    return true;
}

void ShowSceneSelectFriendLayer::playNoMainModelAni(int category, int mood) {
    playModelAni(getNoMainSk(category), category, mood);
}

// ---- Effects

void ShowSceneSelectFriendLayer::particleButtonOnClick(KQSprite* item) {
    if (!item) return;
    // The item's tag is its place from 0, while effects count from 1: tag 0 means flag 0 and
    // effect 1, tag 9 means flag 9 and effect 10.
    const int place = item->getTag();
    if (place < 0 || place >= kShowEffectCount) return;
    // A reference, so the assignments below write the shared flag itself and not a copy.
    bool& shown = Particle_Is_Show[static_cast<size_t>(place)];
    if (shown) {
        shown = false;
        removeParticle(getParticleBySecondTag(place + 1));
        setVisibleWithParticleLight(item, false);
    } else {
        shown = true;
        createParticle(place + 1);
        setVisibleWithParticleLight(item, true);
    }
}

void ShowSceneSelectFriendLayer::createParticle(int effect) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 position = getParitclePos(effect, director->getWinSize(), director->getVisibleOrigin(),
                                                 director->getVisibleSize());
    engine::ParticleSystemQuad* particle = TQUtils::playPartilce(
        showEffectFile(effect).c_str(), ownerLayerJson.get(), position, kEffectZOrder, nullptr);
    if (!particle) return;
    // getParticleBySecondTag looks for this effect number when the item is clicked again to switch
    // the effect off.
    particle->setTag(effect);
    particleVector.emplace_back(particle);
}

engine::ParticleSystemQuad* ShowSceneSelectFriendLayer::getParticleBySecondTag(int effect) const {
    for (const auto& particle : particleVector)
        if (particle->getTag() == effect) return particle.get();
    return nullptr;
}

void ShowSceneSelectFriendLayer::removeParticle(engine::ParticleSystemQuad* particle) {
    const auto found = std::find_if(particleVector.begin(), particleVector.end(),
                                    [particle](const auto& onStage) { return onStage.get() == particle; });
    if (!particle || found == particleVector.end()) return;
    particle->removeFromParentAndCleanup(true);
    particleVector.erase(found);
}

void ShowSceneSelectFriendLayer::setVisibleWithParticleLight(KQSprite* item, bool visible) {
    if (!item) return;
    const int place = item->getTag();
    // A negative tag must stop here: -1 cast to size_t and increased by 1 would wrap round to 0 in
    // the size test below.
    if (place < 0) return;
    if (particleLightVector.size() < static_cast<size_t>(place) + 1 && item->getParent()) {
        if (KQSprite* mark = KQSprite::create(kItemHighlightFile, true)) {
            // Half the scaled height below the item's position is its bottom edge when the item is
            // anchored at its centre: height 100 at scale 0.8 and y 300 puts the mark at y 260.
            // The lower z order draws it behind the item.
            const float height = item->getContentSize().height * item->getScaleY();
            mark->setPosition(item->getPositionX(), item->getPositionY() - height / 2);
            mark->setTag(place);
            item->getParent()->addChild(mark, item->getLocalZOrder() - 1);
            particleLightVector.emplace_back(mark);
        }
    }
    for (const auto& mark : particleLightVector)
        if (mark->getTag() == place) mark->setVisible(visible);
}

void ShowSceneSelectFriendLayer::removeAllParticleLight() {
    // The marks are children of the items' parent, so clearing the vector alone would leave them
    // on screen.
    for (const auto& mark : particleLightVector) mark->removeFromParentAndCleanup(true);
    particleLightVector.clear();
}

void ShowSceneSelectFriendLayer::stopAllSelectParticle() {
    for (const auto& particle : particleVector) {
        particle->stopSystem();
        particle->removeFromParentAndCleanup(true);
    }
    // Cleared after the loop, because erasing entries inside it would invalidate the iteration.
    particleVector.clear();
}
