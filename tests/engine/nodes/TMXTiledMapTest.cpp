/*
 * Builds small TMX maps as text, writes them with a tileset image to a temporary folder, and loads
 * them through the engine. One grid of tiles, kTiles, goes through the various encodings and has
 * to come back the same from each of them. A table of damaged or absurd maps must give null
 * together with a telling log line. The last fixture draws a map and reads pixels, where the
 * tileset's colours reveal wrong cutting, placing or flipping.
 */
#include "engine/nodes/TMXTiledMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/nodes/TMXLayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "tests/engine/nodes/NodePixelTest.h"
#include "tests/support/TempDirectory.h"

namespace enginetest {
namespace {

using engine::Color4B;
using engine::Size;
using engine::TMXLayer;
using engine::TMXTiledMap;
using engine::Vec2;

// Set in the same 32-bit number as the tile id, so it is combined with | and has to be masked off
// before ids are compared.
constexpr uint32_t kFlipV = engine::TMX_TILE_VERTICAL_FLAG;

// Four columns, three rows, top row first. Tile 1 is red; tile 2 is blue over green.
const std::vector<uint32_t> kTiles = {1, 0, 0, 2,  //
                                      0, 2, 0, 0,  //
                                      0, 0, 1, 2 | kFlipV};

const Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kGreen(0, 255, 0, 255), kYellow(255, 255, 0, 255);

/// Tiles of 8 x 8 with a margin of 1 and a spacing of 2, in yellow: wrong cutting shows yellow.
bool writeTilesetImage(const std::string& path) {
    // Rows are listed from the top. The width is 1 + 8 + 2 + 8 + 1 = 20 and the height 1 + 8 + 1 =
    // 10.
    std::vector<Color4B> pixels;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            // Rows 1..8 belong to tiles, rows 0 and 9 to the margin. The first tile has columns
            // 1..8 and the second 11..18; in the second, rows 1..4 are blue and 5..8 green, so it
            // looks different upside down.
            const bool inRow = y >= 1 && y <= 8;
            if (inRow && x >= 1 && x <= 8)
                pixels.push_back(kRed);
            else if (inRow && x >= 11 && x <= 18)
                pixels.push_back(y <= 4 ? kBlue : kGreen);
            else
                pixels.push_back(kYellow);
        }
    }
    return writePng(path, 20, 10, pixels);
}

// The attributes are replaceable because firstgid belongs to the map: an external tileset file
// passes an empty text. The tile id inside a tileset counts from 0, so id 1 with firstgid 1 is
// tile 2 of the map.
std::string tilesetXml(const std::string& attributes = "firstgid=\"1\"") {
    return "<tileset " + attributes +
           " name=\"blocks\" tilewidth=\"8\" tileheight=\"8\" spacing=\"2\" margin=\"1\">"
           "<image source=\"tiles.png\" width=\"20\" height=\"10\"/>"
           "<tile id=\"1\"><properties><property name=\"solid\" type=\"bool\" "
           "value=\"true\"/></properties></tile>"
           "</tileset>";
}

// TMX stores binary tiles as 32-bit numbers, lowest byte first. Shifting makes the result
// independent of the machine: tile 2 becomes 2, 0, 0, 0, and the twelve tiles become 48 bytes.
std::vector<uint8_t> littleEndian(const std::vector<uint32_t>& tiles) {
    std::vector<uint8_t> bytes;
    for (uint32_t gid : tiles)
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(gid >> shift));
    return bytes;
}

std::string csv(const std::vector<uint32_t>& tiles) {
    std::string text = "\n";
    // A comma follows each number but the last, which gets the line break: {1, 0} becomes "1,0"
    // between two line breaks. Flip flags stay in, so a flipped tile is written as one large
    // unsigned number.
    for (size_t i = 0; i < tiles.size(); ++i)
        text += std::to_string(tiles[i]) + (i + 1 < tiles.size() ? "," : "\n");
    return text;
}

