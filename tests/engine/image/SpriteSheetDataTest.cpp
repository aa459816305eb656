/*
 * Checks that SpriteSheetData::initWithDictionary reads sheet formats 0 to 3 into one common list
 * of frame records. Each format gets a small dictionary with its own key names, and the tests
 * compare rectangle, offset, rotation, original size and texture path. Broken frames are dropped
 * one by one, while a dictionary that is no sheet is refused as a whole. The last test starts from
 * XML text and so also covers the path through the property-list parser.
 */
#include "engine/image/SpriteSheetData.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

Value str(const char* text) {
    return Value(text);
}

// Builds the two-part layout that formats 1 to 3 use here; the format 0 test makes its own map
// because it must have no metadata.
ValueMap sheet(ValueMap frames, ValueMap metadata) {
    return ValueMap{{"frames", Value(std::move(frames))}, {"metadata", Value(std::move(metadata))}};
}

// Returns a pointer into data.frames, valid only while that vector is alive and unchanged, or null
// if no frame has the name.
const SpriteFrameRecord* frameNamed(const SpriteSheetData& data, const std::string& name) {
    for (const SpriteFrameRecord& frame : data.frames)
        if (frame.name == name) return &frame;
    return nullptr;
}

TEST(SpriteSheetDataTest, ReadsFormatTwoWithRotationAndSkipsBrokenFrames) {
    // Of these six entries three must survive: hat, bag and trimless. The others have an
    // incomplete rectangle, a malformed offset, or a string where a dictionary belongs.
    const ValueMap frames{
        {"hat.png", Value(ValueMap{{"frame", str("{{2,4},{30,40}}")},
                                   {"offset", str("{1,-2}")},
                                   {"rotated", Value(true)},
                                   {"sourceColorRect", str("{{0,0},{30,40}}")},
                                   {"sourceSize", str("{32,44}")}})},
        {"bag.png", Value(ValueMap{{"frame", str("{{40,4},{10,12}}")},
                                   {"offset", str("{0,0}")},
                                   {"rotated", Value(false)},
                                   {"sourceSize", str("{10,12}")}})},
        {"trimless.png", Value(ValueMap{{"frame", str("{{60,4},{8,8}}")}})},
        {"short rect.png", Value(ValueMap{{"frame", str("{{1,2}}")}, {"sourceSize", str("{4,4}")}})},
        {"bad offset.png", Value(ValueMap{{"frame", str("{{1,2},{3,4}}")}, {"offset", str("{1;2}")}})},
        {"not a dict.png", str("{{1,2},{3,4}}")},
    };
    SpriteSheetData data;
    Log::clearCaptured();
    // Succeeds despite the three broken entries, since a bad frame costs only itself.
    ASSERT_TRUE(data.initWithDictionary(
        sheet(frames, ValueMap{{"format", Value(2)}, {"textureFileName", str("clothes.png")}}),
        "sheets/clothes.plist"));
    // Skipped frames are named in the log, so the faulty entry can be found in a large sheet.
    EXPECT_TRUE(Log::contains("short rect.png"));
    EXPECT_TRUE(Log::contains("not a dict.png"));
    EXPECT_EQ(data.format, 2);
    EXPECT_EQ(data.textureFileName, "clothes.png");
    // The texture name is resolved against the list's directory, "sheets/".
    EXPECT_EQ(data.texturePath, "sheets/clothes.png");
    ASSERT_EQ(data.frames.size(), 3u);
    EXPECT_EQ(data.frames[0].name, "bag.png") << "frames come sorted by name";

    const SpriteFrameRecord* hat = frameNamed(data, "hat.png");
    ASSERT_NE(hat, nullptr);
    // Width and height stay as the list writes them, even though the frame is rotated; they are
    // not swapped while reading.
    EXPECT_EQ(hat->rect, Rect(2, 4, 30, 40));
    EXPECT_TRUE(hat->rotated);
    EXPECT_EQ(hat->offset, Vec2(1, -2));
    // Comes from sourceSize, the untrimmed 32 x 44, and not from the 30 x 40 rectangle.
    EXPECT_EQ(hat->originalSize, Size(32, 44));
    EXPECT_FALSE(frameNamed(data, "bag.png")->rotated);

    const SpriteFrameRecord* trimless = frameNamed(data, "trimless.png");
    ASSERT_NE(trimless, nullptr);
    // The size falls back to that of the frame rectangle, 8 x 8, and the offset to zero.
    EXPECT_EQ(trimless->originalSize, Size(8, 8)) << "without sourceSize the frame is untrimmed";
    EXPECT_EQ(trimless->offset, Vec2::ZERO);
}

