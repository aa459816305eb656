/*
 * Opens a font with FreeType, draws its glyphs into a GlyphAtlas as they are asked for, and
 * reports metrics in float pixels. init drops the previous state and has openFace build the new
 * one. getGlyph and getOutlineGlyph both go through cachedGlyph, which picks a face and, on a
 * miss, has rasterise load the glyph and renderInto draw it. The load fills the face's single
 * glyph slot, so renderInto must run before the next load on that face.
 */
#include "engine/text/FontFreeType.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Looks at the name alone, ignoring case: "Fonts/A.TTF" passes, "Arial" does not.
bool hasFontFileExtension(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "ttf" || extension == "otf" || extension == "ttc";
}

// FreeType counts in 1/64 pixel (26.6 fixed point), so 96 becomes 1.5.
float fromFixed26(FT_Pos value) {
    return static_cast<float>(value) / 64.0f;
}

// Pages hold a few rows of the largest glyphs at least.
int pageSizeFor(float cellHeight) {
    // A cell 200 high needs 800, so 512 doubles once to 1024. Cells higher than 1024 get 4096 and
    // fewer than four rows.
    int size = 512;
    while (size < 4096 && static_cast<float>(size) < cellHeight * 4) size *= 2;
    return size;
}

}  // namespace

const std::string& FontFreeType::getSystemFontFile() {
    static const std::string file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return file;
}

const std::string& FontFreeType::getFallbackFontFile() {
    static const std::string file = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    return file;
}

FontFreeType* FontFreeType::create(const std::string& fontFile, float fontSize, float outlineSize) {
    return createAutoreleased<FontFreeType>(fontFile, fontSize, outlineSize);
}

FontFreeType* FontFreeType::createSystemFont(const std::string& fontName, float fontSize, float outlineSize) {
    // The extension is tested first, so a family name costs no file lookup. A file that exists but
    // cannot be opened as a font falls through to the system font.
    if (hasFontFileExtension(fontName) && FileUtils::instance().isFileExist(fontName)) {
        if (FontFreeType* font = create(fontName, fontSize, outlineSize)) return font;
    }
    return create(getSystemFontFile(), fontSize, outlineSize);
}

FontFreeType::~FontFreeType() {
    closeFace();
}

// Copes with a half-opened font, since each handle is tested, and with repeated calls, since each
// is reset. The stroker and the faces were made from the library and go before it; _face reads
// from _fontData, so the bytes are dropped after it. _fontFile stays as it is.
void FontFreeType::closeFace() {
    if (_stroker) FT_Stroker_Done(_stroker);
    if (_fallbackFace) FT_Done_Face(_fallbackFace);
    if (_face) FT_Done_Face(_face);
    if (_library) FT_Done_FreeType(_library);
    _stroker = nullptr;
    _fallbackFace = nullptr;
    _fallbackTried = false;
    _face = nullptr;
    _library = nullptr;
    _fontData.clear();
    _glyphs.clear();
    // Cached metrics hold page numbers and rectangles of this atlas, so the two are emptied
    // together.
    _atlas = GlyphAtlas();
    _fontSize = _outlineSize = _lineHeight = _ascender = _descender = 0;
}

bool FontFreeType::init(const std::string& fontFile, float fontSize, float outlineSize) {
    closeFace();
    _fontFile = fontFile;
    if (openFace(fontSize, outlineSize)) return true;
    // A half-opened face must not serve glyphs.
    closeFace();
    return false;
}

