// The snapshot dialog over a generated 2.x layout: the picture and panel arithmetic, the fit to the
// screen, the flash, show and close timelines with the mask, the close sprite and the button handler,
// and the layouts it refuses or cannot animate.
#include "kit/ZDSnapshotLayerJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "tests/kit/KitTest.h"

namespace {

using engine::Size;
using engine::Vec2;

/// What the generated layout holds.
struct Layout {
    // Size of the panel the picture goes into. bg is the background's drawn size in the layout;
    // its file is smaller by kBgScale.
    Size pic{300, 300};
    Size bg{400, 500};
    // A cleared flag leaves its node out, except hasMain: then mainLayer is still written, but as
    // a sprite instead of a panel.
    bool hasPic = true, hasMain = true, hasBg = true, hasClose = true;
    /// "Animation" with the three ranges; none: a layout without timelines.
    bool timeline = true;
    /// Range names written into "AnimationList".
    std::vector<std::string> ranges{"aniFlash", "aniShow", "aniClose"};
};

// Writes one sprite node with its anchor in the middle, so at is its centre. The children text
// must hold complete JSON objects already joined by commas, or be empty.
std::string sprite(const std::string& name, const std::string& file, Vec2 at,
                   const std::string& children = "", float scale = 1) {
    return R"({"ctype": "SpriteObjectData", "Name": ")" + name + R"(", "FileData": {"Path": ")" + file +
           R"("}, "AnchorPoint": {"ScaleX": 0.5, "ScaleY": 0.5}, "Position": {"X": )" + std::to_string(at.x) +
           R"(, "Y": )" + std::to_string(at.y) + R"(}, "Scale": {"ScaleX": )" + std::to_string(scale) +
           R"(, "ScaleY": )" + std::to_string(scale) + R"(}, "Children": [)" + children + "]}";
}

/// The background is drawn at ten times the size of its picture.
constexpr float kBgScale = 10;

/// The layout as a 2.x scene file. mainLayer (400 x 500, centred on the window) holds bg, pic, close,
/// button1 (with an icon standing out of its top right corner), button2 and the label text1.
std::string layoutJson(const Layout& l) {
    std::vector<std::string> panel;
    // (200, 250) is the centre of the 400 x 500 panel, so the default background covers the panel
    // exactly.
    if (l.hasBg) panel.push_back(sprite("bg", "snap/bg.png", Vec2(200, 250), "", kBgScale));
    if (l.hasPic)
        panel.push_back(R"({"ctype": "PanelObjectData", "Name": "pic", "Size": {"X": )" +
                        std::to_string(l.pic.width) + R"(, "Y": )" + std::to_string(l.pic.height) +
                        R"(}, "Position": {"X": 50, "Y": 150}})");
    // Its centre is 20 short of the panel's top right corner on both axes.
    if (l.hasClose) panel.push_back(sprite("close", "snap/close.png", Vec2(380, 480)));
    panel.push_back(
        sprite("button1", "snap/button.png", Vec2(100, 60), sprite("icon", "snap/icon.png", Vec2(70, 50))));
    panel.push_back(sprite("button2", "snap/button.png", Vec2(300, 60)));
    panel.push_back(R"({"ctype": "TextObjectData", "Name": "text1", "LabelText": "old"})");
    std::string children;
    // The separator goes in front of every child but the first, so dropping a node by its flag
    // cannot leave a stray comma.
    for (const std::string& child : panel) children += (children.empty() ? "" : ", ") + child;
    // ActionTag 1 ties the panel to the timeline below, which names the same tag.
    const std::string main = R"({"ctype": ")" +
                             std::string(l.hasMain ? "PanelObjectData" : "SpriteObjectData") +
                             R"(", "Name": "mainLayer", "ActionTag": 1, "Size": {"X": 400, "Y": 500},
            "AnchorPoint": {"ScaleX": 0.5, "ScaleY": 0.5}, "Position": {"X": 384, "Y": 681.5},
            "Children": [)" + children +
                             "]}";
    std::string ranges;
    // Start and end frames by position in l.ranges, not by name: 10 frames for the flash, 30 for
    // showing and 12 for closing. The index is taken modulo 3 so that a longer list stays inside
    // the table.
    const int bounds[][2] = {{0, 10}, {10, 40}, {40, 52}};
    for (size_t i = 0; i < l.ranges.size(); ++i)
        ranges += (i ? ", " : "") + std::string(R"({"Name": ")") + l.ranges[i] + R"(", "StartIndex": )" +
                  std::to_string(bounds[i % 3][0]) + R"(, "EndIndex": )" + std::to_string(bounds[i % 3][1]) +
                  "}";
    // The one timeline holds the panel's alpha at 255 from frame 0 to 60: there is something to
    // play, but nothing changes in looks. The text ends in a comma because "ObjectData" follows;
    // without a timeline it is empty and the JSON stays valid.
    const std::string animation =
        l.timeline ? R"("Animation": {"Duration": 60, "Speed": 1.0, "Timelines": [{"ActionTag": 1,
                        "Property": "Alpha", "Frames": [{"FrameIndex": 0, "Value": 255},
                        {"FrameIndex": 60, "Value": 255}]}]}, "AnimationList": [)" +
                         ranges + "],"
                   : "";
    // The four closing braces end "ObjectData", the two nested "Content" objects and the root.
    return R"({"Content": {"Content": {)" + animation +
           R"( "ObjectData": {"ctype": "LayerObjectData", "Name": "snapshot", "Size": {"X": 768, "Y": 1363},
            "Children": [)" +
           main + "]}}}}";
}

