/*
 * Shares one font and its page textures among all users of the same font settings. Both public
 * factories build a Key and go through shared, which finds a living atlas or makes one. Textures
 * are made only when getPageTexture asks for a page, and are refreshed when the font has marked
 * that page dirty.
 */
#include "engine/nodes/FontAtlas.h"

#include <map>
#include <tuple>

#include "engine/render/Texture2D.h"
#include "engine/text/FontFreeType.h"

namespace engine {

// A system font and a file of the same name stay apart because systemFont is part of the order.
struct FontAtlas::Key {
    bool systemFont;
    std::string name;
    float fontSize;
    float outlineSize;
    bool operator<(const Key& other) const {
        return std::tie(systemFont, name, fontSize, outlineSize) <
               std::tie(other.systemFont, other.name, other.fontSize, other.outlineSize);
    }
};

RefPtr<FontAtlas> FontAtlas::shared(const Key& key) {
    // Held weakly: an entry expires with the last label that used it.
    static std::map<Key, WeakPtr<FontAtlas>> atlases;
    // Indexing adds an empty entry for a new key; it stays empty if the font cannot be made.
    if (FontAtlas* atlas = atlases[key].get()) return RefPtr<FontAtlas>(atlas);
    FontFreeType* font = key.systemFont
                             ? FontFreeType::createSystemFont(key.name, key.fontSize, key.outlineSize)
                             : FontFreeType::create(key.name, key.fontSize, key.outlineSize);
    if (!font) return {};
    RefPtr<FontAtlas> atlas(new FontAtlas(font));
    atlas->release();  // the RefPtr holds the only reference
    // Forget expired entries so that the table does not grow with every size ever used.
    for (auto it = atlases.begin(); it != atlases.end();)
        it = it->second.get() ? std::next(it) : atlases.erase(it);
    // Must follow the sweep, which has just erased the still empty entry for this key.
    atlases[key] = atlas.get();
    return atlas;
}

RefPtr<FontAtlas> FontAtlas::forTTF(const std::string& fontFile, float fontSize, float outlineSize) {
    return shared(Key{false, fontFile, fontSize, outlineSize});
}

RefPtr<FontAtlas> FontAtlas::forSystemFont(const std::string& fontName, float fontSize, float outlineSize) {
    return shared(Key{true, fontName, fontSize, outlineSize});
}

FontAtlas::FontAtlas(FontFreeType* font) : _font(font) {}

FontAtlas::~FontAtlas() = default;

Texture2D* FontAtlas::getPageTexture(int page) {
    GlyphAtlas& atlas = _font->getAtlas();
    if (page < 0 || page >= atlas.getPageCount()) return nullptr;
    if (_pages.size() <= static_cast<size_t>(page)) _pages.resize(static_cast<size_t>(page) + 1);
    RefPtr<Texture2D>& texture = _pages[static_cast<size_t>(page)];
    const GlyphAtlas::Page& pixels = atlas.getPage(page);
    const int size = atlas.getPageSize();
    if (!texture) {
        RefPtr<Texture2D> made(new Texture2D());
        made->release();
        if (!made->initWithData(pixels.pixels.data(), pixels.pixels.size(), Texture2D::PixelFormat::A8, size,
                                size, Size(size, size)))
            return nullptr;
        texture = made;
        // The dirty mark goes only after a successful upload, so a failed one is tried again at
        // the next request.
        atlas.clearPageDirty(page);
    } else if (pixels.dirty && texture->updateWithData(pixels.pixels.data(), 0, 0, size, size)) {
        atlas.clearPageDirty(page);
    }
    return texture.get();
}

}  // namespace engine
