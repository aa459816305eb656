/*
 * Lays out a text with a TrueType, system or bitmap font and queues it as textured quads, one
 * command per glyph page. Most setters only record a value and raise _fontDirty or _layoutDirty;
 * updateContent later makes the font if needed and then the layout. The size and transform
 * getters, visit and draw all bring the content up to date first. draw sends the glyphs through
 * queueGlyphs for the shadow, the border and the fill, and queueGlyphs takes its textures from
 * pageTexture.
 */
#include "engine/nodes/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/AlphaMaskProgram.h"
#include "engine/nodes/FontAtlas.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/FontFreeType.h"

namespace engine {
namespace {

// Rounds before clamping, so 99.6 gives 100, 300 gives 255 and -3 gives 0.
uint8_t toByte(float value) {
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// color with its alpha scaled by opacity (0..1), and its RGB multiplied by that alpha when premultiply.
Color4B vertexColor(Color4B color, float opacity, bool premultiply) {
    // With alpha 128 and opacity 0.5, alpha is about 0.251, stored as 64. A red of 200 then
    // becomes 50 when premultiplied and stays 200 otherwise.
    const float alpha = color.a / 255.0f * opacity;
    const float scale = premultiply ? alpha : 1;
    return {toByte(color.r * scale), toByte(color.g * scale), toByte(color.b * scale), toByte(alpha * 255)};
}

// Corners of dest with the texture coordinates of source in a width x height texture (v = 0 at the top).
V3F_C4B_T2F_Quad glyphQuad(const Rect& dest, const Rect& source, float width, float height, Color4B color) {
    const float u0 = source.getMinX() / width, u1 = source.getMaxX() / width;
    const float v0 = source.getMinY() / height, v1 = source.getMaxY() / height;
    V3F_C4B_T2F_Quad quad;
    // Node space has y upwards and the texture has v downwards, so the top corners pair the
    // largest y with the smaller v0.
    quad.tl = {Vec3(dest.getMinX(), dest.getMaxY(), 0), color, Tex2F(u0, v0)};
    quad.bl = {Vec3(dest.getMinX(), dest.getMinY(), 0), color, Tex2F(u0, v1)};
    quad.tr = {Vec3(dest.getMaxX(), dest.getMaxY(), 0), color, Tex2F(u1, v0)};
    quad.br = {Vec3(dest.getMaxX(), dest.getMinY(), 0), color, Tex2F(u1, v1)};
    return quad;
}

}  // namespace

Label* Label::create() {
    return createAutoreleased<Label>();
}

// Does not report a missing font: the setters only mark the font dirty, and it is first looked up
// when the content is needed.
Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    Label* label = create();
    label->setSystemFontName(font);
    label->setSystemFontSize(fontSize);
    label->setDimensions(dimensions.width, dimensions.height);
    label->setAlignment(hAlignment, vAlignment);
    label->setString(text);
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = createWithTTF(TTFConfig(fontFile, fontSize), text, hAlignment);
    // Replaces the dimensions set by the other overload. The text is still laid out only once,
    // because nothing has asked for the layout yet.
    if (label) label->setDimensions(dimensions.width, dimensions.height);
    if (label) label->setVerticalAlignment(vAlignment);
    return label;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                            float maxLineWidth) {
    // Refused here because setTTFConfig takes an empty path as a request for the system font and
    // succeeds.
    if (config.fontFilePath.empty()) {
        log("Label: a TrueType label needs a font file");
        return nullptr;
    }
    RefPtr<Label> label(create());
    if (!label->setTTFConfig(config)) return nullptr;
    label->setDimensions(std::max(0.0f, maxLineWidth), 0);
    label->setAlignment(hAlignment);
    label->setString(text);
    // The raw pointer outlives this RefPtr because create() returns an autoreleased object; a
    // caller that keeps the label must retain it.
    return label.get();
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                               float maxLineWidth, const Vec2& imageOffset) {
    RefPtr<Label> label(create());
    if (!label->setBMFontFilePath(fntFile, imageOffset)) return nullptr;
    label->setDimensions(std::max(0.0f, maxLineWidth), 0);
    label->setAlignment(hAlignment);
    label->setString(text);
    return label.get();
}

Label::Label() = default;
Label::~Label() = default;

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

// ---- font

bool Label::setTTFConfig(const TTFConfig& config) {
    const int outline = std::max(0, config.outlineSize);
    if (config.fontFilePath.empty()) {
        // No file: the system font takes the size and outline.
        setSystemFontSize(config.fontSize);
        // setSystemFontSize does nothing when the size is unchanged, so a new outline has to mark
        // the font dirty itself.
        if (outline != _outlineSize) {
            _outlineSize = outline;
            _fontDirty = true;
        }
        return true;
    }
    // The atlas is fetched at once, not on the next update, so that failure can be returned. No
    // member has changed by then, and the label keeps its former font.
    RefPtr<FontAtlas> atlas =
        FontAtlas::forTTF(config.fontFilePath, config.fontSize, static_cast<float>(outline));
    if (!atlas) {
        log("Label: cannot use the TrueType font \"%s\" at size %g", config.fontFilePath.c_str(),
            static_cast<double>(config.fontSize));
        return false;
    }
    _type = Type::TTF;
    _ttfFile = config.fontFilePath;
    _ttfSize = config.fontSize;
    _outlineSize = outline;
    _fontAtlas = atlas;
    _bmFont.reset();
    _bmFontPath.clear();
    _bmPageTextures.clear();
    // The atlas is already in place, so a request left by an earlier system font setter is
    // dropped.
    _fontDirty = false;
    _layoutDirty = true;
    return true;
}

TTFConfig Label::getTTFConfig() const {
    if (_type == Type::TTF) return TTFConfig(_ttfFile, _ttfSize, _outlineSize);
    return TTFConfig(std::string(), _systemFontSize, _outlineSize);
}

bool Label::setBMFontFilePath(const std::string& fntFile, const Vec2& imageOffset) {
    RefPtr<BMFontConfiguration> config(BMFontConfiguration::create(fntFile));
    if (!config) {
        log("Label: cannot use the bitmap font \"%s\"", fntFile.c_str());
        return false;
    }
    // All page images are checked before any member changes, so a font with a missing page leaves
    // the label as it was.
    for (const auto& [id, page] : config->getPages()) {
        if (!FileUtils::instance().isFileExist(page)) {
            log("Label: page %d image \"%s\" of the bitmap font \"%s\" is missing", id, page.c_str(),
                fntFile.c_str());
            return false;
        }
    }
    _type = Type::BMFont;
    _bmFont = config;
    _bmFontPath = fntFile;
    _imageOffset = imageOffset;
    _fontAtlas.reset();
    _ttfFile.clear();
    // Textures are kept by page number, so page 0 of an earlier font would otherwise be drawn for
    // page 0 of this one.
    _bmPageTextures.clear();
    _fontDirty = false;
    _layoutDirty = true;
    return true;
}

void Label::setSystemFontName(const std::string& fontName) {
    // The type is compared too: setting the same name on a label that now shows a TrueType or
    // bitmap font must still switch it back.
    if (_type == Type::SystemFont && fontName == _systemFontName) return;
    _type = Type::SystemFont;
    _systemFontName = fontName;
    _fontDirty = true;
}

void Label::setSystemFontSize(float fontSize) {
    if (_type == Type::SystemFont && fontSize == _systemFontSize) return;
    _type = Type::SystemFont;
    _systemFontSize = fontSize;
    _fontDirty = true;
}

// Makes the atlas from the recorded settings and returns whether the label has a font to use. A
// bitmap font was loaded by its setter, so there is nothing to make for it.
bool Label::makeFont() {
    if (_type == Type::BMFont) return static_cast<bool>(_bmFont);
    const float outline = static_cast<float>(_outlineSize);
    RefPtr<FontAtlas> atlas;
    if (_type == Type::SystemFont) {
        atlas = FontAtlas::forSystemFont(_systemFontName, _systemFontSize, outline);
        // The system font setters change only the type and their own value, so what an earlier
        // bitmap or TrueType font left behind is dropped here.
        _bmFont.reset();
        _bmFontPath.clear();
        _bmPageTextures.clear();
        _ttfFile.clear();
    } else {
        atlas = FontAtlas::forTTF(_ttfFile, _ttfSize, outline);
    }
    if (!atlas) {
        log("Label: no font for \"%s\" at size %g",
            _type == Type::TTF ? _ttfFile.c_str() : _systemFontName.c_str(),
            static_cast<double>(_type == Type::TTF ? _ttfSize : _systemFontSize));
        // A TrueType label keeps the font it had; a system-font label has none to keep.
        if (_type == Type::SystemFont) _fontAtlas.reset();
        return static_cast<bool>(_fontAtlas);
    }
    _fontAtlas = atlas;
    return true;
}

// Null when the label has no font; updateContent then lays out nothing and getLineHeight returns
// 0.
GlyphSource* Label::glyphSource() const {
    if (_type == Type::BMFont) return _bmFont.get();
    return _fontAtlas ? &_fontAtlas->getFont() : nullptr;
}

float Label::getLineHeight() {
    updateContent();
    const GlyphSource* source = glyphSource();
    return source ? source->getLineHeight() : 0;
}

// ---- text and effects

void Label::setString(const std::string& text) {
    // An equal text keeps the layout, so setting the same string every frame costs only a
    // comparison.
    if (text == _text) return;
    _text = text;
    _layoutDirty = true;
}

int Label::getStringNumLines() {
    updateContent();
    return _layout.lineCount;
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    _outlineColor = color;
    // A size of 0 or less changes the colour alone and keeps the present width; disableEffect is
    // what removes the border.
    if (outlineSize > 0 && outlineSize != _outlineSize) {
        _outlineSize = outlineSize;
        // The outline size is part of the atlas key, so a new width needs another atlas. A bitmap
        // font has none, and the size is only remembered for a later font.
        if (_type != Type::BMFont) _fontDirty = true;
    }
    _layoutDirty = true;
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    (void)blurRadius;
    // No layout is needed: draw queues the existing glyphs once more, moved by the offset.
    _shadowEnabled = true;
    _shadowColor = color;
    _shadowOffset = offset;
}

void Label::disableEffect() {
    if (_outlineSize > 0) {
        _outlineSize = 0;
        if (_type != Type::BMFont) _fontDirty = true;
        _layoutDirty = true;
    }
    _shadowEnabled = false;
}

// ---- layout

void Label::setAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, _vAlignment);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == _hAlignment && vAlignment == _vAlignment) return;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    _layoutDirty = true;
}

