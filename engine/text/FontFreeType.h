#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/GlyphSource.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_StrokerRec_;

namespace engine {

/// A TrueType/OpenType font at one pixel size. Glyphs are rasterised on first use into the font's
/// GlyphAtlas. A code point the font lacks is drawn from the fallback font (a CJK system font, when
/// it is installed) at the same size; one that neither has gives the font's missing glyph.
///
/// With an outline size, every glyph also gets a stroked border (the glyph grown by that many
/// pixels), drawn beneath the fill for outlined text; advances, line height and ascender then
/// include the border so that outlined glyphs do not overlap.
class FontFreeType : public Ref, public GlyphSource {
public:
    /// The TTF that stands in for system fonts.
    static const std::string& getSystemFontFile();
    /// The system font that supplies the glyphs other fonts lack (Chinese, Japanese, Korean text).
    static const std::string& getFallbackFontFile();

    /// Null (and a log line) when the file cannot be read or is not a font.
    static FontFreeType* create(const std::string& fontFile, float fontSize, float outlineSize = 0);
    /// fontName is a font file or a family name such as "Arial"; anything that is not a readable
    /// font file maps to the system font file.
    static FontFreeType* createSystemFont(const std::string& fontName, float fontSize, float outlineSize = 0);

    FontFreeType() = default;
    ~FontFreeType() override;

    /// fontSize in pixels (0 < size <= MAX_FONT_SIZE); outlineSize in pixels, 0 for none.
    bool init(const std::string& fontFile, float fontSize, float outlineSize = 0);

    bool getGlyph(char32_t codePoint, GlyphMetrics& metrics) override;
    /// The stroked border of the glyph, to be drawn at the same pen position beneath the fill.
    /// False when the font has no outline.
    bool getOutlineGlyph(char32_t codePoint, GlyphMetrics& metrics);
    float getLineHeight() const override { return _lineHeight; }
    float getAscender() const override { return _ascender; }
    /// Distance from the baseline down to the lowest descent, negative.
    float getDescender() const { return _descender; }
    float getKerning(char32_t left, char32_t right) const override;

    /// Whether the font has a glyph of its own for codePoint (rather than the missing glyph).
    bool hasGlyph(char32_t codePoint) const;
    const std::string& getFontFile() const { return _fontFile; }
    float getFontSize() const { return _fontSize; }
    float getOutlineSize() const { return _outlineSize; }
    const GlyphAtlas& getAtlas() const { return _atlas; }
    GlyphAtlas& getAtlas() { return _atlas; }

    static constexpr float MAX_FONT_SIZE = 1024;

private:
    struct CachedGlyph {
        bool drawable = false;
        GlyphMetrics fill;
        GlyphMetrics outline;
    };

    bool openFace(float fontSize, float outlineSize);
    const CachedGlyph& cachedGlyph(char32_t codePoint);
    /// The fallback face at this font's size, opened on first need; null when it cannot be.
    FT_FaceRec_* fallbackFace();
    CachedGlyph rasterise(FT_FaceRec_* face, unsigned glyphIndex);
    /// Renders the glyph loaded in face (stroked when `stroke`) into the atlas; metrics exclude the
    /// advance.
    bool renderInto(FT_FaceRec_* face, bool stroke, GlyphMetrics& metrics);
    void closeFace();

    FT_LibraryRec_* _library = nullptr;
    FT_FaceRec_* _face = nullptr;
    FT_FaceRec_* _fallbackFace = nullptr;
    bool _fallbackTried = false;
    FT_StrokerRec_* _stroker = nullptr;
    std::vector<uint8_t> _fontData;
    std::string _fontFile;
    float _fontSize = 0;
    float _outlineSize = 0;
    float _lineHeight = 0;
    float _ascender = 0;
    float _descender = 0;
    GlyphAtlas _atlas;
    std::unordered_map<unsigned, CachedGlyph> _glyphs;
};

}  // namespace engine
