/*
 * Reads a bitmap font description in the text format into tables of pages, characters and kerning
 * pairs. initWithFntFile finds and loads the file, initWithString clears the old state and feeds
 * the text line by line to parseLine, and parseLine splits a line with tokenize before storing it
 * by its tag. A malformed line is logged and reading goes on; the font as a whole fails without a
 * positive line height. getGlyph and getKerning then answer from the tables.
 */
#include "engine/text/BMFontConfiguration.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

/// A line such as `char id=65 x=2 y=3` or `info face="Sans Bold" size=32`, split into its tag and
/// key=value attributes; quoted values may hold spaces.
struct FntLine {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> attributes;
    bool wellFormed = true;

    // The first of several attributes with the same key wins.
    const std::string* find(const char* key) const {
        for (const auto& [name, value] : attributes)
            if (name == key) return &value;
        return nullptr;
    }

    /// False when the key is present but not an integer; absent keys leave `out` as it is.
    bool readInt(const char* key, int& out) const {
        const std::string* value = find(key);
        if (!value) return true;
        const char* end = value->data() + value->size();
        int parsed = 0;
        const auto [stop, error] = std::from_chars(value->data(), end, parsed);
        // The whole value has to be a number in int range: "12px", "+3" and an empty value are
        // refused and leave out unchanged.
        if (error != std::errc() || stop != end) return false;
        out = parsed;
        return true;
    }
};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// One index walks the text once, first over the tag, then over the key=value pairs. A malformed
// pair stops it, but the tag is kept so that the caller can name the line in its log.
FntLine tokenize(const std::string& text) {
    FntLine line;
    size_t i = 0;
    const size_t size = text.size();
    while (i < size && isBlank(text[i])) ++i;
    while (i < size && !isBlank(text[i])) line.tag.push_back(text[i++]);
    while (i < size) {
        while (i < size && isBlank(text[i])) ++i;
        if (i >= size) break;
        std::string key;
        while (i < size && !isBlank(text[i]) && text[i] != '=') key.push_back(text[i++]);
        // A blank before the equals sign ends the key, so "id = 5" is malformed.
        if (i >= size || text[i] != '=' || key.empty()) {
            line.wellFormed = false;
            break;
        }
        ++i;
        std::string value;
        if (i < size && text[i] == '"') {
            const size_t close = text.find('"', i + 1);
            if (close == std::string::npos) {
                line.wellFormed = false;
                break;
            }
            value = text.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < size && !isBlank(text[i])) value.push_back(text[i++]);
        }
        line.attributes.emplace_back(std::move(key), std::move(value));
    }
    return line;
}

// The left character fills the high 32 bits, so order matters: 65 then 86 gives 65 * 2^32 + 86, a
// different key from 86 then 65.
uint64_t kerningKey(char32_t left, char32_t right) {
    return (static_cast<uint64_t>(left) << 32) | right;
}

// Keeps the slash so that a file name can be appended: "fonts/a.fnt" gives "fonts/", and a bare
// name gives an empty folder.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool isCodePoint(int value) {
    return value >= 0 && value <= 0x10FFFF;
}

}  // namespace

BMFontConfiguration* BMFontConfiguration::create(const std::string& fntFile) {
    auto* font = new BMFontConfiguration();
    if (!font->initWithFntFile(fntFile)) {
        // Not yet given to the autorelease pool, so a failed font is deleted directly.
        delete font;
        return nullptr;
    }
    font->autorelease();
    return font;
}

void BMFontConfiguration::clear() {
    _fntFile.clear();
    _face.clear();
    _fontSize = _lineHeight = _base = _scaleW = _scaleH = 0;
    _pages.clear();
    _chars.clear();
    _kerning.clear();
}

bool BMFontConfiguration::initWithFntFile(const std::string& fntFile) {
    FileUtils& files = FileUtils::instance();
    const std::string fullPath = files.fullPathForFilename(fntFile);
    if (fullPath.empty()) {
        clear();
        log("BMFontConfiguration: cannot find \"%s\"", fntFile.c_str());
        return false;
    }
    // Pages are resolved next to the file that was found, wherever the search paths led.
    if (!initWithString(files.getStringFromFile(fullPath), fullPath)) return false;
    // initWithString needed the full path to place the pages; from here on the name the caller
    // gave is kept.
    _fntFile = fntFile;
    return true;
}

bool BMFontConfiguration::initWithString(const std::string& contents, const std::string& fntFile) {
    clear();
    // Set before the lines are parsed, because parseLine takes the pages' folder from it.
    _fntFile = fntFile;
    // compare clamps to the text's length, so empty text passes here and fails below for want of a
    // line height.
    if (contents.compare(0, 3, "BMF") == 0 || contents.compare(0, 1, "<") == 0) {
        log("BMFontConfiguration: \"%s\" is a binary or XML font; only the text format is read",
            fntFile.c_str());
        return false;
    }
    std::istringstream lines(contents);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) parseLine(line, ++lineNumber);
    if (_lineHeight <= 0) {
        log("BMFontConfiguration: \"%s\" has no \"common\" line with a positive lineHeight", fntFile.c_str());
        return false;
    }
    return true;
}

