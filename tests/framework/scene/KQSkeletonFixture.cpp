/*
 * Supplies the doll used by the skeleton tests, together with small images, textures and a log
 * counter. The skeleton and its atlas are kept as text, and writeDoll puts both on disk beside a
 * page picture painted to match the atlas, so names, rectangles and colours have to agree across
 * the three. The image helpers build on one another, from solidImage through quarteredImage.
 * Failures are reported by EXPECT, so a helper still returns its result after one.
 */
#include "tests/framework/scene/KQSkeletonFixture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Log.h"
#include "tests/support/FramePixels.h"

namespace kqtest {

const char* const kDollJson = R"({
  "bones": [
    { "name": "root" },
    { "name": "hip", "parent": "root", "y": 20 },
    { "name": "arm", "parent": "hip", "x": 10, "rotation": 90, "length": 10 },
    { "name": "hand", "parent": "arm", "x": 10 }
  ],
  "slots": [
    { "name": "skirt", "bone": "hip", "attachment": "skirt" },
    { "name": "body", "bone": "hip", "attachment": "body" },
    { "name": "hat", "bone": "hip", "attachment": "hat" },
    { "name": "arm", "bone": "arm", "attachment": "arm" },
    { "name": "hand", "bone": "hand" }
  ],
  "skins": {
    "default": {
      "skirt": { "skirt": { "type": "mesh", "width": 8, "height": 8, "hull": 4,
                            "uvs": [ 0, 1, 0, 0, 1, 0, 1, 1 ],
                            "vertices": [ -4, -8, -4, 0, 4, 0, 4, -8 ],
                            "triangles": [ 0, 1, 2, 2, 3, 0 ] } },
      "body": { "body": { "width": 8, "height": 8 } },
      "arm": { "arm": { "path": "turned", "x": 4, "width": 4, "height": 8 } },
      "hand": { "glove": { "path": "hat_a", "x": 2, "rotation": 90, "width": 4, "height": 4 } }
    },
    "a": { "hat": { "hat": { "path": "hat_a", "y": 8, "width": 8, "height": 8 } } },
    "b": { "hat": { "hat": { "path": "hat_b", "y": 8, "width": 8, "height": 8 } } }
  },
  "events": { "step": { "int": 1, "float": 0.5, "string": "left" } },
  "animations": {
    "walk": {
      "bones": { "hip": { "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 1, "x": 10, "y": 0 } ] } },
      "events": [ { "time": 0.25, "name": "step" }, { "time": 0.75, "name": "step", "string": "right" } ]
    },
    "jump": {
      "bones": { "hip": { "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 0.5, "x": 0, "y": 10 } ] } }
    },
    "wave": {
      "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": 90 } ] } }
    },
    "hide": {
      "slots": {
        "hat": { "attachment": [ { "time": 0, "name": null } ] },
        "body": { "color": [ { "time": 0, "color": "ffffffff" }, { "time": 0.5, "color": "ffffff00" } ] }
      }
    }
  }
})";

// The rectangles must match the fill calls in writeDoll. "turned" is listed as 4 x 8 but is stored
// rotated, so it covers 8 x 4 pixels of the page.
const char* const kDollAtlas = R"(
doll.png
size: 32, 16
format: RGBA8888
filter: Linear,Linear
repeat: none
body
  rotate: false
  xy: 0, 0
  size: 8, 8
  orig: 8, 8
  offset: 0, 0
  index: -1
hat_a
  rotate: false
  xy: 8, 0
  size: 8, 8
  orig: 8, 8
  offset: 0, 0
  index: -1
hat_b
  rotate: false
  xy: 16, 0
  size: 8, 8
  orig: 8, 8
  offset: 0, 0
  index: -1
turned
  rotate: true
  xy: 24, 0
  size: 4, 8
  orig: 4, 8
  offset: 0, 0
  index: -1