TEST(SpriteSheetDataTest, ReadsFormatThreeWithAliases) {
    // Format 3 uses its own key names. The second entry is valid in format 2 but has only the
    // older "frame" key.
    const ValueMap frames{
        {"shoe.png", Value(ValueMap{{"textureRect", str("{{5,6},{20,30}}")},
                                    {"textureRotated", Value(true)},
                                    {"spriteOffset", str("{-1,1}")},
                                    {"spriteSourceSize", str("{24,34}")},
                                    {"spriteSize", str("{20,30}")},
                                    {"spriteTrimmed", Value(true)},
                                    {"aliases", Value(ValueVector{str("boot.png"), str("")})}})},
        {"old key.png", Value(ValueMap{{"frame", str("{{5,6},{20,30}}")}})},
    };
    SpriteSheetData data;
    ASSERT_TRUE(data.initWithDictionary(sheet(frames, ValueMap{{"format", Value(3)},
                                                               {"realTextureFileName", str("shoes-hd.png")},
                                                               {"textureFileName", str("shoes.png")}}),
                                        "/res/shoes.plist"));
    // When both names are present, realTextureFileName wins over textureFileName.
    EXPECT_EQ(data.textureFileName, "shoes-hd.png");
    EXPECT_EQ(data.texturePath, "/res/shoes-hd.png");
    ASSERT_EQ(data.frames.size(), 1u) << "format 3 frames need a textureRect";
    const SpriteFrameRecord& shoe = data.frames[0];
    EXPECT_EQ(shoe.rect, Rect(5, 6, 20, 30));
    EXPECT_TRUE(shoe.rotated);
    EXPECT_EQ(shoe.offset, Vec2(-1, 1));
    // Taken from spriteSourceSize; spriteSize holds the trimmed 20 x 30 and would be wrong here.
    EXPECT_EQ(shoe.originalSize, Size(24, 34));
    // The empty string in the alias list is dropped, because it could not name a frame.
    EXPECT_EQ(shoe.aliases, std::vector<std::string>{"boot.png"});
}

TEST(SpriteSheetDataTest, ReadsFormatsZeroAndOne) {
    // Format 0 stores plain numbers under separate keys instead of brace strings, and integers and
    // reals may be mixed.
    SpriteSheetData zero;
    ASSERT_TRUE(zero.initWithDictionary(
        ValueMap{{"frames", Value(ValueMap{{"dot.png", Value(ValueMap{{"x", Value(1)},
                                                                      {"y", Value(2.5f)},
                                                                      {"width", Value(3)},
                                                                      {"height", Value(4)},
                                                                      {"offsetX", Value(0.5f)},
                                                                      {"offsetY", Value(-1)},
                                                                      {"originalWidth", Value(-6)},
                                                                      {"originalHeight", Value(8)}})}})}}));
    EXPECT_EQ(zero.format, 0) << "a sheet without metadata is format 0";
    ASSERT_EQ(zero.frames.size(), 1u);
    EXPECT_EQ(zero.frames[0].rect, Rect(1, 2.5f, 3, 4));
    EXPECT_EQ(zero.frames[0].offset, Vec2(0.5f, -1));
    // The list says -6 for the width; the sign is dropped, so the record holds 6.
    EXPECT_EQ(zero.frames[0].originalSize, Size(6, 8));
    // No texture name and no list path were given, so the path stays empty and nothing is made up.
    EXPECT_EQ(zero.texturePath, "");

    SpriteSheetData one;
    ASSERT_TRUE(
        one.initWithDictionary(sheet(ValueMap{{"dot.png", Value(ValueMap{{"frame", str("{{1,2},{3,4}}")},
                                                                         {"offset", str("{1,1}")},
                                                                         {"rotated", Value(true)},
                                                                         {"sourceSize", str("{5,6}")}})}},
                                     ValueMap{{"format", Value(1)}}),
                               "dots.plist"));
    ASSERT_EQ(one.frames.size(), 1u);
    // The dictionary does set "rotated" to true, so this shows that the key is ignored for format
    // 1.
    EXPECT_FALSE(one.frames[0].rotated) << "format 1 has no rotation";
    EXPECT_EQ(one.frames[0].originalSize, Size(5, 6));
    // Without a textureFileName the extension of "dots.plist" is exchanged for ".png".
    EXPECT_EQ(one.texturePath, "dots.png") << "the texture defaults to the list's name";
}

TEST(SpriteSheetDataTest, RefusesDictionariesThatAreNoSheet) {
    // The same object goes through all three refusals, so the final check also shows that none of
    // them left frames behind.
    SpriteSheetData data;
    EXPECT_FALSE(data.initWithDictionary(ValueMap{}));
    // Here "frames" exists but is a string, so the type has to be checked as well as the key.
    EXPECT_FALSE(data.initWithDictionary(ValueMap{{"frames", str("nothing")}}));
    // Format 4 lies just above the highest format read in these tests.
    EXPECT_FALSE(data.initWithDictionary(sheet(ValueMap{}, ValueMap{{"format", Value(4)}})));
    EXPECT_TRUE(data.frames.empty());
}

TEST(SpriteSheetDataTest, ReadsAPropertyListDocument) {
    // A raw string keeps the quotes of the XML readable without escapes.
    const std::string plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>cap.png</key><dict>
      <key>frame</key><string>{{64,0},{16,24}}</string>
      <key>offset</key><string>{0,1}</string>
      <key>rotated</key><true/>
      <key>sourceColorRect</key><string>{{1,0},{16,24}}</string>
      <key>sourceSize</key><string>{18,26}</string>
    </dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>caps.png</string>
  </dict>
</dict></plist>)";
    SpriteSheetData data;
    // Numbers and booleans now come from the parser, so this shows that its value types suit the
    // sheet reader.
    ASSERT_TRUE(data.initWithDictionary(FileUtils::instance().getValueMapFromData(plist.data(), plist.size()),
                                        "caps.plist"));
    ASSERT_EQ(data.frames.size(), 1u);
    EXPECT_EQ(data.frames[0].rect, Rect(64, 0, 16, 24));
    EXPECT_TRUE(data.frames[0].rotated);
    EXPECT_EQ(data.frames[0].originalSize, Size(18, 26));
    EXPECT_EQ(data.texturePath, "caps.png");
}

}  // namespace
}  // namespace engine
