// The modal dialog on the virtual clock: show and close animations relative to the content's saved
// scale, the mask fade and its placement, the timed hide and removal, the close-button rule of the back
// key, and which touches the dialog takes.
#include "kit/ZDModalDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/nodes/LayerColor.h"
#include "engine/platform/Log.h"
#include "tests/kit/KitTest.h"

namespace {

using engine::Vec2;

constexpr float kSavedScale = 2;
/// The content panel: 200 x 100 at (284, 631), drawn at twice its size about its centre (384, 681).
constexpr float kPanelX = 284, kPanelY = 631, kPanelW = 200, kPanelH = 100;
const Vec2 kOutside(50, 50);

class ZDModalDialogTest : public kittest::KitTest {
protected:
    /// A dialog in the scene at z 10 around a panel of two framework children: a background that
    /// covers it and, when asked, nothing else (buttons are added by the tests).
    ZDModalDialog* makeDialog(bool autoRemove, KQLayer* content = nullptr) {
        if (!content) content = makeContent();
        ZDModalDialog* dialog = ZDModalDialog::create(content, autoRemove);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        dialog->setOnDialogClose([this](ZDModalDialog*) { ++closeCalls; });
        dialog->setOnDialogShown([this](ZDModalDialog*) { ++shownCalls; });
        scene()->addChild(dialog, 10);
        return dialog;
    }
    static KQLayer* makeContent() {
        KQLayer* content = panel(kPanelX, kPanelY, kPanelW, kPanelH);
        content->setScale(kSavedScale);
        panel(0, 0, kPanelW, kPanelH, content);
        return content;
    }
    /// Shows and waits until the show animation ended.
    void showAndSettle(ZDModalDialog* dialog, int type = 1) {
        dialog->show(type);
        advanceSeconds(0.6);
        ASSERT_TRUE(dialog->isShown());
    }

    int closeCalls = 0;
    int shownCalls = 0;
};

// ---- show

struct ShowCase {
    const char* name;
    int type;
    /// Seconds after show and the content's scale then, as a factor of its saved scale.
    std::vector<std::pair<double, float>> scales;
    double shownAt;
};

class ZDModalDialogShowTest : public ZDModalDialogTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ZDModalDialogShowTest, ContentScalesFromItsSavedScaleAndCountsAsShownAtTheEnd) {
    const ShowCase& c = GetParam();
    ZDModalDialog* dialog = makeDialog(false);
    engine::Node* content = dialog->getContentNode();
    EXPECT_FALSE(dialog->isShowing());
    EXPECT_FALSE(dialog->getContent()->isEnabled()) << "disabled until shown";

