/*
 * Makes test files from pixel lists, text and bytes, draws nodes into a headless frame and
 * measures what they left there. The fixture puts its temporary folder on the search paths, so a
 * file written under that folder can be loaded by its bare name. A test calls drawFrame first and
 * inkBounds afterwards, because inkBounds reads whatever the view holds at that moment.
 */
#include "tests/engine/nodes/NodePixelTest.h"

#include <zlib.h>

#include <algorithm>

#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace enginetest {

bool writePng(const std::string& path, int width, int height,
              const std::vector<engine::Color4B>& pixelsTopFirst) {
    std::vector<uint8_t> bytes;
    for (engine::Color4B c : pixelsTopFirst) bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
    engine::RefPtr<engine::Image> image(new engine::Image());
    // Gives up the reference that came with new, so the RefPtr alone owns the image and frees it
    // on return.
    image->release();
    return image->initWithRawData(bytes.data(), bytes.size(), width, height) &&
           image->saveToFile(path, false);
}

bool writeTextFile(const std::string& path, const std::string& text) {
    return engine::FileUtils::instance().writeStringToFile(text, path);
}

std::vector<uint8_t> compressBytes(const std::vector<uint8_t>& bytes, int windowBits) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // A single deflate call with Z_FINISH ends the stream only if the whole result fits, so the
    // buffer starts at zlib's upper bound plus some slack and is cut to total_out afterwards.
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return done ? out : std::vector<uint8_t>();
}

std::string base64Encode(const std::vector<uint8_t>& bytes) {
    static const char* const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        // Missing bytes count as zero bits and their characters become '='. The single byte 0x4D
        // gives group 0x4D0000, whose top sextets are 19 and 16, so the text is "TQ==".
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (left > 1 ? uint32_t{bytes[i + 1]} << 8 : 0u) |
                               (left > 2 ? uint32_t{bytes[i + 2]} : 0u);
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += left > 1 ? alphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? alphabet[group & 63] : '=';
    }
    return text;
}

void NodePixelTest::SetUp() {
    HeadlessGLTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // checked again here.
    if (IsSkipped() || HasFatalFailure()) return;
    engine::FileUtils::instance().setSearchPaths({_folder.path()});
    engine::Log::clearCaptured();
}

void NodePixelTest::TearDown() {
    engine::Director::destroyInstance();
    engine::FileUtils::instance().setSearchPaths({});
    HeadlessGLTest::TearDown();
}

void NodePixelTest::drawFrame(engine::Node* node) {
    clearFrame(engine::Color4B(0, 0, 0, 255));
    node->visit(&renderer(), engine::Mat4::IDENTITY, 0);
    renderer().render();
}

InkBounds NodePixelTest::inkBounds() {
    const std::vector<uint8_t> pixels = view().readPixels(0, 0, kSize, kSize);
    // The box starts inside out, so the first inked pixel sets all four sides. If maxX is still -1
    // after the loop, no pixel was inked.
    InkBounds bounds{kSize, kSize, -1, -1};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const uint8_t* p = &pixels[static_cast<size_t>((y * kSize + x) * 4)];
            if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
            bounds.minX = std::min(bounds.minX, x);
            bounds.maxX = std::max(bounds.maxX, x);
            bounds.minY = std::min(bounds.minY, y);
            bounds.maxY = std::max(bounds.maxY, y);
        }
    }
    if (bounds.maxX < 0) return InkBounds();
    return bounds;
}

}  // namespace enginetest