void Label::setDimensions(float width, float height) {
    // Negative values become 0 before the comparison, so going from 0 to -5 is no change.
    const Size dimensions(std::max(0.0f, width), std::max(0.0f, height));
    if (dimensions == _dimensions) return;
    _dimensions = dimensions;
    _layoutDirty = true;
}

void Label::updateContent() {
    if (_fontDirty) {
        makeFont();
        // Cleared even when makeFont fails, so a missing font is looked up once per change of
        // settings and not every frame. The layout must follow, since glyph metrics and pages come
        // from the font.
        _fontDirty = false;
        _layoutDirty = true;
    }
    if (!_layoutDirty) return;
    // Cleared before the work, so that a getter reached from here, such as getContentSize, does
    // not start the layout again.
    _layoutDirty = false;
    _outlineGlyphs.clear();
    GlyphSource* source = glyphSource();
    if (!source) {
        // Without a font the label shows nothing but still takes up the dimensions it was given.
        _layout = TextLayout();
        _layout.contentSize = _dimensions;
        Node::setContentSize(_layout.contentSize);
        return;
    }
    TextLayoutOptions options;
    options.dimensions = _dimensions;
    options.hAlignment = _hAlignment;
    options.vAlignment = _vAlignment;
    _layout = layoutText(_text, *source, options);
    if (_type == Type::BMFont) {
        // Only the place read in the page image moves: with an offset of 100, a glyph at x 10 is
        // read at x 110. The layout was just made anew, so the offset is never added twice.
        for (GlyphQuad& glyph : _layout.glyphs) glyph.source.origin += _imageOffset;
    } else if (isOutlineEnabled()) {
        // Rasterising the borders now puts them in the atlas before the pages are uploaded.
        for (const GlyphQuad& glyph : _layout.glyphs) {
            GlyphMetrics metrics;
            // Glyphs without a border, or with an empty one, are left out, so _outlineGlyphs can
            // be shorter than _layout.glyphs and their indices need not match.
            if (!_fontAtlas->getFont().getOutlineGlyph(glyph.codePoint, metrics)) continue;
            if (metrics.rect.size.width <= 0 || metrics.rect.size.height <= 0) continue;
            GlyphQuad border = glyph;
            border.page = metrics.page;
            border.source = metrics.rect;
            // Border and fill are placed from the same pen position, which keeps them aligned
            // although their bitmaps differ in size.
            border.destination = glyphDestination(metrics, glyph.pen);
            _outlineGlyphs.push_back(border);
        }
    }
    Node::setContentSize(_layout.contentSize);
}

