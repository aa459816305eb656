#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "framework/core/KQScrollLayer.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQTouchEvent.h"
#include "framework/scene/KQLayerJson.h"
#include "game/dressup/ModelLayer.h"
#include "game/dressup/SelectUILayer.h"
#include "game/shell/Common.h"
#include "game/shell/Loading.h"
#include "game/shell/PBase.h"
#include "host/GameDriver.h"
#include "tests/support/game/GameTest.h"

namespace choosertest {

constexpr GameNumber kChooserScene = 13;
/// Items dropped left of this x go onto the girl.
constexpr float kDropZoneRight = 470;

/// What the scene saw of the chooser.
struct OwnerLog {
    struct Change {
        std::string category;
        int position = -1;
        /// Where the thumbnail was and whether it was shown when the change came.
        engine::Vec2 thumbPosition;
        bool thumbShown = false;
    };
    std::vector<Change> changes;
    /// Thumbnails of locked items that were tapped or pulled out.
    std::vector<int> lockedTips;
    int listsBuilt = 0;
    int shown = 0;
    int hidden = 0;
    int crownTaps = 0;
};

/// The colour in the middle of a picture file, as stored.
inline engine::Color4B pictureMiddle(const std::string& file) {
    engine::RefPtr<engine::Image> image(new engine::Image());
    image->release();
    if (!image->initWithImageFile(engine::FileUtils::instance().fullPathForFilename(file), false)) {
        ADD_FAILURE() << "cannot read " << file;
        return {};
    }
    const int x = image->getWidth() / 2, y = image->getHeight() / 2;
    const uint8_t* pixel = image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * 4;
    return engine::Color4B(pixel[0], pixel[1], pixel[2], pixel[3]);
}

inline void expectColorNear(engine::Color4B actual, engine::Color4B expected, const std::string& where) {
    EXPECT_NEAR(actual.r, expected.r, 4) << where;
    EXPECT_NEAR(actual.g, expected.g, 4) << where;
    EXPECT_NEAR(actual.b, expected.b, 4) << where;
}

/// The thumbnail at position p of the chooser's list; a failure naming it when there is none.
inline KQSprite* listThumb(SelectUILayer& chooser, int p) {
    KQSprite* found = chooser.getSecondScrollThumSprite(p);
    if (!found) ADD_FAILURE() << "the " << chooser.getSelectFirstNameKey() << " list has no thumbnail " << p;
    return found;
}

/// Where a finger touches thumbnail p of the chooser's list: its middle.
inline engine::Vec2 onListThumb(SelectUILayer& chooser, int p) {
    KQSprite* found = listThumb(chooser, p);
    return found ? GameDriver::touchPoint(found) : engine::Vec2::ZERO;
}

/// A dressing scene of the tests' own: the girl on the stage layout, the chooser in that layout at
/// z 1000, and the dress-up game's answers to touches on thumbnails: a thumbnail takes touches inside
/// the list; a leftward pull of more than 10 points with under 50 of vertical travel takes an
/// unlocked item out of the list (a locked one ends the touch and counts its tips); a tap puts the
/// item on; a drop left of kDropZoneRight flies it to the girl's slot and puts it on, any other drop
/// flies it back. A framework sprite "below" under the chooser's touch layer counts its clicks.
class ChooserScene : public PBase {
public:
    GameNumber getGameNumber() const override { return kChooserScene; }

    bool init() override {
        if (!PBase::init()) return false;
        initSceneJson("game/json/girlStage.json");
        KQLayerJson* layout = sceneJson.get();
        if (!layout) return false;
        model = ModelLayer::create(layout);
        addChild(model, 100);
        below = KQSprite::create("game/05_dressUp/choose.png", true);
        below->setPosition(engine::Vec2(200, 1200));
        below->setOnClick([this](engine::Node*, KQTouchEvent*) { ++belowClicks; });
        layout->addChild(below, 500);
        chooser = SelectUILayer::create();
        layout->addChild(chooser, 1000);
        chooser->setSecondThumOnTouchAble(
            [this](engine::Node* node, KQTouchEvent* event) { return thumbTouchAble(node, event); });
        chooser->setSecondThumOnWillMoveTo(
            [this](engine::Node* node, KQTouchEvent* event) { return thumbWillMoveTo(node, event); });
        chooser->setSecondThumOnTouchEnded(
            [this](engine::Node* node, KQTouchEvent* event) { thumbTouchEnded(node, event); });
        chooser->setCreatedFinishWithSecondScrollLayer([this] {
            ++log.listsBuilt;
            chooser->showSecondScrollThumSelectedStateWithTag(
                model->getTagWithSelectDress(chooser->getSelectFirstNameKey()));
        });
        chooser->setSelectUIShownCallBack([this] { ++log.shown; });
        chooser->setSelectUIHideCallBack([this] { ++log.hidden; });
        chooser->setRewardSpecialCrownOnClickCallBack([this] { ++log.crownTaps; });
        return true;
    }

    SelectUILayer* chooser = nullptr;
    ModelLayer* model = nullptr;
    KQSprite* below = nullptr;
    int belowClicks = 0;
    OwnerLog log;

private:
    bool thumbTouchAble(engine::Node* node, KQTouchEvent* event) {
        KQScrollLayer* list = chooser->getSecondScrollLayer();
        if (!list || !event->touch || !list->containsTouchLocation(event->touch)) return false;
        node->stopAllActions();
        return true;
    }