skirt
  rotate: false
  xy: 0, 8
  size: 8, 8
  orig: 8, 8
  offset: 0, 0
  index: -1
)";

namespace {

// Binary mode keeps the line ends as they are in the literal on every platform. A file that cannot
// be opened fails the test with its path.
void writeText(const std::string& path, const char* text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    EXPECT_TRUE(out.good()) << path;
}

// Pixels lie row by row from the top, and the rectangle must fit the page, as the index is not
// checked. On a page 32 wide, the 8 x 4 block at (24, 0) covers indexes 24 to 31 in its first row
// and 120 to 127 in its last.
void fill(std::vector<engine::Color4B>& pixels, int pageWidth, int x, int y, int width, int height,
          engine::Color4B color) {
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            pixels[static_cast<size_t>(row * pageWidth + column)] = color;
}

}  // namespace

// The picture is named "doll.png" whatever the name, because the atlas text refers to it so. Two
// dolls in one folder share it, and the second call writes the same pixels again.
DollFiles writeDoll(const std::string& folder, const std::string& name) {
    DollFiles files{folder + name, folder + name + ".json", folder + name + ".atlas", folder + "doll.png"};
    writeText(files.json, kDollJson);
    writeText(files.atlas, kDollAtlas);
    constexpr int kWidth = 32, kHeight = 16;
    // Starts fully transparent, so the parts of the page outside the five regions stay empty.
    std::vector<engine::Color4B> pixels(kWidth * kHeight, engine::Color4B(0, 0, 0, 0));
    fill(pixels, kWidth, 0, 0, 8, 8, engine::Color4B::RED);
    fill(pixels, kWidth, 8, 0, 8, 8, engine::Color4B::GREEN);
    fill(pixels, kWidth, 16, 0, 8, 8, engine::Color4B::BLUE);
    fill(pixels, kWidth, 24, 0, 8, 4, engine::Color4B(255, 0, 255, 255));
    fill(pixels, kWidth, 0, 8, 8, 8, engine::Color4B(255, 255, 0, 255));
    EXPECT_TRUE(enginetest::writeTestPng(files.png, kWidth, kHeight, pixels));
    return files;
}

engine::RefPtr<engine::Image> solidImage(int width, int height, engine::Color4B color) {
    return quarteredImage(width, height, {color, color, color, color});
}

// The list needs four colours. Halves are rounded down, so an odd size gives the extra row or
// column to the bottom or right: at width 5, columns 0 and 1 are left and 2 to 4 are right.
engine::RefPtr<engine::Image> quarteredImage(int width, int height,
                                             const std::vector<engine::Color4B>& quarters) {
    std::vector<uint8_t> bytes;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            // Row and column pick the index as 0 or 2 plus 0 or 1, so the bottom right quarter is
            // 2 + 1 = 3.
            const engine::Color4B c = quarters[(row < height / 2 ? 0 : 2) + (column < width / 2 ? 0 : 1)];
            bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
        }
    engine::RefPtr<engine::Image> image(new engine::Image());
    // The RefPtr holds its own reference by now, so the one from new is given back; without this
    // the image would never be freed.
    image->release();
    EXPECT_TRUE(image->initWithRawData(bytes.data(), bytes.size(), width, height));
    return image;
}

// The priority has to be Debug too, so the same text logged at another level is not counted. The
// count covers the lines captured since they were last cleared.
int countKQLogLines(const std::string& text) {
    int count = 0;
    for (const engine::LogLine& line : engine::Log::captured())
        if (line.tag == "KQUtils" && line.priority == engine::LogPriority::Debug && line.text == text)
            ++count;
    return count;
}

// Ownership is handled as in quarteredImage: the caller's RefPtr ends up with the only reference
// made here.
engine::RefPtr<engine::Texture2D> textureOf(const engine::Image& image) {
    engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
    texture->release();
    EXPECT_TRUE(texture->initWithImage(&image));
    return texture;
}

}  // namespace kqtest
