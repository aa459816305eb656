/*
 * Plays a hand-stepped timeline over a layout holding one sprite and one plain node, and checks
 * which picture the sprite shows at each texture key. Pictures come from two sources, a PNG
 * written to the test folder and a sprite frame registered by name, so one name lookup has to
 * cover both. The nodes carry action tags, and each node timeline finds its node by the matching
 * tag.
 */
#include "engine/timeline/TextureFrame.h"

#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/timeline/ActionTimeline.h"
#include "tests/engine/nodes/NodePixelTest.h"
#include "tests/engine/timeline/TimelineFixture.h"

namespace {

using namespace engine;
using namespace timelinetest;

class TextureFrameTest : public enginetest::NodePixelTest {};

TextureFrame* textureKey(int index, const char* name) {
    TextureFrame* frame = key(TextureFrame::create(), index);
    frame->setTextureName(name);
    return frame;
}

TEST_F(TextureFrameTest, ShowsAnImageFileOrASpriteFrameOnASprite) {
    const Color4B red(255, 0, 0, 255);
    ASSERT_TRUE(
        enginetest::writePng(folder() + "/blue.png", 3, 1, std::vector<Color4B>(3, Color4B(0, 0, 255, 255))));
    RefPtr<Texture2D> sheet = makeTexture(2, 2, std::vector<Color4B>(4, red));
    RefPtr<SpriteFrame> redFrame = SpriteFrame::createWithTexture(sheet.get(), Rect(0, 0, 2, 2));
    SpriteFrameCache::getInstance()->addSpriteFrame(redFrame.get(), "red frame");

    RefPtr<Node> layout = Node::create();
    RefPtr<Sprite> sprite = Sprite::create();
    setActionTag(sprite.get(), 1);
    layout->addChild(sprite.get());
    RefPtr<Node> plain = Node::create();
    setActionTag(plain.get(), 2);
    layout->addChild(plain.get());
    // Tag 2 belongs to a plain Node, which has no texture to set, so its key must pass without
    // disturbing the sprite.
    RefPtr<ActionTimeline> timeline = actionTimeline(
        30,
        {nodeTimeline(1, {textureKey(0, "blue.png"), textureKey(10, "red frame"), textureKey(20, "no such")}),
         nodeTimeline(2, {textureKey(0, "blue.png")})});

    // Stepped by hand: no frame loop is needed to play a timeline.
    timeline->startWithTarget(layout.get());
    // Frame 0 is applied by this call itself, as the checks below run before the first step.
    timeline->gotoFrameAndPlay(0, 30, false);
    EXPECT_EQ(sprite->getTexture(), Director::getInstance()->getTextureCache()->addImage("blue.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(3, 1));
    // Ten steps of 1/60 second carry the timeline from frame 0 to the key at frame 10.
    for (int i = 0; i < 10; ++i) timeline->step(1.0f / 60);
    EXPECT_TRUE(sprite->isFrameDisplayed(redFrame.get()));
    Log::clearCaptured();
    for (int i = 0; i < 10; ++i) timeline->step(1.0f / 60);
    EXPECT_TRUE(Log::contains("no such"));
    EXPECT_TRUE(sprite->isFrameDisplayed(redFrame.get())) << "an unknown picture leaves the sprite as it is";
}

}  // namespace