// Writes a layout and its pictures as files, opens the dialog over them and records what it
// reports. handled and nullEvents grow together, one entry for each call of the button handler.
class ZDSnapshotLayerJsonTest : public kittest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The background is not written here, since its size depends on the layout; writeLayout
        // does it.
        png("snap/close.png", 40, 40);
        png("snap/button.png", 60, 40);
        png("snap/icon.png", 20, 20);
    }

    /// Writes the layout (and its background picture) and returns its file name.
    std::string writeLayout(const Layout& l) {
        // The layout scales this picture by kBgScale, so a drawn 400 x 500 needs a file of 40 x
        // 50. Drawn sizes should be multiples of ten, or the cast cuts off the remainder.
        png("snap/bg.png", static_cast<int>(l.bg.width / kBgScale), static_cast<int>(l.bg.height / kBgScale));
        // The file goes under the writable path, while the name returned is relative. Each call
        // overwrites the file of the call before.
        EXPECT_TRUE(engine::FileUtils::instance().writeStringToFile(layoutJson(l),
                                                                    writablePath() + "snap/snapshot.json"));
        return "snap/snapshot.json";
    }
    // The file name is the same for all sizes, so a second call within one test would overwrite
    // the first picture.
    engine::Texture2D* picture(int width, int height) {
        return director()->getTextureCache()->addImage(png("snap/shot.png", width, height));
    }
    /// Shows the layout with a small picture and records the button handler's calls.
    ZDSnapshotLayerJson* showDefault(const Layout& l = Layout()) {
        // Without a parent the dialog goes into the running scene, here at order 5.
        ZDSnapshotLayerJson* dialog =
            ZDSnapshotLayerJson::snapShow(writeLayout(l).c_str(), picture(96, 170), nullptr, 5);
        EXPECT_NE(dialog, nullptr);
        // The caller gets the null too and stops at its own ASSERT; a fatal check is not possible
        // in a function that returns a value.
        if (!dialog) return nullptr;
        dialog->setOnButtonClick([this](engine::Node* node, KQTouchEvent* event) {
            handled.push_back(node->getName());
            nullEvents.push_back(event == nullptr);
        });
        // Set after snapShow has returned, so it only counts when showing takes time. With a
        // layout that cannot be animated the dialog is already shown by then.
        dialog->setOnDialogShown([this](ZDModalDialog*) { ++shown; });
        return dialog;
    }

    std::vector<std::string> handled;
    std::vector<bool> nullEvents;
    int shown = 0;
};

// ---- layout arithmetic

struct FitCase {
    const char* name;
    // pic and bg as in Layout, shot as the size of the screenshot in pixels.
    Size pic, bg, shot;
    Vec2 mainScale;    ///< after the proportions and the fit
    Vec2 buttonScale;  ///< of "close" and the "button" nodes
};

class ZDSnapshotFitTest : public ZDSnapshotLayerJsonTest, public ::testing::WithParamInterface<FitCase> {};

