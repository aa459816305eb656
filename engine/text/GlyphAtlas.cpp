/*
 * Packs bitmaps left to right on shelves, stacks the shelves downwards and opens a new page when
 * the last one has no height left; earlier pages are not filled any further.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

GlyphAtlas::GlyphAtlas(int pageSize, int padding)
    : _pageSize(std::max(1, pageSize)), _padding(std::max(0, padding)) {}

void GlyphAtlas::addPage() {
    Page page;
    page.pixels.assign(static_cast<size_t>(_pageSize) * static_cast<size_t>(_pageSize), 0);
    _pages.push_back(std::move(page));
    // The shelf position belongs to the last page only, so it restarts with each new one.
    _shelfX = _shelfY = _shelfHeight = 0;
}

bool GlyphAtlas::insert(int width, int height, const uint8_t* top, int pitch, int& page, Rect& rect) {
    const int cellWidth = width + 2 * _padding;
    const int cellHeight = height + 2 * _padding;
    if (width <= 0 || height <= 0 || !top || cellWidth > _pageSize || cellHeight > _pageSize) return false;

    if (_pages.empty()) addPage();
    // With padding 1, a 10x12 bitmap takes a 12x14 cell, so the next one starts at 12. The tallest
    // cell decides where the next shelf begins.
    if (_shelfX + cellWidth > _pageSize) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    // One new page is enough, since larger cells were refused above.
    if (_shelfY + cellHeight > _pageSize) addPage();

    const int x = _shelfX + _padding;
    const int y = _shelfY + _padding;
    Page& target = _pages.back();
    for (int row = 0; row < height; ++row) {
        const uint8_t* source = top + static_cast<std::ptrdiff_t>(row) * pitch;
        uint8_t* destination = target.pixels.data() + static_cast<size_t>(y + row) * _pageSize + x;
        std::memcpy(destination, source, static_cast<size_t>(width));
    }
    target.dirty = true;
    _shelfX += cellWidth;
    _shelfHeight = std::max(_shelfHeight, cellHeight);

    page = getPageCount() - 1;
    rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                static_cast<float>(height));
    return true;
}

}  // namespace engine