bool FontFreeType::openFace(float fontSize, float outlineSize) {
    const std::string& fontFile = _fontFile;
    // Written as negated ranges so that NaN, which fails these comparisons, is refused too.
    if (!(fontSize > 0 && fontSize <= MAX_FONT_SIZE) || !(outlineSize >= 0 && outlineSize <= fontSize)) {
        log("FontFreeType: size %g with outline %g is out of range for \"%s\"", fontSize, outlineSize,
            fontFile.c_str());
        return false;
    }
    FileUtils& files = FileUtils::instance();
    const std::string fullPath = files.fullPathForFilename(fontFile);
    if (!fullPath.empty()) _fontData = files.getDataFromFile(fullPath);
    if (_fontData.empty()) {
        log("FontFreeType: cannot read \"%s\"", fontFile.c_str());
        return false;
    }
    if (FT_Init_FreeType(&_library) != 0) {
        log("FontFreeType: cannot start FreeType");
        return false;
    }
    // FreeType does not copy the buffer, so _fontData must stay unchanged while _face is open.
    // Index 0 takes the first font of a collection.
    if (FT_New_Memory_Face(_library, _fontData.data(), static_cast<FT_Long>(_fontData.size()), 0, &_face) !=
        0) {
        log("FontFreeType: \"%s\" is not a font FreeType can read", fontFile.c_str());
        return false;
    }
    if (!FT_IS_SCALABLE(_face) || FT_Select_Charmap(_face, FT_ENCODING_UNICODE) != 0) {
        log("FontFreeType: \"%s\" has no scalable outlines with a Unicode map", fontFile.c_str());
        return false;
    }
    // At 72 dpi a point is a pixel, so size 24.5 is passed as 1568 sixty-fourths; the width of 0
    // means the same as the height.
    if (FT_Set_Char_Size(_face, 0, static_cast<FT_F26Dot6>(std::lround(fontSize * 64)), 72, 72) != 0) {
        log("FontFreeType: \"%s\" cannot be set to size %g", fontFile.c_str(), fontSize);
        return false;
    }
    if (outlineSize > 0) {
        if (FT_Stroker_New(_library, &_stroker) != 0) {
            log("FontFreeType: cannot create a stroker for \"%s\"", fontFile.c_str());
            return false;
        }
        FT_Stroker_Set(_stroker, static_cast<FT_Fixed>(std::lround(outlineSize * 64)),
                       FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    }
    _fontSize = fontSize;
    _outlineSize = outlineSize;
    const FT_Size_Metrics& metrics = _face->size->metrics;
    // The border adds its width above and below: with an outline of 2, a height of 28 becomes 32,
    // an ascender of 22 becomes 24 and a descender of -6 becomes -8.
    _lineHeight = fromFixed26(metrics.height) + 2 * outlineSize;
    _ascender = fromFixed26(metrics.ascender) + outlineSize;
    _descender = fromFixed26(metrics.descender) - outlineSize;
    _atlas = GlyphAtlas(pageSizeFor(_lineHeight));
    return true;
}

bool FontFreeType::hasGlyph(char32_t codePoint) const {
    return _face && FT_Get_Char_Index(_face, static_cast<FT_ULong>(codePoint)) != 0;
}

bool FontFreeType::getGlyph(char32_t codePoint, GlyphMetrics& metrics) {
    if (!_face) return false;
    const CachedGlyph& glyph = cachedGlyph(codePoint);
    // A glyph that failed is cached as not drawable, so it is neither retried nor logged again
    // until the font is reopened.
    if (!glyph.drawable) return false;
    metrics = glyph.fill;
    return true;
}

bool FontFreeType::getOutlineGlyph(char32_t codePoint, GlyphMetrics& metrics) {
    if (!_face || !_stroker) return false;
    // Shares the cache entry with getGlyph: whichever is called first renders both fill and
    // border.
    const CachedGlyph& glyph = cachedGlyph(codePoint);
    if (!glyph.drawable) return false;
    metrics = glyph.outline;
    return true;
}

float FontFreeType::getKerning(char32_t left, char32_t right) const {
    if (!_face || !FT_HAS_KERNING(_face)) return 0;
    FT_Vector delta{0, 0};
    const FT_UInt leftIndex = FT_Get_Char_Index(_face, static_cast<FT_ULong>(left));
    const FT_UInt rightIndex = FT_Get_Char_Index(_face, static_cast<FT_ULong>(right));
    if (FT_Get_Kerning(_face, leftIndex, rightIndex, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return fromFixed26(delta.x);
}

// Cached by glyph index, so every code point that neither font has shares the one missing glyph
// (index 0 of the font's own face). Glyphs of the fallback face are keyed with the top bit set.
const FontFreeType::CachedGlyph& FontFreeType::cachedGlyph(char32_t codePoint) {
    constexpr unsigned kFallbackKey = 0x80000000u;
    FT_Face face = _face;
    unsigned index = FT_Get_Char_Index(_face, static_cast<FT_ULong>(codePoint));
    unsigned key = index;
    if (index == 0) {
        if (FT_Face fallback = fallbackFace()) {
            const unsigned fallbackIndex = FT_Get_Char_Index(fallback, static_cast<FT_ULong>(codePoint));
            if (fallbackIndex != 0) {
                face = fallback;
                index = fallbackIndex;
                key = fallbackIndex | kFallbackKey;
            }
        }
    }
    auto found = _glyphs.find(key);
    // References to unordered_map elements survive later insertions, so the result stays valid
    // while other glyphs are added; closeFace ends it.
    if (found == _glyphs.end()) found = _glyphs.emplace(key, rasterise(face, index)).first;
    return found->second;
}

FT_Face FontFreeType::fallbackFace() {
    if (_fallbackTried) return _fallbackFace;
    // Set before trying, so a missing or unreadable fallback is looked for just once per opened
    // font.
    _fallbackTried = true;
    const std::string& file = getFallbackFontFile();
    if (file == _fontFile || !FileUtils::instance().isFileExist(file)) return nullptr;
    // Read through FreeType's own file stream: the collection is several megabytes and most labels
    // never need it.
    if (FT_New_Face(_library, file.c_str(), 0, &_fallbackFace) != 0) {
        _fallbackFace = nullptr;
        log("FontFreeType: the fallback font \"%s\" cannot be read", file.c_str());
        return nullptr;
    }
    if (FT_Select_Charmap(_fallbackFace, FT_ENCODING_UNICODE) != 0 ||
        FT_Set_Char_Size(_fallbackFace, 0, static_cast<FT_F26Dot6>(std::lround(_fontSize * 64)), 72, 72) !=
            0) {
        // Freed and nulled here, so that closeFace does not free it a second time.
        FT_Done_Face(_fallbackFace);
        _fallbackFace = nullptr;
        log("FontFreeType: the fallback font \"%s\" cannot be used at size %g", file.c_str(), _fontSize);
    }
    return _fallbackFace;
}

FontFreeType::CachedGlyph FontFreeType::rasterise(FT_Face face, unsigned glyphIndex) {
    CachedGlyph glyph;
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        log("FontFreeType: cannot load glyph %u of \"%s\"", glyphIndex, _fontFile.c_str());
        return glyph;
    }
    // Fill and border share one advance so that both can be drawn from the same pen; an advance of
    // 10 with an outline of 2 becomes 14.
    glyph.fill.advance = glyph.outline.advance = fromFixed26(face->glyph->advance.x) + 2 * _outlineSize;
    // Blank glyphs (spaces) only advance the pen.
    if (face->glyph->outline.n_points == 0) {
        glyph.drawable = true;
        return glyph;
    }
    // Each call works on its own copy of the loaded glyph, so the first leaves it intact for the
    // second. If the border fails, the whole glyph counts as not drawable.
    glyph.drawable =
        renderInto(face, false, glyph.fill) && (!_stroker || renderInto(face, true, glyph.outline));
    return glyph;
}

bool FontFreeType::renderInto(FT_Face face, bool stroke, GlyphMetrics& metrics) {
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return false;
    // Both calls replace glyph by their result and destroy the old one, but leave it alone on
    // failure, so there is one handle to release on either path.
    const bool rendered = (!stroke || FT_Glyph_StrokeBorder(&glyph, _stroker, 0, 1) == 0) &&
                          FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
    if (!rendered) {
        FT_Done_Glyph(glyph);
        log("FontFreeType: cannot render a glyph of \"%s\"", _fontFile.c_str());
        return false;
    }
    const auto* bitmapGlyph = reinterpret_cast<const FT_BitmapGlyphRec*>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    // Shifted right by the outline so that the border starts at the pen, not left of it.
    metrics.bearingX = static_cast<float>(bitmapGlyph->left) + _outlineSize;
    // Not shifted like bearingX: _ascender already contains the outline, which puts the baseline
    // lower by that much.
    metrics.bearingY = static_cast<float>(bitmapGlyph->top);
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    if (width > 0 && height > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        // A negative pitch means the rows are stored bottom-up; start from the top row either way.
        const uint8_t* top = bitmap.pitch >= 0 ? bitmap.buffer : bitmap.buffer + (height - 1) * -bitmap.pitch;
        // With 3 rows and a pitch of -8, top is buffer + 16 and each further row lies 8 bytes
        // before the last. A bitmap too large for a page leaves rect empty: the glyph still
        // advances but shows nothing.
        if (!_atlas.insert(width, height, top, bitmap.pitch, metrics.page, metrics.rect)) {
            log("FontFreeType: a %dx%d glyph of \"%s\" does not fit in a page", width, height,
                _fontFile.c_str());
        }
    }
    FT_Done_Glyph(glyph);
    return true;
}

}  // namespace engine