    bool thumbWillMoveTo(engine::Node* node, KQTouchEvent* event) {
        const bool paused = chooser->isPauseSecondScrollLayer();
        if (!event->isDragOutLeft(20, 50, 10) || paused) return paused;
        auto* thumb = static_cast<KQSprite*>(node);
        event->setIsClick(false);
        if (SelectUILayer::isLockedWithThum(thumb)) {
            thumb->endThisTouch(event->touch);
            log.lockedTips.push_back(thumb->getTag());
            return false;
        }
        chooser->pauseSecondScrollLayer();
        chooser->createFollowSpriteWithMoveThum(thumb);
        chooser->showSecondScrollThumSelectedState(thumb);
        return false;
    }

    void thumbTouchEnded(engine::Node* node, KQTouchEvent* event) {
        auto* thumb = static_cast<KQSprite*>(node);
        if (event->isClick()) {
            if (SelectUILayer::isLockedWithThum(thumb)) {
                log.lockedTips.push_back(thumb->getTag());
                return;
            }
            chooser->resumeFollowSprite(thumb, false);
            changeDress(thumb);
            return;
        }
        if (!chooser->isPauseSecondScrollLayer()) {
            chooser->resumeFollowSprite(thumb, false);
            return;
        }
        if (SelectUILayer::getMoveThumWorldPos(thumb).x < kDropZoneRight) {
            const std::string category = chooser->getSelectFirstNameKey();
            engine::WeakPtr<KQSprite> flown(thumb);
            chooser->moveToChangePosAndResumeFollowSprite(
                thumb, model->getSlotWorldPosWithSelectUIFirstNameKey(category), [this, flown] {
                    if (KQSprite* landed = flown.get()) changeDress(landed);
                });
        } else {
            chooser->resumeFollowSprite(thumb, true);
        }
    }

    void changeDress(KQSprite* thumb) {
        const std::string category = chooser->getSelectFirstNameKey();
        const int n = thumb->getTag();
        log.changes.push_back({category, n, thumb->getPosition(), thumb->isVisible()});
        if (category == "hair") model->changeModelHair(n, true);
        if (category == "coat") model->changeModelCoat(n, true);
        if (category == "pants") model->changeModelPants(n, true);
        if (category == "dress") model->changeModelDress(n, true);
        if (category == "tiara") model->changeModelTiara(n, true);
        chooser->showSecondScrollThumSelectedState(thumb);
    }
};

/// The chooser played in its test scene, entered through the loading scene after the launch (the
/// first-start seeding has stored every category's lock list). The writable folder is on the
/// search paths.
class ChooserTest : public gametest::GameTest {
protected:
    void beforeLaunch() override {
        engine::FileUtils::instance().addSearchPath(writablePath());
        registerScene(kChooserScene, &PBase::createSceneNode<ChooserScene>);
    }

    void SetUp() override {
        GameTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Loading::gotoScene(kChooserScene, nullptr, false);
        ASSERT_TRUE(runUntilScene(kChooserScene));
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* found = dynamic_cast<ChooserScene*>(child)) _scene = found;
        ASSERT_TRUE(_scene && _scene->chooser) << "no chooser scene";
    }

    ChooserScene& scene() { return *_scene; }
    SelectUILayer& chooser() { return *_scene->chooser; }
    OwnerLog& owner() { return _scene->log; }
    KQScrollLayer* list() { return chooser().getSecondScrollLayer(); }

    /// The dress-up game's opening: the hair list, and the panel open 2 s later.
    void openAsTheDressUpGame() {
        chooser().showSelectUILayerWithInit(2.0f);
        runFor(2.0 + SelectUILayer::kSlideSeconds + 0.05);
    }

    KQSprite* thumb(int p) { return listThumb(chooser(), p); }
    engine::Vec2 onThumb(int p) { return onListThumb(chooser(), p); }

    bool tapThumb(int p) {
        if (!thumb(p)) return false;
        tap(onThumb(p));
        return true;
    }

    /// A finger that stays down between calls: down, moved in steps of at most 24 points a frame,
    /// lifted.
    void fingerDown(engine::Vec2 at) {
        _finger = at;
        driver().input().touchBegan(GameDriver::kTouchId, at);
        runFrames(1);
    }
    void fingerTo(engine::Vec2 to) {
        const float distance = _finger.distance(to);
        const int steps = std::max(1, static_cast<int>(std::ceil(distance / GameDriver::kDragStep)));
        const engine::Vec2 from = _finger;
        for (int step = 1; step <= steps; ++step) {
            driver().input().touchMoved(GameDriver::kTouchId, from + (to - from) * (float(step) / steps));
            runFrames(1);
        }
        _finger = to;
    }
    void fingerUp() {
        driver().input().touchEnded(GameDriver::kTouchId, _finger);
        runFrames(1);
    }

    /// The audio id the sound key last started; -1 before its first play.
    static int lastSound(const std::string& key) {
        const auto* record = Common::sound.findConParam(key);
        return record ? record->effectId : -1;
    }

    /// The node's world position.
    static engine::Vec2 worldOf(engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }

private:
    ChooserScene* _scene = nullptr;
    engine::Vec2 _finger;
};

}  // namespace choosertest
