#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

/// Square 8-bit coverage pages that glyph bitmaps are packed into, shelf by shelf. A page changed
/// since the last upload is marked dirty so that the GL side knows to upload it again.
class GlyphAtlas {
public:
    struct Page {
        /// pageSize * pageSize bytes, row 0 = top row, zero where nothing is drawn.
        std::vector<uint8_t> pixels;
        bool dirty = false;
    };

    /// Glyphs are kept `padding` empty pixels apart so that filtering never picks up a neighbour.
    explicit GlyphAtlas(int pageSize = 512, int padding = 1);

    /// Copies a width x height bitmap into a page; `top` is its top row and `pitch` the byte offset from
    /// one row to the next below it. Adds a page when the open one is full. False when the bitmap is
    /// larger than a page.
    bool insert(int width, int height, const uint8_t* top, int pitch, int& page, Rect& rect);

    int getPageSize() const { return _pageSize; }
    int getPageCount() const { return static_cast<int>(_pages.size()); }
    /// index must be below getPageCount().
    const Page& getPage(int index) const { return _pages[static_cast<size_t>(index)]; }
    /// Call after uploading the page.
    void clearPageDirty(int index) { _pages[static_cast<size_t>(index)].dirty = false; }

private:
    void addPage();

    int _pageSize;
    int _padding;
    std::vector<Page> _pages;
    int _shelfX = 0;
    int _shelfY = 0;
    int _shelfHeight = 0;
};

}  // namespace engine
