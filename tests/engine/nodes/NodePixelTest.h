#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "tests/support/HeadlessGLTest.h"
#include "tests/support/TempDirectory.h"

namespace engine {
class Node;
}

namespace enginetest {

/// Writes a w x h PNG whose pixels are listed top row first; false when it cannot be written.
bool writePng(const std::string& path, int width, int height,
              const std::vector<engine::Color4B>& pixelsTopFirst);
/// Writes text to path; false when it cannot be written.
bool writeTextFile(const std::string& path, const std::string& text);
/// Deflates bytes: windowBits 15 gives a zlib stream, 15 + 16 a gzip member.
std::vector<uint8_t> compressBytes(const std::vector<uint8_t>& bytes, int windowBits);
/// Standard base64 with padding.
std::string base64Encode(const std::vector<uint8_t>& bytes);

/// The smallest rectangle of frame pixels (origin bottom-left) holding every pixel that passes
/// `inked`; isEmpty() when none does.
struct InkBounds {
    int minX = 0, minY = 0, maxX = -1, maxY = -1;
    bool isEmpty() const { return maxX < minX; }
    int width() const { return maxX - minX + 1; }
    int height() const { return maxY - minY + 1; }
};

/// A headless frame (see HeadlessGLTest) with a temporary folder on the search paths for generated
/// files; the director is destroyed before the GL context goes.
class NodePixelTest : public HeadlessGLTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Clears the frame to black, visits node from the identity and renders.
    void drawFrame(engine::Node* node);
    /// Bounds of the pixels that are not the black background.
    InkBounds inkBounds();
    const std::string& folder() const { return _folder.path(); }

private:
    TempDirectory _folder{"fs-nodes"};
};

}  // namespace enginetest