void Label::updateContentIfDirty() const {
    // Layout is a cache of the settings: filling it in does not change what the label is.
    if (_fontDirty || _layoutDirty) const_cast<Label*>(this)->updateContent();
}

const Size& Label::getContentSize() const {
    updateContentIfDirty();
    return _contentSize;
}

Rect Label::getBoundingBox() const {
    updateContentIfDirty();
    return Node::getBoundingBox();
}

const AffineTransform& Label::getNodeToParentAffineTransform() const {
    updateContentIfDirty();
    return Node::getNodeToParentAffineTransform();
}

// ---- drawing

void Label::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // Done before Node::visit so that the base class works with the current content size. A hidden
    // label puts the work off until it is shown or measured.
    if (isVisible()) updateContent();
    Node::visit(renderer, parentTransform, parentFlags);
}

Texture2D* Label::pageTexture(int page) {
    // Asked for on each use, because FontAtlas refreshes the texture when new glyphs were drawn
    // into the page. Bitmap font pages do not change and are kept below.
    if (_type != Type::BMFont) return _fontAtlas ? _fontAtlas->getPageTexture(page) : nullptr;
    const auto found = _bmPageTextures.find(page);
    if (found != _bmPageTextures.end()) return found->second.get();
    // A page that fails to load is remembered as missing so that it is not retried every frame.
    const std::string file = _bmFont->getPageFile(page);
    Texture2D* texture = file.empty() ? nullptr : Director::getInstance()->getTextureCache()->addImage(file);
    _bmPageTextures[page] = texture;
    return texture;
}

