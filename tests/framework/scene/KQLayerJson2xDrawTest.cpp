/*
 * Draws one layout into a frame and reads single pixels back, so a loaded scene is checked by what
 * it shows. Pictures and the nested file are written first, then the layer is loaded, added to the
 * running scene and drawn. The same layer is then animated to check that a picture keyframe
 * changes the drawing and the file the sprite holds.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Color.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson2x.h"
#include "tests/framework/scene/KQLayerJsonFixture.h"
#include "tests/support/HeadlessGLTest.h"

namespace {

using kqtest::animation2x;
using kqtest::node2x;
using kqtest::range2x;
using kqtest::scene2x;
using kqtest::timeline2x;

const engine::Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kBlack(0, 0, 0, 255);

class KQLayerJson2xDrawTest : public kqtest::SceneFileDrawTest {
protected:
    bool near(engine::Color4B actual, engine::Color4B expected) {
        return enginetest::colorNear(actual, expected, 2);
    }
};

TEST_F(KQLayerJson2xDrawTest, ALayoutDrawsItsBackgroundsSpritesAndNestedFilesAndPicturesChangeByKeyframe) {
    picture("red.png", kRed);
    picture("green.png", kGreen);
    writeFile("nested.json",
              scene2x(node2x("SpriteObjectData", "leaf",
                             R"("FileData": {"Path": "green.png"}, "Scale": {"ScaleX": 2, "ScaleY": 2},
                                               "AnchorPoint": {"ScaleX": 0.5, "ScaleY": 0.5})")));
    // A 4 x 4 picture scaled by 4 covers 16 pixels, so the square centred on 48 spans 40 to 56.
    // The nested leaf is scaled by 2 and spans 44 to 52 across and 12 to 20 up, which leaves (48,
    // 32) uncovered.
    engine::RefPtr<KQLayerJson> layer = load(scene2x(
        node2x(
            "PanelObjectData", "back",
            R"("Size": {"X": 32, "Y": 64}, "ComboBoxIndex": 1, "SingleColor": {"R": 0, "G": 0, "B": 255})") +
            "," +
            node2x("SpriteObjectData", "square",
                   R"("ActionTag": 5, "FileData": {"Path": "red.png"}, "Scale": {"ScaleX": 4, "ScaleY": 4},
                      "AnchorPoint": {"ScaleX": 0.5, "ScaleY": 0.5}, "Position": {"X": 48, "Y": 48})") +
            "," +
            node2x("ProjectNodeObjectData", "part",
                   R"("FileData": {"Path": "nested.json"}, "Position": {"X": 48, "Y": 16})"),
        animation2x(20,
                    timeline2x(5, "FileData",
                               R"({"FrameIndex": 0, "TextureFile": {"Type": "Normal", "Path": "red.png"}},
                                  {"FrameIndex": 10, "TextureFile": {"Type": "Normal", "Path": "green.png"}})"),
                    range2x("swap", 0, 10)),
        R"("Size": {"X": 64, "Y": 64})"));
    ASSERT_TRUE(layer);
    runScene()->addChild(layer.get());
    frame();
    EXPECT_TRUE(near(pixelAt(16, 32), kBlue));
    EXPECT_TRUE(near(pixelAt(48, 48), kRed));
    EXPECT_TRUE(near(pixelAt(48, 16), kGreen));
    EXPECT_TRUE(near(pixelAt(48, 32), kBlack));
    EXPECT_TRUE(near(pixelAt(58, 48), kBlack));  // the square spans 40..56

    KQSprite* square = layer->getSubSprite("square");
    layer->playAnimation("swap", false, false, nullptr, nullptr);
    // The range ends on frame 10, the frame of the green.png key.
    advance(10);
    EXPECT_TRUE(near(pixelAt(48, 48), kGreen));
    // The framework sprite took the picture as its own file, so its looks and reloads keep it.
    EXPECT_EQ(square->getSpriteFileName(), engine::FileUtils::instance().fullPathForFilename("green.png"));
    // If the sprite still held red.png as its file, this reload would bring red back.
    square->unloadSpriteTexture();
    square->loadSpriteTexture(false);
    frame();
    EXPECT_TRUE(near(pixelAt(48, 48), kGreen));
}

}  // namespace