std::string mapXml(const std::string& data, const std::string& tileset = tilesetXml(),
                   const std::string& orientation = "orthogonal") {
    // The layer is fixed at 4 x 3, so data holding any other number of tiles makes a broken map.
    // The texts are inserted unescaped and must already be valid XML. The object group adds an
    // element that is not a layer.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.2\" orientation=\"" +
           orientation +
           "\" renderorder=\"right-down\" width=\"4\" height=\"3\" tilewidth=\"8\" tileheight=\"8\">"
           "<properties><property name=\"title\" value=\"Garden\"/></properties>" +
           tileset +
           "<layer name=\"ground\" width=\"4\" height=\"3\">"
           "<properties><property name=\"depth\" type=\"int\" value=\"3\"/></properties>" +
           data +
           "</layer><objectgroup name=\"spots\"><object id=\"1\" x=\"0\" y=\"0\"/></objectgroup></map>";
}

/// A map whose one layer has the given size attributes and data.
std::string sizedLayerXml(const std::string& sizes, const std::string& data,
                          const std::string& tileset = tilesetXml()) {
    // Only the layer's size varies while the map stays 4 x 3, so a refusal can be traced to the
    // layer's attributes.
    return "<map orientation=\"orthogonal\" width=\"4\" height=\"3\" tilewidth=\"8\" tileheight=\"8\">" +
           tileset + "<layer name=\"ground\" " + sizes + ">" + data + "</layer></map>";
}

// The bytes are taken by value because compression replaces them. A name other than zlib or gzip
// is written into the attribute with the bytes left uncompressed, which is how the zstd case is
// made.
std::string base64Data(const std::string& compression, std::vector<uint8_t> bytes) {
    if (compression == "zlib") bytes = compressBytes(bytes, 15);
    // In zlib's window bits, 15 is the largest window with a zlib header, and adding 16 asks for a
    // gzip header instead.
    if (compression == "gzip") bytes = compressBytes(bytes, 15 + 16);
    const std::string attribute = compression.empty() ? "" : " compression=\"" + compression + "\"";
    // The spaces and line breaks around the text are deliberate input: a reader has to skip them
    // before decoding.
    return "<data encoding=\"base64\"" + attribute + ">\n   " + base64Encode(bytes) + "\n  </data>";
}

std::string tileElements(const std::vector<uint32_t>& tiles) {
    std::string text = "<data>";
    for (uint32_t gid : tiles) text += "<tile gid=\"" + std::to_string(gid) + "\"/>";
    return text + "</data>";
}

// Fixture for tests that need files but no drawing. It points the file search at a temporary
// folder that already holds the tileset image.
class TMXFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Makes the temporary folder the only search path, so bare names such as map.tmx resolve
        // there. The setting is global, and TearDown clears it.
        engine::FileUtils::instance().setSearchPaths({folder.path()});
        engine::Log::clearCaptured();
        ASSERT_TRUE(writeTilesetImage(folder.path() + "tiles.png"));
    }
    void TearDown() override {
        // The director goes first, so that what it lets go of is gone before the pool is drained
        // and releases the maps made by create().
        engine::Director::destroyInstance();
        engine::AutoreleasePool::instance().drain();
        engine::FileUtils::instance().setSearchPaths({});
    }
    void write(const std::string& name, const std::string& text) {
        // A failed ASSERT leaves only this helper; the test is marked as failed but carries on
        // with the file missing.
        ASSERT_TRUE(writeTextFile(folder.path() + name, text));
    }

    // A member, so it outlives TearDown and the folder is still there while the engine is shut
    // down.
    TempDirectory folder{"fs-tmx"};
};

struct EncodingCase {
    const char* name;
    std::string xml;
};

