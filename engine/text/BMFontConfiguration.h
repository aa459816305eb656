#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/text/GlyphSource.h"

namespace engine {

/// One "char" line of a bitmap font.
struct BMFontChar {
    char32_t id = 0;
    /// Pixels in the page image, origin top-left.
    Rect rect;
    float xOffset = 0;
    /// From the top of the line down to the top of the glyph.
    float yOffset = 0;
    float xAdvance = 0;
    int page = 0;
};

/// A bitmap font described by an AngelCode text ".fnt" file: glyph rectangles in page images,
/// line metrics and kerning pairs. Lines that cannot be read are skipped with a log line.
class BMFontConfiguration : public Ref, public GlyphSource {
public:
    /// Null (and a log line) when the file is missing or holds no usable font.
    static BMFontConfiguration* create(const std::string& fntFile);

    bool initWithFntFile(const std::string& fntFile);
    /// Parses .fnt text; page file names are taken relative to the folder of fntFile.
    /// False without a "common" line giving a positive lineHeight.
    bool initWithString(const std::string& contents, const std::string& fntFile);

    const std::string& getFntFile() const { return _fntFile; }
    const std::string& getFace() const { return _face; }
    /// The size the font was exported at ("info size"), in pixels.
    int getFontSize() const { return _fontSize; }
    int getCommonLineHeight() const { return _lineHeight; }
    int getBase() const { return _base; }
    int getScaleW() const { return _scaleW; }
    int getScaleH() const { return _scaleH; }
    /// Page image paths by page id.
    const std::map<int, std::string>& getPages() const { return _pages; }
    /// Empty when the font has no such page.
    std::string getPageFile(int pageId) const;
    /// Null when the font has no glyph for codePoint.
    const BMFontChar* getChar(char32_t codePoint) const;
    const std::unordered_map<char32_t, BMFontChar>& getChars() const { return _chars; }

    bool getGlyph(char32_t codePoint, GlyphMetrics& metrics) override;
    float getLineHeight() const override { return static_cast<float>(_lineHeight); }
    float getAscender() const override { return static_cast<float>(_base); }
    float getKerning(char32_t left, char32_t right) const override;

private:
    void clear();
    void parseLine(const std::string& line, int lineNumber);

    std::string _fntFile;
    std::string _face;
    int _fontSize = 0;
    int _lineHeight = 0;
    int _base = 0;
    int _scaleW = 0;
    int _scaleH = 0;
    std::map<int, std::string> _pages;
    std::unordered_map<char32_t, BMFontChar> _chars;
    std::unordered_map<uint64_t, float> _kerning;
};

}  // namespace engine