// The picture is stretched to fill "pic" on both axes, which distorts it. The panel is then scaled
// so that the two distortions cancel, and "close" and the buttons are scaled the other way so that
// they keep their shape.
TEST_P(ZDSnapshotFitTest, PictureFillsPicAndThePanelKeepsItsProportionsAndFits) {
    const FitCase& c = GetParam();
    Layout l;
    l.pic = c.pic;
    l.bg = c.bg;
    ZDSnapshotLayerJson* dialog = ZDSnapshotLayerJson::snapShow(
        writeLayout(l).c_str(), picture(static_cast<int>(c.shot.width), static_cast<int>(c.shot.height)),
        nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    KQLayerJson* layout = dialog->getLayerJson();
    KQSprite* shot = dialog->getPictureSprite();
    EXPECT_EQ(shot->getParent(), layout->getSubLayer("pic"));
    // With the anchor in its lower left corner the picture fills the frame from the frame's
    // origin.
    EXPECT_EQ(shot->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(shot->getBlendFunc(), engine::BlendFunc::DISABLE);
    // For "squarePicScreenshot" the scales are 300 / 768 = 0.391 and 300 / 1363 = 0.220. Times the
    // panel's 1 and 1.775 both give 0.391, so the screenshot appears in its true proportions.
    EXPECT_NEAR(shot->getScaleX(), c.pic.width / c.shot.width, 1e-4);
    EXPECT_NEAR(shot->getScaleY(), c.pic.height / c.shot.height, 1e-4);

    engine::Node* main = layout->getSubNode("mainLayer");
    EXPECT_NEAR(main->getScaleX(), c.mainScale.x, 1e-3);
    EXPECT_NEAR(main->getScaleY(), c.mainScale.y, 1e-3);
    for (const char* name : {"close", "button1", "button2"}) {
        EXPECT_NEAR(layout->getSubNode(name)->getScaleX(), c.buttonScale.x, 1e-3) << name;
        EXPECT_NEAR(layout->getSubNode(name)->getScaleY(), c.buttonScale.y, 1e-3) << name;
    }
    // The close sprite is known by this tag to the dialog's base class, whose constant it is.
    EXPECT_EQ(layout->getSubNode("close")->getTag(), ZDModalDialog::kSecondCloseButtonTag);
    EXPECT_EQ(layout->getPosition(), Vec2(kWidth / 2, kHeight / 2));
}

// In "widePic" the picture's scales are 4 and 2, so the panel gets 0.5 and 1, and the buttons 2
// and 1 to make up for it. The fit is uniform: 768 / 1000 = 0.768 and 1363 / 2000 = 0.6815. It is
// not undone on the buttons, which shrink with the panel.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ZDSnapshotFitTest,
    ::testing::Values(
        // A square frame stretches the panel vertically by the ratio of the picture's two scales.
        FitCase{"squarePicScreenshot",
                {300, 300},
                {400, 500},
                {768, 1363},
                {1, 1363.0f / 768},
                {1, 768.0f / 1363}},
        FitCase{"widePic", {400, 200}, {400, 500}, {100, 100}, {0.5f, 1}, {2, 1}},
        // Too wide: shrunk by the width alone, although it is then still too tall.
        FitCase{"bgTooWide", {300, 300}, {1000, 2000}, {300, 300}, {0.768f, 0.768f}, {1, 1}},
        FitCase{"bgTooTall", {300, 300}, {500, 2000}, {300, 300}, {0.6815f, 0.6815f}, {1, 1}}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- show and close

TEST_F(ZDSnapshotLayerJsonTest, FlashThenShowWithTheMaskThenCloseWithItsOwnTimeline) {
    // Counts frames of 1/60 s through the whole life of the dialog, so the figures below follow
    // from the ranges written by layoutJson.
    ZDSnapshotLayerJson* dialog = showDefault();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), scene());
    EXPECT_EQ(dialog->getLocalZOrder(), 5);
    // The content is there from the start of the flash; only the mask waits.
    EXPECT_TRUE(dialog->getContentNode()->isVisible());
    engine::LayerColor* mask = dialog->getMaskLayer();

    // The flash is 10 frames; the mask waits for it, then fades in over the 30 frames of "aniShow".
    advance(10);
    EXPECT_EQ(mask->getOpacity(), 0);
    advance(16);
    // 26 frames in, the mask is about 16 / 30 of the way to 150, which is 80. The tolerance leaves
    // room for a frame more or less at the change of timelines.
    EXPECT_NEAR(mask->getOpacity(), 75, 10);
    EXPECT_FALSE(dialog->isShown());
    // 44 frames in all, four past the end of flash and show at 10 + 30.
    advance(18);
    EXPECT_TRUE(dialog->isShown());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(mask->getOpacity(), 150);
    // 30 frames at 60 a second; the mask takes its duration from the range, and closing changes it
    // to 12 / 60 = 0.2.
    EXPECT_FLOAT_EQ(dialog->getMaskDuration(), 0.5f);

    // Closing: the mask fades out over the 12 frames of "aniClose"; removal 0.1 s after its end.
    engine::RefPtr<ZDSnapshotLayerJson> kept(dialog);
    dialog->close(-1);
    EXPECT_EQ(handled, std::vector<std::string>{"close"}) << "the button handler learns of the close";
    EXPECT_EQ(nullEvents, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(dialog->getMaskDuration(), 0.2f);
    // One frame past the closing timeline: the mask is gone, but the dialog still waits in the
    // scene for its removal.
    advance(13);
    EXPECT_EQ(mask->getOpacity(), 0);
    EXPECT_EQ(dialog->getParent(), scene());
    // Now 21 frames after close, past the 12 + 6 = 18 that the timeline and the delay take.
    advance(8);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(ZDSnapshotLayerJsonTest, BackKeyPressesTheCloseSprite) {
    ZDSnapshotLayerJson* dialog = showDefault();
    ASSERT_NE(dialog, nullptr);
    engine::RefPtr<ZDSnapshotLayerJson> kept(dialog);
    // Lets flash and show, 40 frames together, run out before the key is pressed.
    advanceSeconds(1);
    pressBack();
    EXPECT_FALSE(dialog->getContent()->isEnabled()) << "closing";
    EXPECT_EQ(handled, std::vector<std::string>{"close"});
    EXPECT_EQ(nullEvents, std::vector<bool>{true});
    // Half a second covers the closing timeline and the delay, 0.3 s together.
    advanceSeconds(0.5);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

// The handler learns of a close through the close sprite. Without that sprite there is no node to
// report, but the dialog must still close.
TEST_F(ZDSnapshotLayerJsonTest, WithoutACloseSpriteTheBackKeyClosesAndTheHandlerIsNotTold) {
    Layout l;
    l.hasClose = false;
    ZDSnapshotLayerJson* dialog = showDefault(l);
    ASSERT_NE(dialog, nullptr);
    engine::RefPtr<ZDSnapshotLayerJson> kept(dialog);
    advanceSeconds(1);
    pressBack();
    EXPECT_FALSE(dialog->getContent()->isEnabled());
    EXPECT_TRUE(handled.empty());
    advanceSeconds(0.5);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

struct UnplayableCase {
    const char* name;
    Layout layout;
};

class ZDSnapshotUnplayableTest : public ZDSnapshotLayerJsonTest,
                                 public ::testing::WithParamInterface<UnplayableCase> {};

// With nothing to play, the dialog must not wait for an animation's end, neither for becoming
// shown nor for being removed.
TEST_P(ZDSnapshotUnplayableTest, MissingAnimationsArePassedOverAtOnce) {
    ZDSnapshotLayerJson* dialog = showDefault(GetParam().layout);
    ASSERT_NE(dialog, nullptr);
    engine::RefPtr<ZDSnapshotLayerJson> kept(dialog);
    EXPECT_TRUE(dialog->isShown()) << "never waits for a timeline it cannot play";
    advance(1);
    // The mask needs one frame to reach its full opacity instead of the 30 of "aniShow".
    EXPECT_EQ(dialog->getMaskLayer()->getOpacity(), 150);
    dialog->close(-1);
    // Only the delay before removal is left; with a closing timeline this would take 0.3 s.
    advanceSeconds(0.1);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

Layout withoutTimeline() {
    Layout l;
    l.timeline = false;
    return l;
}
// The timeline itself is present, but its single range has a name the dialog does not ask for.
Layout withUnknownRanges() {
    Layout l;
    l.ranges = {"other"};
    return l;
}

INSTANTIATE_TEST_SUITE_P(Layouts, ZDSnapshotUnplayableTest,
                         ::testing::Values(UnplayableCase{"noTimeline", withoutTimeline()},
                                           UnplayableCase{"unknownRanges", withUnknownRanges()}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- buttons and labels

TEST_F(ZDSnapshotLayerJsonTest, ButtonsReportToOneHandlerAndReachTheirFirstChild) {
    ZDSnapshotLayerJson* dialog = showDefault();
    ASSERT_NE(dialog, nullptr);
    advanceSeconds(1);
    KQLayerJson* layout = dialog->getLayerJson();
    KQBase* button1 = layout->getSubBase("button1");
    KQBase* button2 = layout->getSubBase("button2");
    // button1 is 60 x 40; its icon covers (60, 40)..(80, 60) of it.
    EXPECT_TRUE(button1->isCustomizeTouchRectEnabled());
    EXPECT_TRUE(button1->isCustomizeTouchRectInNode());
    // The union of the button's own (0, 0, 60, 40) and the icon's (60, 40, 20, 20), in the
    // button's own space.
    EXPECT_EQ(button1->getCustomizeTouchRect(), engine::Rect(0, 0, 80, 60));
    // No child stands on button2, so its plain size serves as its touch area.
    EXPECT_FALSE(button2->isCustomizeTouchRectEnabled());
    EXPECT_EQ(button1->getEffectOpacity(), 128);

    // (75, 55) is outside the 60 x 40 picture and inside the icon, so the tap counts only through
    // the enlarged area. Converting from node space takes the scales of panel and button into
    // account.
    tap(layout->getSubNode("button1")->convertToWorldSpace(Vec2(75, 55)));
    tap(layout->getSubNode("button2")->convertToWorldSpace(Vec2(30, 20)));
    EXPECT_EQ(handled, (std::vector<std::string>{"button1", "button2"}));
    EXPECT_EQ(nullEvents, (std::vector<bool>{false, false}));

    dialog->setButtonLabelString("text1", "Share");
    EXPECT_EQ(layout->getSubLabel("text1")->getString(), "Share");
    // There is no label of this name; the call must pass without harm.
    dialog->setButtonLabelString("text9", "nothing");
}

TEST_F(ZDSnapshotLayerJsonTest, TheImageFileFormGoesIntoTheGivenParent) {
    engine::Node* holder = engine::Node::create();
    // The holder is in the scene first, so the dialog enters the scene as soon as it is added.
    scene()->addChild(holder);
    png("snap/file_shot.png", 100, 100);
    ZDSnapshotLayerJson* dialog =
        ZDSnapshotLayerJson::snapShow(writeLayout(Layout()).c_str(), "snap/file_shot.png", holder, 7);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), holder);
    EXPECT_EQ(dialog->getLocalZOrder(), 7);
    EXPECT_EQ(dialog->getPictureSprite()->getTexture(), KQUtils::getLastScreenShotTexture());
    // 300 / 100 = 3: the file's picture is fitted like a given texture.
    EXPECT_NEAR(dialog->getPictureSprite()->getScaleX(), 3.0f, 1e-4);
}

struct RefusedCase {
    const char* name;
    Layout layout;
    bool missingFile;
    bool noPicture;
};

class ZDSnapshotRefusedTest : public ZDSnapshotLayerJsonTest,
                              public ::testing::WithParamInterface<RefusedCase> {};

// A refusal returns null, leaves nothing behind in the scene and writes a line naming the class to
// the log.
TEST_P(ZDSnapshotRefusedTest, InvalidLayoutsAndPicturesGiveNoDialog) {
    const RefusedCase& c = GetParam();
    // The missing name is never written, so the layout of that case is not used.
    const std::string file = c.missingFile ? "snap/missing.json" : writeLayout(c.layout);
    engine::Texture2D* texture = c.noPicture ? nullptr : picture(100, 100);
    // Counted before the call, so a dialog that was attached and then given up would show as a
    // difference.
    const size_t children = scene()->getChildrenCount();
    EXPECT_EQ(ZDSnapshotLayerJson::snapShow(file.c_str(), texture, nullptr, 0), nullptr);
    EXPECT_EQ(scene()->getChildrenCount(), children);
    EXPECT_TRUE(engine::Log::contains("ZDSnapshotLayerJson"));
}

// A pointer to member picks the flag to clear, so one function serves hasPic, hasMain, hasBg and
// hasClose alike.
Layout without(bool Layout::*part) {
    Layout l;
    l.*part = false;
    return l;
}

// Each case spoils one thing and leaves the rest valid, so a refusal can be traced to it. A
// missing "close" is not among them, as the dialog works without it.
INSTANTIATE_TEST_SUITE_P(Inputs, ZDSnapshotRefusedTest,
                         ::testing::Values(RefusedCase{"missingFile", Layout(), true, false},
                                           RefusedCase{"noPic", without(&Layout::hasPic), false, false},
                                           RefusedCase{"mainIsNoLayer", without(&Layout::hasMain), false,
                                                       false},
                                           RefusedCase{"noBg", without(&Layout::hasBg), false, false},
                                           RefusedCase{"noPicture", Layout(), false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
