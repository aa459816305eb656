#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/QuadCommand.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"

namespace engine {

class BMFontConfiguration;
class FontAtlas;
class GLProgramState;
class Texture2D;

/// A TrueType font file at a pixel size, with an outline of outlineSize pixels (0 for none).
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
    int outlineSize = 0;

    TTFConfig() = default;
    TTFConfig(std::string file, float size = 12, int outline = 0)
        : fontFilePath(std::move(file)), fontSize(size), outlineSize(outline) {}
};

/// A node that shows UTF-8 text in a TrueType font, the system font (the bundled fallback TTF) or a
/// bitmap font (".fnt" with its page images). The text is laid out lazily, before it is drawn and
/// when its content size is asked for; the content size is the laid-out text's (or the dimensions
/// where given). The text colour multiplies the node's displayed colour; outline and shadow keep
/// their own colours; all three fade with the displayed opacity.
class Label : public Node {
public:
    enum class Type { SystemFont, TTF, BMFont };

    static constexpr const char* DEFAULT_SYSTEM_FONT = "Arial";
    static constexpr float DEFAULT_SYSTEM_FONT_SIZE = 12;

    /// An empty label in the system font.
    static Label* create();
    /// font is a family name such as "Arial" (shown in the system font) or a font file.
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);
    /// Null (and a log line) when the font file cannot be read.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    /// maxLineWidth above 0 wraps the text at that width (it becomes the dimensions' width).
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::Left, float maxLineWidth = 0);
    /// Null (and a log line) when the .fnt file or one of its page images cannot be read.
    /// imageOffset moves every glyph's rectangle in its page image.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::Left, float maxLineWidth = 0,
                                   const Vec2& imageOffset = Vec2::ZERO);

    Label();
    ~Label() override;
    bool init() override;

    // Font
    Type getLabelType() const { return _type; }
    /// Switches to this TrueType font; false (logged, label unchanged) when it cannot be read.
    /// An empty font path gives the system font at the configuration's size and outline.
    bool setTTFConfig(const TTFConfig& config);
    /// The TrueType configuration; its font path is empty unless the label uses a TTF file.
    TTFConfig getTTFConfig() const;
    /// Switches to a bitmap font; false (logged, label unchanged) when it cannot be read.
    bool setBMFontFilePath(const std::string& fntFile, const Vec2& imageOffset = Vec2::ZERO);
    /// Empty unless the label uses a bitmap font.
    const std::string& getBMFontFilePath() const { return _bmFontPath; }
    /// Switches to the system font with this name (family name or font file).
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return _systemFontName; }
    /// Switches to the system font at this size.
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return _systemFontSize; }
    /// Distance between baselines in the current font (outline included); 0 without a font.
    float getLineHeight();

    // Text
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    /// Lines of the laid-out text (0 for empty text).
    int getStringNumLines();

    // Colours and effects
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    /// Draws an outlineSize-pixel border of color around the glyphs of TrueType and system fonts
    /// (bitmap fonts have none). outlineSize <= 0 keeps the current size.
    void enableOutline(const Color4B& color, int outlineSize = -1);
    /// Draws the text once more, offset by offset, in color, beneath it. Blur is not supported.
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    /// Removes outline and shadow.
    void disableEffect();
    bool isOutlineEnabled() const { return _outlineSize > 0 && _type != Type::BMFont; }
    int getOutlineSize() const { return _outlineSize; }
    const Color4B& getOutlineColor() const { return _outlineColor; }
    bool isShadowEnabled() const { return _shadowEnabled; }
    const Size& getShadowOffset() const { return _shadowOffset; }
    const Color4B& getShadowColor() const { return _shadowColor; }

    // Layout
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _vAlignment); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(_hAlignment, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    /// A width above 0 wraps the text and fixes the content width; a height above 0 fixes the
    /// content height, the text being aligned vertically in it. 0 follows the text.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setHeight(float height) { setDimensions(_dimensions.width, height); }

    /// Lays the text out first when it changed.
    const Size& getContentSize() const override;
    Rect getBoundingBox() const override;
    const AffineTransform& getNodeToParentAffineTransform() const override;

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    /// Creates the font and lays the text out when something they depend on changed.
    void updateContent();
    void updateContentIfDirty() const;
    bool makeFont();
    GlyphSource* glyphSource() const;
    /// The texture of font page `page`, uploaded or refreshed as needed; null when unavailable.
    Texture2D* pageTexture(int page);
    /// Queues one quad command per page for glyphs in color, moved by offset.
    void queueGlyphs(Renderer* renderer, const Mat4& transform, const std::vector<GlyphQuad>& glyphs,
                     Color4B color, Vec2 offset);

    Type _type = Type::SystemFont;
    std::string _systemFontName = DEFAULT_SYSTEM_FONT;
    float _systemFontSize = DEFAULT_SYSTEM_FONT_SIZE;
    std::string _ttfFile;
    float _ttfSize = DEFAULT_SYSTEM_FONT_SIZE;
    std::string _bmFontPath;
    Vec2 _imageOffset;
    int _outlineSize = 0;

    RefPtr<FontAtlas> _fontAtlas;
    RefPtr<BMFontConfiguration> _bmFont;
    /// Bitmap-font pages by id (a null entry: the page failed to load).
    std::map<int, RefPtr<Texture2D>> _bmPageTextures;
    RefPtr<GLProgramState> _maskState;

    std::string _text;
    Color4B _textColor = Color4B::WHITE;
    Color4B _outlineColor = Color4B::BLACK;
    bool _shadowEnabled = false;
    Color4B _shadowColor = Color4B::BLACK;
    Size _shadowOffset{2, -2};
    TextHAlignment _hAlignment = TextHAlignment::Left;
    TextVAlignment _vAlignment = TextVAlignment::Top;
    Size _dimensions;

    bool _fontDirty = true;
    bool _layoutDirty = true;
    TextLayout _layout;
    std::vector<GlyphQuad> _outlineGlyphs;

    /// The commands of the last draw, each where the renderer was given it; none before the first
    /// draw, so that making a label allocates nothing for them.
    std::vector<std::unique_ptr<QuadCommand>> _commands;
    size_t _commandsUsed = 0;
};

}  // namespace engine