    dialog->show(c.type);
    EXPECT_TRUE(dialog->isShowing());
    EXPECT_TRUE(dialog->getContent()->isEnabled());
    EXPECT_EQ(dialog->getAnimationType(), c.type);
    double now = 0;
    for (const auto& [at, factor] : c.scales) {
        advanceSeconds(at - now);
        now = at;
        EXPECT_NEAR(content->getScaleX(), kSavedScale * factor, 1e-3) << "at " << at << " s";
        EXPECT_NEAR(content->getScaleY(), kSavedScale * factor, 1e-3) << "at " << at << " s";
        const bool shown = at >= c.shownAt - 1e-9;
        EXPECT_EQ(dialog->isShown(), shown) << "at " << at << " s";
        EXPECT_EQ(shownCalls, shown ? 1 : 0) << "at " << at << " s";
    }
    EXPECT_TRUE(dialog->isShown());
    EXPECT_TRUE(content->isVisible());
    EXPECT_EQ(content->getOpacity(), 255);
    advanceSeconds(1);
    EXPECT_EQ(shownCalls, 1);
    EXPECT_NEAR(content->getScaleX(), kSavedScale, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Types, ZDModalDialogShowTest,
    ::testing::Values(ShowCase{"pop", 1, {{0, 0.5f}, {0.2, 1.2f}, {0.3, 0.8f}, {0.4, 1.0f}}, 0.4},
                      // Back-out easing overshoots the saved scale before it settles.
                      ShowCase{
                          "easeBack", 2, {{0, 0.5f}, {0.35, 1.0401f}, {0.45, 1.00716f}, {0.5, 1.0f}}, 0.5},
                      // Any other type shows the content at once as it was saved.
                      ShowCase{"otherType", 7, {{0, 1.0f}}, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ZDModalDialogTest, ShowFadesTheContentInFromTransparent) {
    ZDModalDialog* dialog = makeDialog(false);
    dialog->show(ZDModalDialogAnimationPop);
    EXPECT_EQ(dialog->getContentNode()->getOpacity(), 0);
    advanceSeconds(0.15);
    EXPECT_NEAR(dialog->getContentNode()->getOpacity(), 128, 3);
    advanceSeconds(0.15);
    EXPECT_EQ(dialog->getContentNode()->getOpacity(), 255);
}

TEST_F(ZDModalDialogTest, ShowOnAVisibleDialogAndCloseBeforeShowOrWhileClosingDoNothing) {
    ZDModalDialog* dialog = makeDialog(false);
    dialog->close(1);
    EXPECT_EQ(closeCalls, 0);
    EXPECT_EQ(dialog->getNumberOfRunningActions(), 0u);

    dialog->show(1);
    advanceSeconds(0.1);
    dialog->show(2);
    EXPECT_EQ(dialog->getAnimationType(), 1);
    advanceSeconds(0.5);
    EXPECT_EQ(shownCalls, 1);

    dialog->close(-1);
    advanceSeconds(0.3);
    dialog->close(-1);
    EXPECT_EQ(closeCalls, 1);
    advanceSeconds(0.31);
    EXPECT_FALSE(dialog->isShowing()) << "the second close did not restart the 0.6 s hide";
}

// ---- close

struct CloseCase {
    const char* name;
    int showType, closeType;
    /// Seconds after close, the content's scale then (absolute) and whether it is visible.
    std::vector<std::tuple<double, float, bool>> steps;
};

class ZDModalDialogCloseTest : public ZDModalDialogTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ZDModalDialogCloseTest, ContentLeavesWithTheAnimationOfTheType) {
    const CloseCase& c = GetParam();
    ZDModalDialog* dialog = makeDialog(false);
    showAndSettle(dialog, c.showType);
    engine::Node* content = dialog->getContentNode();
    dialog->close(c.closeType);
    double now = 0;
    for (const auto& [at, scale, visible] : c.steps) {
        advanceSeconds(at - now);
        now = at;
        EXPECT_NEAR(content->getScaleX(), scale, 1e-3) << "at " << at << " s";
        EXPECT_EQ(content->isVisible(), visible) << "at " << at << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, ZDModalDialogCloseTest,
    ::testing::Values(
        CloseCase{"popAsShown", 1, -1, {{0.2, kSavedScale * 1.3f, true}, {0.4, kSavedScale * 0.1f, false}}},
        // Ease-back ends at the absolute scale 0.5, not half the saved scale.
        // Back-in easing first winds up past the saved scale.
        CloseCase{"easeBackAsShown", 2, -1, {{0.25, 2.1315f, true}, {0.5, 0.5f, false}}},
        CloseCase{"easeBackAfterPop", 1, 2, {{0.5, 0.5f, false}}},
        CloseCase{"otherTypeRunsNone", 2, 9, {{0.5, kSavedScale, true}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ZDModalDialogTest, EaseBackCloseFadesTheContentOut) {
    ZDModalDialog* dialog = makeDialog(false);
    showAndSettle(dialog, 2);
    dialog->close(-1);
    advanceSeconds(0.5);
    EXPECT_EQ(dialog->getContentNode()->getOpacity(), 0);
}

class ZDModalDialogAutoRemoveTest : public ZDModalDialogTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ZDModalDialogAutoRemoveTest, CloseCallsBackAtOnceHidesAt600MsAndRemovesAt700Ms) {
    const bool autoRemove = GetParam();
    engine::RefPtr<ZDModalDialog> dialog(makeDialog(autoRemove));
    showAndSettle(dialog.get());
    uint8_t maskInCallback = 0;
    dialog->setOnDialogClose([&](ZDModalDialog* d) { maskInCallback = d->getMaskLayer()->getOpacity(); });

    dialog->close(-1);
    EXPECT_EQ(maskInCallback, 150) << "the callback runs before the mask has faded";
    EXPECT_FALSE(dialog->getContent()->isEnabled());
    advanceSeconds(0.6 - kFrame);
    EXPECT_TRUE(dialog->isShowing());
    advance(1);
    EXPECT_FALSE(dialog->isShowing());
    advanceSeconds(0.1 - kFrame);
    EXPECT_EQ(dialog->getParent(), scene());
    advance(1);
    EXPECT_EQ(dialog->getParent() == nullptr, autoRemove);
    if (autoRemove) return;

    // A dialog kept in its parent shows again, its content enabled, from half its saved scale.
    advanceSeconds(1);
    dialog->show(1);
    EXPECT_TRUE(dialog->getContent()->isEnabled());
    EXPECT_NEAR(dialog->getContentNode()->getScaleX(), kSavedScale * 0.5f, 1e-3);
    advanceSeconds(0.4);
    EXPECT_TRUE(dialog->isShown());
    EXPECT_EQ(shownCalls, 2);
}

INSTANTIATE_TEST_SUITE_P(Removal, ZDModalDialogAutoRemoveTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "autoRemove" : "kept"; });

// ---- mask

struct MaskCase {
    const char* name;
    int opacity;     ///< -1 keeps the default 150
    float duration;  ///< 0 keeps the default 0.5 s
    Vec2 parentPosition;
    float parentScale;
    Vec2 dialogPosition;
};

class ZDModalDialogMaskTest : public ZDModalDialogTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(ZDModalDialogMaskTest, MaskCoversTheWindowAndFadesOverItsDuration) {
    const MaskCase& c = GetParam();
    engine::Node* holder = engine::Node::create();
    holder->setPosition(c.parentPosition);
    holder->setScale(c.parentScale);
    scene()->addChild(holder);
    ZDModalDialog* dialog = ZDModalDialog::create(makeContent(), false);
    ASSERT_NE(dialog, nullptr);
    dialog->setPosition(c.dialogPosition);
    holder->addChild(dialog);
    if (c.opacity >= 0) dialog->setMaskOpacity(static_cast<uint8_t>(c.opacity));
    if (c.duration > 0) dialog->setMaskDuration(c.duration);
    const float target = c.opacity >= 0 ? c.opacity : 150;
    const double duration = c.duration > 0 ? c.duration : 0.5;

    engine::LayerColor* mask = dialog->getMaskLayer();
    auto expectCoversWindow = [mask](const char* when) {
        const engine::Rect covered =
            mask->getNodeToWorldAffineTransform().apply(engine::Rect(Vec2::ZERO, mask->getContentSize()));
        EXPECT_NEAR(covered.origin.x, 0, 0.01) << when;
        EXPECT_NEAR(covered.origin.y, 0, 0.01) << when;
        EXPECT_NEAR(covered.size.width, kWidth, 0.01) << when;
        EXPECT_NEAR(covered.size.height, kHeight, 0.01) << when;
    };
    dialog->show(1);
    expectCoversWindow("first show");
    EXPECT_EQ(mask->getColor(), engine::Color3B::BLACK);

    EXPECT_EQ(mask->getOpacity(), 0);
    advanceSeconds(duration / 2);
    EXPECT_NEAR(mask->getOpacity(), target / 2, 2);
    advanceSeconds(duration / 2);
    EXPECT_EQ(mask->getOpacity(), target);

    advanceSeconds(1);
    dialog->close(-1);
    advanceSeconds(duration / 2);
    EXPECT_NEAR(mask->getOpacity(), target / 2, 2);
    advanceSeconds(duration / 2);
    EXPECT_EQ(mask->getOpacity(), 0);

    // Placed again for the next show, from where the mask now lies.
    advanceSeconds(1);
    dialog->show(1);
    expectCoversWindow("second show");
}

INSTANTIATE_TEST_SUITE_P(Placements, ZDModalDialogMaskTest,
                         ::testing::Values(MaskCase{"defaults", -1, 0, Vec2(), 1, Vec2()},
                                           MaskCase{"darkerAndSlower", 200, 1.0f, Vec2(), 1, Vec2()},
                                           MaskCase{"movedDialog", -1, 0, Vec2(), 1, Vec2(40, -30)},
                                           MaskCase{"scaledParent", 200, 0.3f, Vec2(60, 90), 0.5f,
                                                    Vec2(10, 20)}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- the close-button rule of the back key

struct ButtonSetup {
    int tag;
    bool framework = true;  ///< false: a plain engine node
    bool handler = true;
    bool enabled = true;
    bool visible = true;
};

struct InvokeCase {
    const char* name;
    std::vector<ButtonSetup> buttons;
    int pressedTag;  ///< 0: no button's handler runs
    bool closes;
};

class ZDModalDialogInvokeTest : public ZDModalDialogTest, public ::testing::WithParamInterface<InvokeCase> {};

TEST_P(ZDModalDialogInvokeTest, BackKeyPressesTheCloseButtonOrClosesTheDialog) {
    const InvokeCase& c = GetParam();
    KQLayer* content = makeContent();
    std::vector<int> pressed;
    std::vector<bool> nullEvents;
    float x = 0;
    for (const ButtonSetup& setup : c.buttons) {
        engine::Node* button = nullptr;
        if (setup.framework) {
            KQLayer* layer = panel(x, 0, 40, 40, content, 1);
            if (setup.handler)
                layer->setOnClick([&pressed, &nullEvents](engine::Node* node, KQTouchEvent* event) {
                    pressed.push_back(node->getTag());
                    nullEvents.push_back(event == nullptr);
                });
            layer->setEnabled(setup.enabled, false);
            button = layer;
        } else {
            button = engine::Node::create();
            content->addChild(button);
        }
        button->setTag(setup.tag);
        // Hidden through an ancestor: the button itself stays visible.
        if (!setup.visible) {
            engine::Node* holder = engine::Node::create();
            content->addChild(holder);
            button->retain();
            button->removeFromParent();
            holder->addChild(button);
            button->release();
            holder->setVisible(false);
        }
        x += 50;
    }
    ZDModalDialog* dialog = makeDialog(false, content);
    showAndSettle(dialog);

    pressBack();
    if (c.pressedTag) {
        EXPECT_EQ(pressed, std::vector<int>{c.pressedTag});
        EXPECT_EQ(nullEvents, std::vector<bool>{true}) << "pressed with a null touch event";
    } else {
        EXPECT_TRUE(pressed.empty());
    }
    EXPECT_EQ(closeCalls, c.closes ? 1 : 0);
    advanceSeconds(0.7);
    EXPECT_EQ(dialog->isShowing(), !c.closes);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ZDModalDialogInvokeTest,
    ::testing::Values(InvokeCase{"firstTagWins", {{3104}, {3103}}, 3103, false},
                      InvokeCase{"secondTag", {{3104}}, 3104, false},
                      InvokeCase{"noButtonCloses", {{3105}}, 0, true},
                      InvokeCase{"buttonWithoutHandlerCloses", {{3103, true, false}, {3104}}, 0, true},
                      InvokeCase{"plainNodeIsSkipped", {{3103, false}, {3104}}, 3104, false},
                      InvokeCase{"disabledButtonLocks", {{3103, true, true, false}, {3104}}, 0, false},
                      InvokeCase{"hiddenButtonLocks", {{3103, true, true, true, false}}, 0, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ZDModalDialogTest, BackKeyClosingCanBeSwitchedOffAndOn) {
    ZDModalDialog* dialog = makeDialog(false);
    ASSERT_NE(dialog->getBackKeyToolbar(), nullptr);
    showAndSettle(dialog);
    dialog->setKeyEscapeClose(false);
    EXPECT_EQ(dialog->getBackKeyToolbar(), nullptr);
    pressBack();
    EXPECT_EQ(closeCalls, 0);

    advanceSeconds(1);
    dialog->setKeyEscapeClose(true);
    frame();
    pressBack();
    EXPECT_EQ(closeCalls, 1);
}

// ---- touches

class ZDModalDialogTouchTest : public ZDModalDialogTest {
protected:
    void SetUp() override {
        ZDModalDialogTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        KQLayer* beneath = panel(0, 0, kWidth, kHeight, scene(), 0);
        beneath->setOnClick([this](engine::Node*, KQTouchEvent*) { ++beneathClicks; });
        KQLayer* content = makeContent();
        // A button at the panel's local (150, 50)..(190, 90): drawn at twice that size about (384, 681).
        KQLayer* button = panel(150, 50, 40, 40, content, 1);
        button->setOnClick([this](engine::Node*, KQTouchEvent*) { ++buttonClicks; });
        dialog = makeDialog(false, content);
    }

    /// The world point of a point of the content panel.
    Vec2 onPanel(float x, float y) const { return dialog->getContentNode()->convertToWorldSpace(Vec2(x, y)); }

    ZDModalDialog* dialog = nullptr;
    int beneathClicks = 0;
    int buttonClicks = 0;
};

TEST_F(ZDModalDialogTouchTest, AHiddenDialogLetsTouchesThrough) {
    tap(kOutside);
    EXPECT_EQ(beneathClicks, 1);
}

TEST_F(ZDModalDialogTouchTest, TouchesOutsideAreSwallowedAndTouchesInsideReachTheContent) {
    showAndSettle(dialog);
    tap(kOutside);
    EXPECT_EQ(beneathClicks, 0) << "swallowed without a click-outside handler";
    EXPECT_EQ(closeCalls, 0);

    tap(onPanel(170, 70));
    EXPECT_EQ(buttonClicks, 1);
    tap(onPanel(20, 20));
    EXPECT_EQ(beneathClicks, 0);
    EXPECT_EQ(closeCalls, 0);
}

TEST_F(ZDModalDialogTouchTest, ClickOutsideCloseAndCustomHandlers) {
    showAndSettle(dialog);
    dialog->setClickOutsideClose(true);
    tap(onPanel(20, 20));
    EXPECT_EQ(closeCalls, 0) << "a click on the content is not outside";

    dialog->setClickOutsideClose(false);
    tap(kOutside);
    EXPECT_EQ(closeCalls, 0);
    EXPECT_EQ(beneathClicks, 0) << "still swallowed once the handler is removed";

    std::vector<std::pair<engine::Node*, bool>> outside;
    dialog->setOnClickOutside([&outside](engine::Node* node, KQTouchEvent* event) {
        outside.emplace_back(node, event != nullptr);
    });
    tap(kOutside);
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(outside[0].first, dialog);
    EXPECT_TRUE(outside[0].second);

    dialog->setClickOutsideClose(true);
    tap(kOutside);
    EXPECT_EQ(closeCalls, 1);
    EXPECT_EQ(outside.size(), 1u) << "replaced by the close handler";
}

TEST_F(ZDModalDialogTest, CreateRefusesAMissingOrParentedContent) {
    EXPECT_EQ(ZDModalDialog::create(nullptr, true), nullptr);
    KQLayer* parented = panel(0, 0, 10, 10, scene());
    EXPECT_EQ(ZDModalDialog::create(parented, true), nullptr);
    EXPECT_TRUE(engine::Log::contains("ZDModalDialog"));
}

}  // namespace
