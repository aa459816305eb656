/*
 * Checks how a scene file holding a widget tree is turned into a KQLayerJson1x and its nodes. The
 * tests put JSON text together by nesting widget1x() results inside scene1x(), load it through the
 * fixture, and find the nodes again by widget name. The layer's typed getters give null for a node
 * of another kind, so a successful lookup also checks what class the widget became. The captured
 * log is state that outlives a load, so the tests that walk through several bad inputs clear it
 * before each one.
 */
#include "framework/scene/KQLayerJson1x.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/platform/Log.h"
#include "framework/core/KQButton.h"
#include "framework/core/KQHScrollLayer.h"
#include "framework/core/KQScrollLayer.h"
#include "framework/core/KQVScrollLayer.h"
#include "framework/scene/KQLayerJson2x.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "tests/framework/scene/KQLayerJson1xFixture.h"

namespace {

using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using kqtest::scene1x;
using kqtest::widget1x;

class KQLayerJson1xTest : public kqtest::SceneFile1xTest {};

/// The options member of a skeleton widget showing the sample pack's girl, with further properties
/// (escaped JSON text).
std::string girl(const std::string& properties = "") {
    // The escaped object is left open after AtlasFile and closed only behind properties, so
    // properties must bring its own leading comma and escape its quotes. What comes back is one
    // complete member, after which a caller may append further options, again starting with a
    // comma.
    return R"("customProperty": "{\"JsonFile\": \"game/skeleton/sample_girl.json\", )"
           R"(\"AtlasFile\": \"game/skeleton/sample_girl.atlas\")" +
           properties + R"(}")";
}

TEST_F(KQLayerJson1xTest, CreatePicksTheReaderByAWidgetTreeKeyInAnyLetterCase) {
    struct Case {
        const char* text;
        bool oneX;
    };
    // The letter case of the key varies between the first two texts, and the third has no
    // widgetTree at all, which sends it to the other reader.
    const Case cases[] = {
        {R"({"widgetTree": {"options": {}}})", true},
        {R"({"WIDGETtree": {"options": {}}})", true},
        {R"({"Content": {"Content": {}}})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RefPtr<KQLayerJson> layer = load(c.text);
        ASSERT_TRUE(layer);
        // Both casts are compared for each text, so a layer that is neither of the two classes
        // fails here as well, not only one made by the wrong reader.
        EXPECT_EQ(dynamic_cast<KQLayerJson1x*>(layer.get()) != nullptr, c.oneX);
        EXPECT_EQ(dynamic_cast<KQLayerJson2x*>(layer.get()) != nullptr, !c.oneX);
        EXPECT_EQ(layer->getJsonFileName(), "scene.json");
    }
}

TEST_F(KQLayerJson1xTest, BrokenEmptyAndForeignFilesGiveNullAndALogLine) {
    // The texts fail at different depths: some do not parse, some parse but have no object at the
    // top, some hold a widgetTree that is no object, and the last has no widgetTree.
    const char* const texts[] = {"",
                                 "{",
                                 "not json",
                                 "null",
                                 "[1, 2]",
                                 R"({"widgetTree": 5})",
                                 R"({"widgetTree": null})",
                                 R"({"Content": {}})"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Without clearing, the line logged for the previous text would satisfy the check below
        // even if this text were refused silently.
        engine::Log::clearCaptured();
        writeFile("broken.json", text);
        // This reader is called directly. KQLayerJson::create picks a reader by the widgetTree
        // key, so the text without that key would not be sure to get here through it.
        EXPECT_FALSE(KQLayerJson1x::create("broken.json"));
        EXPECT_FALSE(engine::Log::captured().empty());
    }
    engine::Log::clearCaptured();
    EXPECT_FALSE(KQLayerJson1x::create("missing.json"));
    EXPECT_FALSE(KQLayerJson::create("missing.json"));
    EXPECT_FALSE(engine::Log::captured().empty());
}

TEST_F(KQLayerJson1xTest, RegistersEveryWidgetInPreOrderButNotTheRoot) {
    // The tree mixes a nested level with a repeated name: the panel "a" holds a1 and a2, and a
    // button further along is called "a" too.
    const std::string tree =
        widget1x("Panel", "a", "", widget1x("ImageView", "a1") + "," + widget1x("Label", "a2")) + "," +
        widget1x("ImageView", "b") + "," + widget1x("Button", "a") + "," + widget1x("ImageView", "");
    RefPtr<KQLayerJson1x> layer = load1x(scene1x(tree));
    ASSERT_TRUE(layer);

    // Pre-order puts a parent ahead of its children and a whole subtree ahead of the next sibling,
    // so a1 and a2 come between the panel and "b". The second "a" keeps an entry of its own: a
    // duplicate name neither replaces the first nor is dropped.
    const std::vector<std::string> names = {"a", "a1", "a2", "b", "a", ""};
    ASSERT_EQ(layer->getSubNodeCount(), static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(layer->getSubKeyByIndex(static_cast<int>(i)), names[i]);
        EXPECT_EQ(layer->getSubNodeByIndex(static_cast<int>(i))->getName(), names[i]);
    }
    // The layer itself stands for the root widget, so the root gets no entry in the list.
    EXPECT_EQ(layer->getSubNode("root"), nullptr);
    EXPECT_EQ(layer->getSubNode("a1")->getParent(), layer->getSubNode("a"));
    // The first "a" is the panel: the button of that name is not found by type.
    EXPECT_TRUE(layer->getSubLayer("a"));
    EXPECT_FALSE(layer->getSubButton("a"));
    // Only direct children count here: the six registered nodes less a1 and a2, which hang under
    // the panel.
    EXPECT_EQ(layer->getChildrenCount(), 4u);
}

TEST_F(KQLayerJson1xTest, ChildPositionsCountFromTheParentsAnchorPoint) {
    struct Case {
        float anchorX, anchorY;
        Vec2 expected;
    };
    // Expected is the parent's size times its anchor, plus the child's own (10, 20). For the 200
    // by 100 panel with anchor (1, 0.25) that is (200 + 10, 25 + 20) = (210, 45); with anchor (0,
    // 0) nothing is added.
    const Case cases[] = {{0.5f, 0.5f, Vec2(110, 70)}, {0, 0, Vec2(10, 20)}, {1, 0.25f, Vec2(210, 45)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchorX);
        const std::string panel =
            widget1x("Panel", "panel",
                     R"("width": 200, "height": 100, "anchorPointX": )" + std::to_string(c.anchorX) +
                         R"(, "anchorPointY": )" + std::to_string(c.anchorY),
                     widget1x("ImageView", "child", R"("x": 10, "y": 20)"));
        RefPtr<KQLayerJson1x> layer = load1x(scene1x(panel, "", R"("width": 0, "height": 0)"));
        ASSERT_TRUE(layer);
        KQSprite* child = layer->getSubSprite("child");
        ASSERT_TRUE(child);
        EXPECT_EQ(child->getPosition(), c.expected);
        // The saved position already includes the anchor offset; it is not the raw x and y of the
        // file.
        EXPECT_EQ(child->getSavedPosition(), c.expected);
        // The panel itself sits under a root of size 0: at its own position.
        EXPECT_EQ(layer->getSubNode("panel")->getPosition(), Vec2(0, 0));
    }
}

TEST_F(KQLayerJson1xTest, GeneralOptionsAndTheirDefaults) {
    const std::string tree =
        widget1x("ImageView", "plain") + "," +
        widget1x("ImageView", "set",
                 R"("ZOrder": 3, "x": 4, "y": 5, "scaleX": 2, "scaleY": 3, "anchorPointX": 0.25,
                    "anchorPointY": 0.75, "rotation": 30, "tag": 9, "visible": false)") +
        "," + widget1x("ImageView", "numberTrue", R"("visible": 1, "flipX": 1, "flipY": true)");
    // A root of size 0 by 0 makes the parent's anchor offset zero, so the x and y read from the
    // file can be compared as they stand.
    RefPtr<KQLayerJson1x> layer = load1x(scene1x(tree, "", R"("width": 0, "height": 0)"));
    ASSERT_TRUE(layer);

    KQSprite* plain = layer->getSubSprite("plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getLocalZOrder(), 0);
    EXPECT_EQ(plain->getPosition(), Vec2(0, 0));
    EXPECT_EQ(plain->getScaleX(), 1);
    EXPECT_EQ(plain->getScaleY(), 1);
    EXPECT_EQ(plain->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(plain->getRotation(), 0);
    EXPECT_EQ(plain->getTag(), 0);
    // A missing key and a value of the wrong kind differ: without "visible" the node is shown,
    // while the number 1, tested further down, leaves it hidden.
    EXPECT_TRUE(plain->isVisible());
    EXPECT_EQ(plain->getOpacity(), 255);
    EXPECT_EQ(plain->getColor(), engine::Color3B::WHITE);
    EXPECT_TRUE(plain->isCascadeColorEnabled());
    EXPECT_TRUE(plain->isCascadeOpacityEnabled());

    KQSprite* set = layer->getSubSprite("set");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->getLocalZOrder(), 3);
    EXPECT_EQ(set->getPosition(), Vec2(4, 5));
    EXPECT_EQ(set->getScaleX(), 2);
    EXPECT_EQ(set->getScaleY(), 3);
    EXPECT_EQ(set->getAnchorPoint(), Vec2(0.25f, 0.75f));
    EXPECT_EQ(set->getRotation(), 30);
    EXPECT_EQ(set->getTag(), 9);
    EXPECT_FALSE(set->isVisible());
    // Properties are saved as read.
    EXPECT_EQ(set->getSavedScale(), 2);

    // Only the literal true is true.
    KQSprite* numberTrue = layer->getSubSprite("numberTrue");
    // "visible" and "flipX" are the number 1 here and both read as false, while "flipY" is a real
    // true, which shows that the flip keys are read at all.
    ASSERT_TRUE(numberTrue);
    EXPECT_FALSE(numberTrue->isVisible());
    EXPECT_FALSE(numberTrue->isFlippedX());
    EXPECT_TRUE(numberTrue->isFlippedY());
}

TEST_F(KQLayerJson1xTest, ImageViewsAreSpritesWithColourOpacityAndOptionalSize) {
    const std::string tree =
        widget1x("ImageView", "tinted", R"("colorR": 10, "colorG": 300, "colorB": -4, "opacity": 128)") +
        "," + widget1x("ImageView", "sized", R"("ignoreSize": false, "width": 50, "height": 40)") + "," +
        widget1x("ImageView", "free", R"("width": 50, "height": 40)");
    RefPtr<KQLayerJson1x> layer = load1x(scene1x(tree));
    ASSERT_TRUE(layer);
    KQSprite* tinted = layer->getSubSprite("tinted");
    ASSERT_TRUE(tinted);
    // Although the class in the file is called ImageView, the node is a sprite, so the image view
    // getter must not find it.
    EXPECT_FALSE(layer->getSubImageView("tinted"));
    // Channels are clamped to 0..255 rather than wrapped: 300 becomes 255, not 44, and -4 becomes
    // 0, not 252.
    EXPECT_EQ(tinted->getColor(), engine::Color3B(10, 255, 0));
    EXPECT_EQ(tinted->getOpacity(), 128);
    // Width and height take effect only where "ignoreSize" is false. "free" carries the same kind
    // of numbers without that key and stays at size 0, so leaving the key out counts as ignoring
    // the size.
    EXPECT_EQ(layer->getSubSprite("sized")->getContentSize(), Size(50, 40));
    EXPECT_EQ(layer->getSubSprite("free")->getContentSize(), Size(0, 0));
}

TEST_F(KQLayerJson1xTest, ButtonsTakeTheirPicturesTitleAndLoseThePressMovementWithAPressedPicture) {
    // The first button has the same file as its normal and its pressed picture, so what is tested
    // is that a pressed picture is given, not that it looks different.
    const std::string tree =
        widget1x("Button", "pressed",
                 R"("normalData": {"path": "play.png"}, "pressedData": {"path": "play.png"},
                    "disabledData": {"path": "play_off.png"}, "text": "Go", "fontName": "", "fontSize": 30,
                    "textColorR": 200, "textColorG": 100, "textColorB": 50)") +
        "," + widget1x("Button", "plain", R"("text": "No font")") + "," +
        widget1x("Button", "family", R"("text": "Arial", "fontName": "Arial")");
    RefPtr<KQLayerJson1x> layer = load1x(scene1x(tree));
    ASSERT_TRUE(layer);

    KQButton* pressed = layer->getSubButton("pressed");
    KQButton* plain = layer->getSubButton("plain");
    // A failed ASSERT leaves the test at once, which is why the pointers are checked here before
    // the many lines that use them.
    ASSERT_TRUE(pressed && plain);
    EXPECT_EQ(pressed->getNormalFileName(), "play.png");
    EXPECT_EQ(pressed->getSelectedFileName(), "play.png");
    EXPECT_EQ(pressed->getDisabledFileName(), "play_off.png");
    // Both press effects go off because "pressedData" names a picture, which then stands for the
    // pressed state instead.
    EXPECT_FALSE(pressed->getClickEffect());
    EXPECT_FALSE(pressed->getMoveEffect());
    // A button made by hand supplies the expected values, so the test holds for whatever defaults
    // KQButton has and only demands that the loader leaves them alone.
    RefPtr<KQButton> fresh(KQButton::create());
    EXPECT_EQ(plain->getClickEffect(), fresh->getClickEffect());
    EXPECT_EQ(plain->getMoveEffect(), fresh->getMoveEffect());

    ASSERT_TRUE(pressed->getTitleControl());
    EXPECT_EQ(pressed->getTitleControl()->getString(), "Go");
    // The title takes its colour from the textColor keys, and its alpha is full.
    EXPECT_EQ(pressed->getTitleControl()->getTextColor(), engine::Color4B(200, 100, 50, 255));
    // A title needs a font name; one that names no font file is shown in the system font.
    EXPECT_FALSE(plain->getTitleControl());
    ASSERT_TRUE(layer->getSubButton("family")->getTitleControl());
    EXPECT_EQ(layer->getSubButton("family")->getTitleControl()->getString(), "Arial");
}

TEST_F(KQLayerJson1xTest, PanelsTakeTheirSizeAndClipInTheirOwnSpace) {
    const std::string tree = widget1x("Panel", "clipped", R"("width": 60, "height": 30, "clipAble": true)") +
                             "," +
                             widget1x("Panel", "open", R"("width": 60, "height": 30, "ignoreSize": true)");
    RefPtr<KQLayerJson1x> layer =
        load1x(scene1x(tree, "", R"("width": 300, "height": 200, "clipAble": true)"));
    ASSERT_TRUE(layer);
    KQLayer* clipped = layer->getSubLayer("clipped");
    KQLayer* open = layer->getSubLayer("open");
    ASSERT_TRUE(clipped && open);
    EXPECT_EQ(clipped->getContentSize(), Size(60, 30));
    EXPECT_TRUE(clipped->isClipAreaEnabled());
    // The rectangle starts at (0, 0) and spans the panel's size because clipping is in the panel's
    // own space; in the parent's space it would have to follow the panel's position.
    EXPECT_EQ(clipped->getClipRect(), engine::Rect(0, 0, 60, 30));
    EXPECT_FALSE(clipped->isClipInParentSpace());
    // For a panel "ignoreSize" makes no difference: it is true here and the 60 by 30 still
    // applies, unlike the image views, which need it to be false.
    EXPECT_EQ(open->getContentSize(), Size(60, 30));
    EXPECT_FALSE(open->isClipAreaEnabled());
    // The root panel's options are the layer's own.
    EXPECT_EQ(layer->getContentSize(), Size(300, 200));
    EXPECT_TRUE(layer->isClipAreaEnabled());
}

TEST_F(KQLayerJson1xTest, LabelsTakeAreaAlignmentColourSizeAndText) {
    struct Case {
        const char* options;
        Size dimensions;
        engine::TextHAlignment h;
        engine::TextVAlignment v;
        float fontSize;
    };
    using H = engine::TextHAlignment;
    using V = engine::TextVAlignment;
    // An area counts only when both sides are given: 100 by 0 leaves the dimensions at zero, 100
    // by 40 is taken. Alignments run from 0 for left or top to 2 for right or bottom, and missing
    // or out-of-range numbers such as 7 and -1 mean centre. A missing font size gives 20, and a
    // font file that cannot be found does not lose the size read with it.
    const Case cases[] = {
        {R"("areaWidth": 100, "areaHeight": 0)", Size(0, 0), H::Center, V::Center, 20},
        {R"("areaWidth": 100, "areaHeight": 40, "fontSize": 31)", Size(100, 40), H::Center, V::Center, 31},
        {R"("hAlignment": 0, "vAlignment": 2)", Size(0, 0), H::Left, V::Bottom, 20},
        {R"("hAlignment": 2, "vAlignment": 0)", Size(0, 0), H::Right, V::Top, 20},
        {R"("hAlignment": 7, "vAlignment": -1, "fontName": "no_such_font.ttf", "fontSize": 12)", Size(0, 0),
         H::Center, V::Center, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // The shared options end in a comma and the case's own follow directly, so a case must
        // have at least one option for the JSON to parse.
        const std::string options =
            std::string(R"("text": "Hello", "colorR": 1, "colorG": 2, "colorB": 3, "opacity": 90, )") +
            c.options;
        RefPtr<KQLayerJson1x> layer = load1x(scene1x(widget1x("Label", "label", options)));
        ASSERT_TRUE(layer);
        engine::Label* label = layer->getSubLabel("label");
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getString(), "Hello");
        EXPECT_EQ(label->getDimensions(), c.dimensions);
        EXPECT_EQ(label->getHorizontalAlignment(), c.h);
        EXPECT_EQ(label->getVerticalAlignment(), c.v);
        EXPECT_EQ(label->getTTFConfig().fontSize, c.fontSize);
        // Colour and opacity go to separate places: the text colour keeps alpha 255 and the 90 is
        // set as the node's opacity, so the fading is not applied twice.
        EXPECT_EQ(label->getTextColor(), engine::Color4B(1, 2, 3, 255));
        EXPECT_EQ(label->getOpacity(), 90);
    }
}

TEST_F(KQLayerJson1xTest, BitmapFontLabelsShowTheirFontAndText) {
    const std::string tree =
        widget1x("LabelBMFont", "score",
                 R"("fileNameData": {"path": "game/json/wardrobe/digits.fnt"}, "text": "120",
                                         "colorR": 255, "colorG": 200, "colorB": 80, "opacity": 200)") +
        "," + widget1x("LabelBMFont", "fontless", R"("text": "7")");
    RefPtr<KQLayerJson1x> layer = load1x(scene1x(tree));
    ASSERT_TRUE(layer);
    engine::Label* score = layer->getSubLabel("score");
    ASSERT_TRUE(score);
    EXPECT_EQ(score->getLabelType(), engine::Label::Type::BMFont);
    EXPECT_EQ(score->getBMFontFilePath(), "game/json/wardrobe/digits.fnt");
    EXPECT_EQ(score->getString(), "120");
    // A bitmap font label is tinted through the node's colour, whereas the labels of the previous
    // test are checked through their text colour.
    EXPECT_EQ(score->getColor(), engine::Color3B(255, 200, 80));
    EXPECT_EQ(score->getOpacity(), 200);
    // A missing font file does not drop the widget: the label is still made and can be found by
    // name, only as a system font label.
    EXPECT_EQ(layer->getSubLabel("fontless")->getLabelType(), engine::Label::Type::SystemFont);
}

TEST_F(KQLayerJson1xTest, ScrollListAndPageViewsBecomeScrollLayersOfTheirDirection) {
    struct Case {
        const char* classname;
        const char* options;
        bool horizontal;
        bool pageMode;
        bool clip;
    };
    // Direction 1 scrolls vertically; 2, or no direction, scrolls horizontally. Only the page view
    // turns page mode on, and clipping follows "editorClipAble", not the "clipAble" key that
    // panels use.
    const Case cases[] = {
        {"ScrollView", R"("direction": 1, "editorClipAble": true)", false, false, true},
        {"ScrollView", R"("direction": 2)", true, false, false},
        {"ScrollView", "", true, false, false},
        {"ListView", R"("direction": 1)", false, false, false},
        {"PageView", R"("editorClipAble": true)", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.classname) + " " + c.options);
        const std::string items = widget1x("ImageView", "i1", R"("x": 10, "y": 10)") + "," +
                                  widget1x("ImageView", "i2", R"("x": 60, "y": 20)");
        // The separating comma is added only when the case has options of its own, since a
        // trailing comma would make the JSON invalid.
        const std::string options =
            std::string(R"("width": 120, "height": 80, "anchorPointX": 0, "anchorPointY": 0)") +
            (*c.options ? ", " : "") + c.options;
        RefPtr<KQLayerJson1x> layer = load1x(scene1x(widget1x(c.classname, "scroll", options, items)));
        ASSERT_TRUE(layer);
        KQScrollLayer* scroll = layer->getSubScrollLayer("scroll");
        ASSERT_TRUE(scroll);
        EXPECT_EQ(scroll->isHScrollbox(), c.horizontal);
        // The direction is checked twice, by the flag and by the class, because other code may
        // rely on either one.
        EXPECT_EQ(dynamic_cast<KQHScrollLayer*>(scroll) != nullptr, c.horizontal);
        EXPECT_EQ(scroll->isPageMode(), c.pageMode);
        EXPECT_EQ(scroll->isClipAreaEnabled(), c.clip);
        EXPECT_EQ(scroll->getContentSize(), Size(120, 80));
        // The items are the children, built once the view sits in its parent.
        EXPECT_EQ(scroll->getItemCount(), 2);
        // The items hang directly under the scroll layer, with no container node between them.
        EXPECT_EQ(layer->getSubNode("i1")->getParent(), scroll);
    }
}

TEST_F(KQLayerJson1xTest, AVerticalListWhoseFirstItemReachesAboveItsTopMovesItsItemsDown) {
    struct Case {
        const char* direction;
        float firstY;
        float expectedFirstY, expectedSecondY;
    };
    // Items 40 high with their anchor in the middle: the first one's top is at y + 20.
    const Case cases[] = {{"1", 90, 80, 20}, {"1", 70, 70, 30}, {"2", 90, 90, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstY);
        // "ignoreSize" must be false, or the item would have no height: its top would then lie at
        // 90, inside the list, and no shift would occur. The text stops after the "y" key so that
        // each item can append its own value.
        const std::string item = R"("ignoreSize": false, "width": 20, "height": 40, "x": 10, "y": )";
        const std::string items = widget1x("ImageView", "first", item + std::to_string(c.firstY)) + "," +
                                  widget1x("ImageView", "second", item + "30");
        // The list's anchor is (0, 0), so its size adds no offset to the items and the y values of
        // the file are what the shift starts from.
        const std::string options =
            std::string(
                R"("width": 50, "height": 100, "anchorPointX": 0, "anchorPointY": 0, "direction": )") +
            c.direction;
        RefPtr<KQLayerJson1x> layer = load1x(scene1x(widget1x("ListView", "list", options, items)));
        ASSERT_TRUE(layer);
        KQSprite* first = layer->getSubSprite("first");
        KQSprite* second = layer->getSubSprite("second");
        ASSERT_TRUE(first && second);
        EXPECT_FLOAT_EQ(first->getPositionY(), c.expectedFirstY);
        EXPECT_FLOAT_EQ(second->getPositionY(), c.expectedSecondY);
        // The saved position moves along with the real one, so going back to it does not undo the
        // shift.
        EXPECT_FLOAT_EQ(first->getSavedPosition().y, c.expectedFirstY);
    }
}

TEST_F(KQLayerJson1xTest, SkeletonNodesComeFromTheirCustomProperties) {
    // The options after girl() belong to the widget and not to the escaped custom properties,
    // which is why their quotes are plain.
    const std::string tree =
        widget1x(
            "ZDSpineView", "girl",
            girl(R"(, \"Skin\": \"blue\", \"Animation\": \"wave\", \"AniLoop\": true)") +
                R"(, "ignoreSize": false, "width": 40, "height": 80, "anchorPointX": 0.25, "anchorPointY": 0)") +
        "," + widget1x("ZDSpineView", "still", girl());
    RefPtr<KQLayerJson1x> layer = load1x(scene1x(tree));
    ASSERT_TRUE(layer);
    KQSkeletonAnimation* skeleton = layer->getSubSkeleton("girl");
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(skeleton->getPlayingAnimationName(0), "wave");
    EXPECT_TRUE(skeleton->isAnimationLoop(0));
    EXPECT_EQ(skeleton->getSkeleton()->getSkin()->getName(), "blue");
    EXPECT_TRUE(skeleton->isCascadeOpacityEnabled());
    // The touch-able size goes around the anchor point.
    EXPECT_TRUE(skeleton->isCustomizeTouchRectEnabled());
    // The rectangle begins at minus the anchor times the size: -0.25 * 40 = -10 across and 0 * 80
    // = 0 up.
    EXPECT_EQ(skeleton->getCustomizeTouchRect(), engine::Rect(-10, 0, 40, 80));
    // With only the two file names given, the skeleton is still made; it just has no animation on
    // track 0.
    ASSERT_TRUE(layer->getSubSkeleton("still"));
    EXPECT_EQ(layer->getSubSkeleton("still")->getPlayingAnimationName(0), "");
}

TEST_F(KQLayerJson1xTest, WidgetsThatCannotBeMadeAreLeftOutWithTheirSubtreesAndALogLine) {
    struct Case {
        const char* what;
        std::string widget;
        const char* logged;
    };
    // Each bad widget carries this valid child, so the test can tell that the subtree is dropped
    // too and not hung under some other parent.
    const std::string inner = widget1x("ImageView", "inner");
    // The last case disagrees with itself: the widget's classname is ImageView, but its options
    // belong to a Label. Each of the two would load by itself; the mismatch is what gets it left
    // out.
    const Case cases[] = {
        {"unknown class", widget1x("CheckBox", "gone", "", inner), "CheckBox"},
        {"skeleton without an atlas",
         widget1x("ZDSpineView", "gone",
                  R"("customProperty": "{\"JsonFile\": \"game/skeleton/sample_girl.json\"}")", inner),
         "gone"},
        {"skeleton properties that are no JSON",
         widget1x("ZDSpineView", "gone", R"("customProperty": "{JsonFile")", inner), "gone"},
        {"skeleton file missing",
         widget1x("ZDSpineView", "gone",
                  R"("customProperty": "{\"JsonFile\": \"none.json\", \"AtlasFile\": \"none.atlas\"}")",
                  inner),
         "none.json"},
        {"options of another kind",
         R"({"classname": "ImageView", "options": {"classname": "Label", "name": "gone"},
                                        "children": [)" +
             inner + "]}",
         "gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Three of the cases wait for the same word, "gone", so a line left from an earlier case
        // would hide a missing one.
        engine::Log::clearCaptured();
        // The good sibling behind the bad widget shows that loading carries on after a refusal; it
        // is then the layer's only child.
        RefPtr<KQLayerJson1x> layer = load1x(scene1x(c.widget + "," + widget1x("ImageView", "after")));
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->getSubNode("gone"), nullptr);
        EXPECT_EQ(layer->getSubNode("inner"), nullptr);
        EXPECT_TRUE(layer->getSubSprite("after"));
        EXPECT_EQ(layer->getChildrenCount(), 1u);
        EXPECT_TRUE(engine::Log::contains(c.logged));
    }
}

TEST_F(KQLayerJson1xTest, WidgetsNestedTooDeepAreLeftOutWithALogLine) {
    std::string widgets;
    // Wrapping from the inside out, starting at 299, makes p0 the outermost panel and p299 the
    // innermost, so a panel's number is its depth below the root.
    for (int i = 299; i >= 0; --i) widgets = widget1x("Panel", "p" + std::to_string(i), "", widgets);
    RefPtr<KQLayerJson1x> layer = load1x(scene1x(widgets));
    ASSERT_TRUE(layer);
    // Each level holds one panel, so the depth limit can be read from the count: p0 to p127 are
    // kept, and p128 is cut off with what is inside it. The layer is still usable.
    EXPECT_EQ(layer->getSubNodeCount(), 128);
    EXPECT_TRUE(layer->getSubNode("p127"));
    EXPECT_FALSE(layer->getSubNode("p128"));
    EXPECT_TRUE(engine::Log::contains("scene file nests widgets too deep: scene.json"));
}

}  // namespace