void Label::queueGlyphs(Renderer* renderer, const Mat4& transform, const std::vector<GlyphQuad>& glyphs,
                        Color4B color, Vec2 offset) {
    const float opacity = getDisplayedOpacity() / 255.0f;
    GLProgramState* state = nullptr;
    if (_type != Type::BMFont) {
        GLProgram* program = alphaMaskProgram(*renderer);
        if (!program) return;
        // The state is reused from frame to frame and made again only when the cache returns a
        // different program.
        if (!_maskState || _maskState->getGLProgram() != program)
            _maskState = GLProgramState::create(program);
        state = _maskState.get();
    }
    std::map<int, std::vector<V3F_C4B_T2F_Quad>> pages;
    // This only creates an entry for each page in use. The quads are filled in below, once the
    // page's texture has given its size and kind of alpha.
    for (const GlyphQuad& glyph : glyphs) pages[glyph.page];
    for (auto& [page, quads] : pages) {
        Texture2D* texture = pageTexture(page);
        // A page without a texture is skipped, and glyphs on the other pages are still drawn.
        if (!texture) continue;
        // Coverage pages are drawn premultiplied; bitmap-font pages as their image was decoded.
        const bool premultiplied = _type != Type::BMFont || texture->hasPremultipliedAlpha();
        const Color4B vertex = vertexColor(color, opacity, premultiplied);
        const float width = static_cast<float>(texture->getPixelsWide());
        const float height = static_cast<float>(texture->getPixelsHigh());
        for (const GlyphQuad& glyph : glyphs) {
            if (glyph.page != page) continue;
            const Rect dest(glyph.destination.origin + offset, glyph.destination.size);
            quads.push_back(glyphQuad(dest, glyph.source, width, height, vertex));
        }
        // Commands are reused between draws, and the pool grows only when a draw needs more of
        // them. Each is allocated on its own, so the pointers already given to the renderer stay
        // valid when the vector grows.
        if (_commandsUsed == _commands.size()) _commands.push_back(std::make_unique<QuadCommand>());
        QuadCommand& command = *_commands[_commandsUsed++];
        // The blend function must agree with the way vertexColor made the colour, so both follow
        // the same flag.
        command.init(_globalZOrder, texture->getName(), state,
                     premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED,
                     quads.data(), quads.size(), transform);
        renderer->addCommand(&command);
    }
}

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    (void)flags;
    if (!renderer) return;
    updateContent();
    // Reset once per draw and not per pass: the shadow, border and fill need separate commands,
    // while those of the previous draw are overwritten.
    _commandsUsed = 0;
    if (_layout.glyphs.empty()) return;
    // A bitmap font label has no border glyphs, so it is drawn without an outline even when an
    // outline size is set.
    const bool outlined = isOutlineEnabled() && !_outlineGlyphs.empty();
    // The passes go from back to front: shadow, border, fill. With an outline the shadow takes the
    // border's shapes, so it matches the wider silhouette.
    if (_shadowEnabled) {
        queueGlyphs(renderer, transform, outlined ? _outlineGlyphs : _layout.glyphs, _shadowColor,
                    Vec2(_shadowOffset.width, _shadowOffset.height));
    }
    if (outlined) queueGlyphs(renderer, transform, _outlineGlyphs, _outlineColor, Vec2::ZERO);
    // Only the fill takes the node's tint; a red of 200 under a tint of 128 becomes 100. Shadow
    // and border keep their own colours, but the displayed opacity applies to all three in
    // queueGlyphs.
    const Color3B& tint = getDisplayedColor();
    const Color4B fill(toByte(_textColor.r * tint.r / 255.0f), toByte(_textColor.g * tint.g / 255.0f),
                       toByte(_textColor.b * tint.b / 255.0f), _textColor.a);
    queueGlyphs(renderer, transform, _layout.glyphs, fill, Vec2::ZERO);
}

}  // namespace engine
