#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/events/InputInjector.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQHScrollLayer.h"
#include "framework/core/KQScrollItem.h"
#include "framework/core/KQVScrollLayer.h"
#include "tests/framework/core/KQTestNode.h"
#include "tests/support/EngineTest.h"

namespace kqtest {

/// A test node that records its texture loads (true for a background load).
class LoadRecordingNode : public KQTestNode {
public:
    static LoadRecordingNode* create(const engine::Size& size) {
        return engine::createAutoreleased<LoadRecordingNode>(size, KQBase::kNone);
    }
    void loadSpriteTexture(bool async) override { loads.push_back(async); }

    std::vector<bool> loads;
};

/// Scroll layers in a running scene on the virtual clock, with touches at world points.
///
/// The standard layers scroll a window at the scene's origin: horizontal ones a 300 x 100 window
/// onto items 100 points wide, vertical ones a 100 x 300 window onto items 100 points high, so that
/// three items make a page.
class KQScrollFixture : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        KQBase::globalMovingTouchId = -1;
        KQScrollLayer::s_scheduleNo = 0;
        _scene = runScene();
    }
    void TearDown() override {
        KQBase::globalMovingTouchId = -1;
        EngineTest::TearDown();
    }

    /// count items of test nodes of size (anchor at the origin) of the given kind.
    static std::vector<engine::RefPtr<KQScrollItem>> makeItems(int count, engine::Size size = {100, 100},
                                                               int kind = KQBase::kNone) {
        std::vector<engine::RefPtr<KQScrollItem>> items;
        for (int i = 0; i < count; ++i)
            items.emplace_back(KQScrollItem::create(KQTestNode::create(size, kind), size.width, size.height));
        return items;
    }
    /// count items whose nodes record their loads.
    static std::vector<engine::RefPtr<KQScrollItem>> makeRecordingItems(int count) {
        std::vector<engine::RefPtr<KQScrollItem>> items;
        for (int i = 0; i < count; ++i)
            items.emplace_back(KQScrollItem::create(LoadRecordingNode::create({100, 100}), 100, 100));
        return items;
    }

    /// A standard layer of the items (no press effect, no clipping), in the scene.
    template <typename Layer = KQHScrollLayer>
    Layer* addLayer(const std::vector<engine::RefPtr<KQScrollItem>>& items, bool clickable = false,
                    bool lazyLoad = false, float spacing = 0) {
        Layer* layer = Layer::create();
        const bool horizontal = layer->isHScrollbox();
        const engine::Rect window = horizontal ? engine::Rect(0, 0, 300, 100) : engine::Rect(0, 0, 100, 300);
        layer->initWithItems(items, window, nullptr, lazyLoad, 255, engine::Color3B::WHITE, clickable, false,
                             false, spacing, 0);
        layer->setPosition(engine::Vec2::ZERO);
        _scene->addChild(layer);
        return layer;
    }

    /// A finger that comes down at from and moves by travel in equal steps, one per frame, over
    /// frames frames, then lifts where it is: the drag lasts frames / 60 s of virtual time.
    void drag(engine::Vec2 from, engine::Vec2 travel, int frames) {
        touches.touchBegan(1, from);
        for (int i = 1; i <= frames; ++i) {
            advance(1);
            touches.touchMoved(1, from + travel * (static_cast<float>(i) / static_cast<float>(frames)));
        }
        touches.touchEnded(1, from + travel);
    }
    void tap(engine::Vec2 at) {
        touches.touchBegan(1, at);
        advance(1);
        touches.touchEnded(1, at);
        advance(1);
    }

    engine::Scene* scene() const { return _scene; }

    engine::InputInjector touches;

private:
    engine::Scene* _scene = nullptr;
};

}  // namespace kqtest