class TMXEncodingTest : public TMXFilesTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(TMXEncodingTest, EveryEncodingReadsTheSameTiles) {
    // Written for each case, though only ExternalTileset refers to it. It has no firstgid, since
    // the map supplies that.
    write("blocks.tsx", "<?xml version=\"1.0\"?>" + tilesetXml(""));
    write("map.tmx", GetParam().xml);
    TMXTiledMap* map = TMXTiledMap::create("map.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), Size(4, 3));
    EXPECT_EQ(map->getTileSize(), Size(8, 8));
    // 4 x 8 wide and 3 x 8 high, in pixels.
    EXPECT_EQ(map->getContentSize(), Size(32, 24));
    EXPECT_EQ(map->getLayer("missing"), nullptr);
    TMXLayer* layer = map->getLayer("ground");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLayerSize(), Size(4, 3));

    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Starts at a value that is not a flip flag, so a getter that leaves it untouched for
            // unflipped tiles fails the check below.
            uint32_t flags = 1;
            // Row by row from the top: cell (3, 2) is index 2 * 4 + 3 = 11, the flipped tile.
            const uint32_t expected = kTiles[static_cast<size_t>(y * 4 + x)];
            // The id comes back without flags and the flags apart from it, so each side is
            // compared with its own part of the stored number.
            EXPECT_EQ(layer->getTileGIDAt(Vec2(x, y), &flags), expected & engine::TMX_TILE_FLIPPED_MASK)
                << x << "," << y;
            EXPECT_EQ(flags, expected & engine::TMX_TILE_FLIPPED_ALL) << x << "," << y;
        }
    }
    // One column past the right edge, then one row above the top: cells outside the grid read as
    // empty.
    EXPECT_EQ(layer->getTileGIDAt(Vec2(4, 0)), 0u);
    EXPECT_EQ(layer->getTileGIDAt(Vec2(0, -1)), 0u);

    EXPECT_EQ(map->getProperty("title").asString(), "Garden");
    EXPECT_EQ(layer->getProperty("depth").asInt(), 3);
    EXPECT_TRUE(layer->getProperty("missing").isNull());
    // Flags must be dropped before the lookup, so a flipped tile finds the properties of the plain
    // one. Tile 1 declares none and gives null.
    ASSERT_NE(map->getPropertiesForGID(2 | kFlipV), nullptr);
    EXPECT_TRUE(map->getPropertiesForGID(2)->at("solid").asBool());
    EXPECT_EQ(map->getPropertiesForGID(1), nullptr);
}

// All rows carry the same kTiles. GoogleTest accepts only letters, digits and underscores in
// generated test names, so the names are written without spaces.
INSTANTIATE_TEST_SUITE_P(
    TMX, TMXEncodingTest,
    ::testing::Values(EncodingCase{"Csv", mapXml("<data encoding=\"csv\">" + csv(kTiles) + "</data>")},
                      EncodingCase{"Base64", mapXml(base64Data("", littleEndian(kTiles)))},
                      EncodingCase{"Base64Zlib", mapXml(base64Data("zlib", littleEndian(kTiles)))},
                      EncodingCase{"Base64Gzip", mapXml(base64Data("gzip", littleEndian(kTiles)))},
                      EncodingCase{"TileElements", mapXml(tileElements(kTiles))},
                      EncodingCase{"ExternalTileset",
                                   mapXml("<data encoding=\"csv\">" + csv(kTiles) + "</data>",
                                          "<tileset firstgid=\"1\" source=\"blocks.tsx\"/>")}),
    [](const ::testing::TestParamInfo<EncodingCase>& param) { return std::string(param.param.name); });

struct BrokenCase {
    const char* name;
    std::string xml;  // empty: no file at all
    // A fragment that has to occur in the log, enough to tell the intended reason from a different
    // failure.
    const char* logged;
};

class TMXBrokenFileTest : public TMXFilesTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(TMXBrokenFileTest, GivesNullWithALogLine) {
    // An empty text means that no file is written, so create() meets a missing file and not an
    // empty one.
    if (!GetParam().xml.empty()) write("broken.tmx", GetParam().xml);
    EXPECT_EQ(TMXTiledMap::create("broken.tmx"), nullptr);
    EXPECT_TRUE(engine::Log::contains(GetParam().logged));
}

