/*
 * Turns atlas text into pages and regions, binds pages to textures and works out texture
 * coordinates. The text is read in one pass, where the current page and region decide what a line
 * means. Textures are requested only once the whole text has parsed, and coordinates come last
 * because a texture's size may replace the one in the text. Any parse error discards the partly
 * filled atlas, so callers get a fully parsed one or null.
 */
#include "engine/skeleton/Atlas.h"

#include <cmath>
#include <cstdlib>
#include <mutex>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/skeleton/AdoptRef.h"
#include "engine/skeleton/SlotTextureMap.h"

namespace engine::skeleton {

namespace {

struct TextureLoaderHolder {
    std::mutex mutex;
    Atlas::TextureLoader loader;
};

TextureLoaderHolder& textureLoader() {
    // Allocated once and never deleted, so the mutex and the loader still exist for code that runs
    // during static destruction.
    static TextureLoaderHolder* const instance = new TextureLoaderHolder();
    return *instance;
}

std::string_view trim(std::string_view text) {
    // The '\r' is what makes CRLF text work: parse cuts lines at '\n' only, which leaves the '\r'
    // at the end of the line.
    const char* blanks = " \t\r";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

/// Comma-separated values after the key's colon, each trimmed.
std::vector<std::string_view> splitValues(std::string_view values) {
    // The result has at least one element: "a, b" gives "a" and "b", and an empty value gives one
    // empty part. parse depends on this when it reads values[0] without a size check. The parts
    // are views into the caller's text.
    std::vector<std::string_view> parts;
    while (true) {
        size_t comma = values.find(',');
        parts.push_back(trim(values.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        values.remove_prefix(comma + 1);
    }
    return parts;
}

/// Whole numbers written in any decimal form ("64", "64.000000", "-3"), rounded to the nearest.
bool parseInts(const std::vector<std::string_view>& parts, size_t count, std::vector<int>& out) {
    if (parts.size() != count) return false;
    out.clear();
    for (std::string_view part : parts) {
        // strtod needs a terminated string, which a view into the middle of the text is not, hence
        // the copy.
        std::string number(part);
        char* end = nullptr;
        double value = std::strtod(number.c_str(), &end);
        // An empty part would leave end on the terminator and pass as 0, so it has its own test.
        // "64x" fails because end stops at the x. The 1e9 limit keeps the rounded value within int
        // for the cast below.
        if (number.empty() || *end != '\0' || !std::isfinite(value) || std::fabs(value) > 1e9) return false;
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
        out.push_back(static_cast<int>(std::lround(value)));
    }
    return true;
}

bool parseBool(std::string_view value, bool& out) {
    if (value == "true") {
        out = true;
    } else if (value == "false") {
        out = false;
    } else {
        // Anything else must be a number, where nonzero means true: "90" is true and "0" is false.
        // The test follows rounding, so "0.4" is false as well.
        std::vector<int> degrees;
        if (!parseInts({value}, 1, degrees)) return false;
        out = degrees[0] != 0;
    }
    return true;
}

}  // namespace

RefPtr<Atlas> Atlas::createFromFile(const std::string& path) {
    FileUtils& files = FileUtils::instance();
    if (files.fullPathForFilename(path).empty()) {
        logPrint(LogPriority::Debug, "engine", "Atlas: no such file: %s", path.c_str());
        return nullptr;
    }
    // The slash stays in the folder, so that "ui/hero.atlas" gives "ui/" and page names can simply
    // be appended. A path without a slash gives an empty folder.
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    RefPtr<Atlas> atlas = adoptRef(new Atlas());
    std::string error;
    // The view of this temporary string need only last for the call, since parse copies into the
    // atlas whatever it keeps.
    if (!atlas->parse(files.getStringFromFile(path), dir, error)) {
        logPrint(LogPriority::Debug, "engine", "Atlas: %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    return atlas;
}

RefPtr<Atlas> Atlas::createFromText(std::string_view text, const std::string& dir) {
    RefPtr<Atlas> atlas = adoptRef(new Atlas());
    std::string error;
    if (!atlas->parse(text, dir, error)) {
        logPrint(LogPriority::Debug, "engine", "Atlas: %s", error.c_str());
        return nullptr;
    }
    return atlas;
}

void Atlas::setTextureLoader(TextureLoader loader) {
    TextureLoaderHolder& holder = textureLoader();
    std::lock_guard<std::mutex> lock(holder.mutex);
    holder.loader = std::move(loader);
}

const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    // Scans in text order, so the first of several regions with the same name wins.
    for (const auto& region : _regions)
        if (region->name == name) return region.get();
    return nullptr;
}

void Atlas::loadPageTexture(AtlasPage& page) {
    RefPtr<Texture2D> texture = _getSlotAttachmentTexture(page.path.c_str());
    if (!texture) {
        TextureLoader loader;
        {
            // The loader is copied under the lock but called after its release, so a slow loader
            // doesn't hold up other threads and may itself call setTextureLoader without deadlock.
            TextureLoaderHolder& holder = textureLoader();
            std::lock_guard<std::mutex> lock(holder.mutex);
            loader = holder.loader;
        }
        if (loader) texture = loader(page.path);
    }
    // A texture that reports no size is still kept, but the page then keeps the size from the
    // text.
    if (texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) {
        page.width = texture->getPixelsWide();
        page.height = texture->getPixelsHigh();
    }
    page.texture = std::move(texture);
}

bool Atlas::parse(std::string_view text, const std::string& dir, std::string& error) {
    AtlasPage* page = nullptr;
    AtlasRegion* region = nullptr;
    bool regionHasOrig = false;  // "size" also sets the untrimmed size unless "orig" gave it
    std::vector<int> numbers;
    int lineNumber = 0;
    // Returns false so that a caller can set the error and leave parse in one statement.
    // lineNumber is captured by reference and gives the line being read at that moment.
    auto fail = [&](const char* what) {
        error = "line " + std::to_string(lineNumber) + ": " + what;
        return false;
    };

    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without '\n' leaves end at npos; the rest of the text is then consumed and
        // the loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;

        std::string_view content = trim(line);
        if (content.empty()) {  // a blank line ends the page
            page = nullptr;
            region = nullptr;
            continue;
        }
        size_t colon = content.find(':');
        if (!page) {
            if (colon != std::string_view::npos) return fail("expected a page name");
            // Pages are allocated one by one so that their addresses hold while the vector grows;
            // regions keep pointers to them.
            _pages.push_back(std::make_unique<AtlasPage>());
            page = _pages.back().get();
            page->name = std::string(content);
            page->path = dir + page->name;
            continue;
        }
        // Within a page, the missing colon alone marks a region name. Indentation plays no part,
        // as the line is already trimmed.
        if (colon == std::string_view::npos) {
            _regions.push_back(std::make_unique<AtlasRegion>());
            region = _regions.back().get();
            region->name = std::string(content);
            region->page = page;
            regionHasOrig = false;
            continue;
        }

        std::string_view key = trim(content.substr(0, colon));
        std::vector<std::string_view> values = splitValues(content.substr(colon + 1));
        // The same key can belong to either: "size" before the first region name is the page's,
        // after it the region's. Unknown keys are skipped in both cases.
        if (!region) {
            if (key == "size") {
                if (!parseInts(values, 2, numbers)) return fail("bad page size");
                page->width = numbers[0];
                page->height = numbers[1];
            } else if (key == "format") {
                page->format = std::string(values[0]);
            } else if (key == "filter") {
                if (values.size() != 2) return fail("bad filter");
                page->minFilter = std::string(values[0]);
                page->magFilter = std::string(values[1]);
            } else if (key == "repeat") {
                page->repeat = std::string(values[0]);
            }
            continue;
        }
        if (key == "rotate") {
            if (values.size() != 1 || !parseBool(values[0], region->rotate)) return fail("bad rotate");
        } else if (key == "xy") {
            if (!parseInts(values, 2, numbers)) return fail("bad xy");
            region->x = numbers[0];
            region->y = numbers[1];
        } else if (key == "size") {
            if (!parseInts(values, 2, numbers)) return fail("bad region size");
            region->width = numbers[0];
            region->height = numbers[1];
            // Either order gives the same result: an earlier "orig" is protected by the flag, and
            // a later one overwrites what "size" put here.
            if (!regionHasOrig) {
                region->originalWidth = numbers[0];
                region->originalHeight = numbers[1];
            }
        } else if (key == "orig") {
            if (!parseInts(values, 2, numbers)) return fail("bad orig");
            regionHasOrig = true;
            region->originalWidth = numbers[0];
            region->originalHeight = numbers[1];
        } else if (key == "offset") {
            if (!parseInts(values, 2, numbers)) return fail("bad offset");
            region->offsetX = numbers[0];
            region->offsetY = numbers[1];
        } else if (key == "index") {
            if (!parseInts(values, 1, numbers)) return fail("bad index");
            region->index = numbers[0];
        } else if (key == "split") {
            if (!parseInts(values, 4, region->splits)) return fail("bad split");
        } else if (key == "pad") {
            if (!parseInts(values, 4, region->pads)) return fail("bad pad");
        }
    }
    if (_pages.empty()) {
        error = "no pages";
        return false;
    }

    // Has to finish before the region loop, which divides by the page sizes settled here.
    for (auto& each : _pages) {
        loadPageTexture(*each);
        if (each->width <= 0 || each->height <= 0)
            logPrint(LogPriority::Debug, "engine",
                     "Atlas: page %s has no size; its regions get no texture area", each->path.c_str());
    }
    for (auto& each : _regions) {
        const AtlasPage& owner = *each->page;
        // Avoids dividing by zero; the region's coordinates stay 0.
        if (owner.width <= 0 || owner.height <= 0) continue;
        const float pageWidth = static_cast<float>(owner.width),
                    pageHeight = static_cast<float>(owner.height);
        // A rotated picture swaps its sides in the page. One of 100 x 40 at (10, 20) covers 40
        // across and 100 down, so on a 200 x 200 page u runs from 0.05 to 0.25 and v from 0.1 to
        // 0.6.
        const int spanX = each->rotate ? each->height : each->width;
        const int spanY = each->rotate ? each->width : each->height;
        each->u = static_cast<float>(each->x) / pageWidth;
        each->v = static_cast<float>(each->y) / pageHeight;
        each->u2 = static_cast<float>(each->x + spanX) / pageWidth;
        each->v2 = static_cast<float>(each->y + spanY) / pageHeight;
    }
    return true;
}

}  // namespace engine::skeleton
