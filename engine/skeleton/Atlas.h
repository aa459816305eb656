#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine::skeleton {

/// One page image of an atlas.
struct AtlasPage {
    std::string name;  ///< as written in the atlas text
    std::string path;  ///< the atlas folder joined with the name
    std::string format = "RGBA8888";
    std::string minFilter = "Linear";
    std::string magFilter = "Linear";
    std::string repeat = "none";
    /// Pixels: the texture's size when the page has one, else the "size:" line, else 0.
    int width = 0;
    int height = 0;
    /// Retained for the page's life; null when no texture source gave one.
    RefPtr<Texture2D> texture;
};

/// A named rectangle of a page. width/height are the picture's own, before any rotation.
struct AtlasRegion {
    std::string name;
    const AtlasPage* page = nullptr;
    int x = 0;  ///< left pixel in the page
    int y = 0;  ///< top pixel in the page (rows counted from the top)
    int width = 0;
    int height = 0;
    /// The picture is stored turned 90 degrees counter-clockwise, covering height x width pixels.
    bool rotate = false;
    /// The stored rectangle in texture coordinates, v = 0 at the page's top row.
    float u = 0, v = 0, u2 = 0, v2 = 0;
    /// Size of the picture before transparent borders were trimmed, and where the kept part sits in it
    /// (from its bottom-left corner). Either may be negative.
    int originalWidth = 0;
    int originalHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
    int index = -1;
    std::vector<int> splits;  ///< nine-patch splits (left, right, top, bottom) when given
    std::vector<int> pads;
};

/// A texture atlas read from the line-based atlas text: pages, each a name line after a blank line
/// followed by "key: value" lines, and regions, each a name line followed by indented "key: value"
/// lines. CRLF line ends and extra blank lines are accepted.
class Atlas : public Ref {
public:
    /// Makes the texture of a page image path when the slot-texture map has none for it.
    using TextureLoader = std::function<RefPtr<Texture2D>(const std::string& path)>;

    /// Reads an atlas file; page images are looked for in the file's folder. Null (with a log line)
    /// when the file is missing or malformed.
    static RefPtr<Atlas> createFromFile(const std::string& path);
    /// dir is the folder of the page images: empty, or ending in "/".
    static RefPtr<Atlas> createFromText(std::string_view text, const std::string& dir);

    /// Process-wide second texture source of pages (the engine's texture cache); the slot-texture map is
    /// always asked first. Without one, pages keep only their path and the size their text gives.
    static void setTextureLoader(TextureLoader loader);

    const AtlasRegion* findRegion(std::string_view name) const;
    const std::vector<std::unique_ptr<AtlasPage>>& getPages() const { return _pages; }
    const std::vector<std::unique_ptr<AtlasRegion>>& getRegions() const { return _regions; }

private:
    Atlas() = default;
    bool parse(std::string_view text, const std::string& dir, std::string& error);
    static void loadPageTexture(AtlasPage& page);

    std::vector<std::unique_ptr<AtlasPage>> _pages;
    std::vector<std::unique_ptr<AtlasRegion>> _regions;
};

}  // namespace engine::skeleton