// Eleven tiles for twelve cells. Objects in one file are initialised in order of definition, so
// this has to stay below kTiles.
std::vector<uint32_t> fewerTiles(kTiles.begin(), kTiles.end() - 1);
std::vector<uint8_t> corruptZlib() {
    std::vector<uint8_t> bytes = compressBytes(littleEndian(kTiles), 15);
    // Half of the stream keeps a valid beginning but ends too soon, so inflating starts well and
    // then fails.
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// Several sizes are chosen to get past a simple count. -4 x -3 is 12, exactly the number of tiles
// supplied, so signs need a check of their own. 65536 x 65536 is 2^32 cells, far more than the one
// tile given. Infinite and 1e30 sizes have to be refused before they are converted to integers,
// where the result would be undefined.
INSTANTIATE_TEST_SUITE_P(
    TMX, TMXBrokenFileTest,
    ::testing::Values(
        BrokenCase{"Missing", "", "broken.tmx"}, BrokenCase{"NotXml", "<map width=", "not well-formed"},
        BrokenCase{"NoMap", "<tileset/>", "has no <map>"},
        BrokenCase{"ShortCsv", mapXml("<data encoding=\"csv\">" + csv(fewerTiles) + "</data>"),
                   "wrong tile count"},
        BrokenCase{"CsvGarbage", mapXml("<data encoding=\"csv\">1,2,x</data>"), "unreadable tiles"},
        BrokenCase{"BadBase64", mapXml("<data encoding=\"base64\">@@@@</data>"), "not base64"},
        BrokenCase{"CorruptZlib",
                   mapXml("<data encoding=\"base64\" compression=\"zlib\">" + base64Encode(corruptZlib()) +
                          "</data>"),
                   "cannot be inflated"},
        BrokenCase{"UnknownCompression", mapXml(base64Data("zstd", littleEndian(kTiles))), "zstd"},
        BrokenCase{
            "MissingImage",
            mapXml("<data encoding=\"csv\">" + csv(kTiles) + "</data>",
                   "<tileset firstgid=\"1\" tilewidth=\"8\" tileheight=\"8\"><image source=\"gone.png\"/>"
                   "</tileset>"),
            "gone.png"},
        BrokenCase{"MissingTilesetFile",
                   mapXml("<data encoding=\"csv\">" + csv(kTiles) + "</data>",
                          "<tileset firstgid=\"1\" source=\"gone.tsx\"/>"),
                   "gone.tsx"},
        BrokenCase{"Isometric",
                   mapXml("<data encoding=\"csv\">" + csv(kTiles) + "</data>", tilesetXml(), "isometric"),
                   "not an orthogonal map"},
        BrokenCase{"Infinite", mapXml("<data encoding=\"csv\"><chunk x=\"0\" y=\"0\"/></data>"), "infinite"},
        // 2^32 x 2^32 cells wrap to 0 in 64 bits: the empty tile list must not pass for them.
        BrokenCase{
            "CellCountWrapsToZero",
            sizedLayerXml("width=\"4294967296\" height=\"4294967296\"", "<data encoding=\"csv\"></data>"),
            "unusable layer size"},
        BrokenCase{
            "NegativeLayerSize",
            sizedLayerXml("width=\"-4\" height=\"-3\"", "<data encoding=\"csv\">" + csv(kTiles) + "</data>"),
            "unusable layer size"},
        BrokenCase{"HugeLayerSize",
                   sizedLayerXml("width=\"1e30\" height=\"1\"", "<data encoding=\"csv\">1</data>"),
                   "unusable layer size"},
        BrokenCase{"InfiniteLayerSize",
                   sizedLayerXml("width=\"inf\" height=\"1\"", "<data encoding=\"csv\">1</data>"),
                   "unusable layer size"},
        BrokenCase{"TooManyCells",
                   sizedLayerXml("width=\"65536\" height=\"65536\"", "<data encoding=\"csv\">1</data>"),
                   "unusable layer size"},
        // A row of 2.5 cells would let a tile read index past the list.
        BrokenCase{"FractionalLayerSize",
                   sizedLayerXml("width=\"2.5\" height=\"2\"", "<data encoding=\"csv\">1,1,1,1</data>"),
                   "unusable layer size"},
        BrokenCase{"HugeMapSize", "<map width=\"1e30\" height=\"3\" tilewidth=\"8\" tileheight=\"8\"></map>",
                   "no usable map or tile size"},
        BrokenCase{"NegativeSpacing",
                   mapXml("<data encoding=\"csv\">" + csv(kTiles) + "</data>",
                          "<tileset firstgid=\"1\" tilewidth=\"8\" tileheight=\"8\" spacing=\"-8\">"
                          "<image source=\"tiles.png\"/></tileset>"),
                   "negative or huge spacing"},
        BrokenCase{"InfiniteTileSize",
                   mapXml("<data encoding=\"csv\">" + csv(kTiles) + "</data>",
                          "<tileset firstgid=\"1\" tilewidth=\"inf\" tileheight=\"8\">"
                          "<image source=\"tiles.png\"/></tileset>"),
                   "no usable tile size"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) { return std::string(param.param.name); });

// An opacity that is not a number falls back to fully opaque and does not reject the map. The
// second half hands a layer to TMXLayer directly.
TEST_F(TMXFilesTest, UnreadableOpacityIsOpaqueAndHandMadeLayersAreCheckedToo) {
    write("map.tmx", sizedLayerXml("width=\"4\" height=\"3\" opacity=\"nan\"",
                                   "<data encoding=\"csv\">" + csv(kTiles) + "</data>"));
    TMXTiledMap* map = TMXTiledMap::create("map.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getLayer("ground")->getOpacity(), 255);

    engine::TMXMapInfo info;
    ASSERT_TRUE(info.initWithTMXFile("map.tmx"));
    // A copy of the parsed layer, so the changes below leave info itself intact.
    engine::TMXLayerInfo layer = info.getLayers().front();
    // Set after parsing, so the parser's own size check cannot catch it. 2^32 is exact as a float,
    // and 2^32 x 2^32 wraps to 0 in 64 bits, matching the empty tile list.
    layer.layerSize = Size(4294967296.0f, 4294967296.0f);
    layer.tiles.clear();
    EXPECT_EQ(TMXLayer::create(layer, info), nullptr);
    // The wording differs from the parser's "unusable layer size", so this line can only stem from
    // the check in TMXLayer.
    EXPECT_TRUE(engine::Log::contains("unusable size"));
}

// Brings its own folder through folder(), so the files are written by hand here and not by
// TMXFilesTest.
class TMXPixelTest : public NodePixelTest {};

TEST_F(TMXPixelTest, TilesAreDrawnInTheirCellsFromTheRightPartOfTheImage) {
    ASSERT_TRUE(writeTilesetImage(folder() + "tiles.png"));
    ASSERT_TRUE(writeTextFile(folder() + "map.tmx", mapXml(base64Data("zlib", littleEndian(kTiles)))));
    TMXTiledMap* map = TMXTiledMap::create("map.tmx");
    ASSERT_NE(map, nullptr);
    // The map stands at the origin with y upwards, so map row r fills frame rows (2 - r) * 8 up to
    // 7 more: row 1 is 8..15 and row 2 is 0..7.
    drawFrame(map);

    // Row 0 of the map is the top row: frame rows 16 to 23.
    EXPECT_TRUE(colorNear(pixelAt(0, 16), kRed));
    EXPECT_TRUE(colorNear(pixelAt(7, 23), kRed));
    EXPECT_TRUE(colorNear(pixelAt(8, 20), Color4B(0, 0, 0, 255)));
    // Cell (3, 0) covers x 24..31 and y 16..23. Its blue half is on top at 20..23 and its green
    // half at 16..19, so the samples at 20 and 19 sit right on the border.
    EXPECT_TRUE(colorNear(pixelAt(28, 23), kBlue));
    EXPECT_TRUE(colorNear(pixelAt(28, 20), kBlue));
    EXPECT_TRUE(colorNear(pixelAt(28, 19), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(31, 16), kGreen));
    // Cell (1, 1), lowest row of its blue half, which is 12..15.
    EXPECT_TRUE(colorNear(pixelAt(12, 12), kBlue));
    EXPECT_TRUE(colorNear(pixelAt(20, 4), kRed));
    // Flipped vertically: green on top.
    EXPECT_TRUE(colorNear(pixelAt(28, 7), kGreen));
    // In the bottom row of the map the halves have changed places: green at 4..7 and blue at 0..3.
    EXPECT_TRUE(colorNear(pixelAt(28, 0), kBlue));
    EXPECT_TRUE(colorNear(pixelAt(40, 4), Color4B(0, 0, 0, 255)));
    // The outermost drawn pixels must be 31 and 23, which is 4 * 8 - 1 and 3 * 8 - 1, so no tile
    // spills over the map's edge.
    const InkBounds ink = inkBounds();
    EXPECT_EQ(ink.maxX, 31);
    EXPECT_EQ(ink.maxY, 23);

    TMXLayer* layer = map->getLayer("ground");
    // Changes the map after it has been drawn once, so tiles prepared for the first frame have to
    // be updated. Cell (1, 0) was empty and now turns red at x 8..15.
    layer->setTileGID(1, Vec2(1, 0));
    layer->removeTileAt(Vec2(0, 0));
    // The changes can be seen only in a new frame; the pixels read so far belong to the first one.
    drawFrame(map);
    EXPECT_TRUE(colorNear(pixelAt(12, 20), kRed));
    EXPECT_TRUE(colorNear(pixelAt(4, 20), Color4B(0, 0, 0, 255)));
}

}  // namespace
}  // namespace enginetest
