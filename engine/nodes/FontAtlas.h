#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class FontFreeType;
class Texture2D;

/// A FreeType font with its glyph pages as 8-bit alpha textures, shared by every label that shows
/// the same font at the same size and outline. The atlas lives while a label holds it.
class FontAtlas : public Ref {
public:
    /// The shared atlas of a TrueType file; null (logged by the font) when it cannot be read.
    static RefPtr<FontAtlas> forTTF(const std::string& fontFile, float fontSize, float outlineSize);
    /// The shared atlas of a system font name (see FontFreeType::createSystemFont); null when even
    /// the bundled font cannot be read.
    static RefPtr<FontAtlas> forSystemFont(const std::string& fontName, float fontSize, float outlineSize);

    ~FontAtlas() override;

    FontFreeType& getFont() const { return *_font; }
    /// The texture of glyph page `page`, uploaded or refreshed when the font drew new glyphs into it;
    /// null when there is no such page or no GL context to upload it in.
    Texture2D* getPageTexture(int page);

private:
    struct Key;
    static RefPtr<FontAtlas> shared(const Key& key);

    explicit FontAtlas(FontFreeType* font);

    RefPtr<FontFreeType> _font;
    std::vector<RefPtr<Texture2D>> _pages;
};

}  // namespace engine