void BMFontConfiguration::parseLine(const std::string& text, int lineNumber) {
    const FntLine line = tokenize(text);
    // A blank line has no tag, and the two count lines are not needed because the tables grow as
    // entries come.
    if (line.tag.empty() || line.tag == "chars" || line.tag == "kernings") return;
    bool ok = line.wellFormed;
    if (ok && line.tag == "info") {
        if (const std::string* face = line.find("face")) _face = *face;
        int size = _fontSize;
        ok = line.readInt("size", size);
        // Some exporters write a negative size to mean "match the character height".
        if (ok) _fontSize = size < 0 ? -size : size;
    } else if (ok && line.tag == "common") {
        ok = line.readInt("lineHeight", _lineHeight) && line.readInt("base", _base) &&
             line.readInt("scaleW", _scaleW) && line.readInt("scaleH", _scaleH);
    } else if (ok && line.tag == "page") {
        // readInt accepts a missing key, so the -1 is what makes a line without an id fail.
        int id = -1;
        const std::string* file = line.find("file");
        ok = line.readInt("id", id) && id >= 0 && file && !file->empty();
        if (ok) _pages[id] = file->front() == '/' ? *file : folderOf(_fntFile) + *file;
    } else if (ok && line.tag == "char") {
        // Keys that must be present start at -1 and fail the range checks when absent; the
        // offsets, which may be negative, the advance and the page default to 0.
        int id = -1, x = -1, y = -1, width = -1, height = -1;
        int xOffset = 0, yOffset = 0, xAdvance = 0, page = 0;
        ok = line.readInt("id", id) && line.readInt("x", x) && line.readInt("y", y) &&
             line.readInt("width", width) && line.readInt("height", height) &&
             line.readInt("xoffset", xOffset) && line.readInt("yoffset", yOffset) &&
             line.readInt("xadvance", xAdvance) && line.readInt("page", page) && isCodePoint(id) && x >= 0 &&
             y >= 0 && width >= 0 && height >= 0 && page >= 0;
        if (ok) {
            BMFontChar& glyph = _chars[static_cast<char32_t>(id)];
            glyph.id = static_cast<char32_t>(id);
            glyph.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                              static_cast<float>(height));
            glyph.xOffset = static_cast<float>(xOffset);
            glyph.yOffset = static_cast<float>(yOffset);
            glyph.xAdvance = static_cast<float>(xAdvance);
            glyph.page = page;
        }
    } else if (ok && line.tag == "kerning") {
        int first = -1, second = -1, amount = 0;
        // An amount of 0 is valid, so its presence is tested with find rather than through a
        // starting value.
        ok = line.readInt("first", first) && line.readInt("second", second) &&
             line.readInt("amount", amount) && isCodePoint(first) && isCodePoint(second) &&
             line.find("amount");
        if (ok) {
            _kerning[kerningKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] =
                static_cast<float>(amount);
        }
    }
    if (!ok)
        log("BMFontConfiguration: \"%s\" line %d: malformed \"%s\" line skipped", _fntFile.c_str(),
            lineNumber, line.tag.c_str());
}

std::string BMFontConfiguration::getPageFile(int pageId) const {
    const auto found = _pages.find(pageId);
    return found == _pages.end() ? std::string() : found->second;
}

// The pointer leads into _chars, so it must not be used after the font is read again or cleared.
const BMFontChar* BMFontConfiguration::getChar(char32_t codePoint) const {
    const auto found = _chars.find(codePoint);
    return found == _chars.end() ? nullptr : &found->second;
}

bool BMFontConfiguration::getGlyph(char32_t codePoint, GlyphMetrics& metrics) {
    const BMFontChar* glyph = getChar(codePoint);
    if (!glyph) return false;
    metrics.advance = glyph->xAdvance;
    metrics.bearingX = glyph->xOffset;
    // yOffset counts down from the top of the line and _base is the baseline's distance from that
    // top, so a base of 26 and an offset of 4 put the glyph's top 22 above the baseline.
    metrics.bearingY = static_cast<float>(_base) - glyph->yOffset;
    metrics.page = glyph->page;
    metrics.rect = glyph->rect;
    return true;
}

float BMFontConfiguration::getKerning(char32_t left, char32_t right) const {
    const auto found = _kerning.find(kerningKey(left, right));
    return found == _kerning.end() ? 0.0f : found->second;
}

}  // namespace engine
