/*
 * Fills an image from a file, encoded bytes or raw pixels, and writes it out as PNG or JPEG. The
 * init routes clear the object before filling it, so a failed one leaves it empty. Loading a file
 * resolves the path, then hands the bytes to the in-memory decoder. Colour may be held multiplied
 * by alpha; a flag records this, because saving a PNG with alpha has to divide it out again.
 */
#include "engine/image/Image.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "engine/image/ImageCodec.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

std::atomic<bool> s_premultiplyOnDecode{true};

constexpr int JPEG_QUALITY = 90;

// The result keeps its dot: "a/x.PNG" gives ".png". A dot before the last slash belongs to a
// folder, so "a.b/x" gives an empty string.
std::string lowerCaseExtension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Adding 127 rounds to the nearest value: 201 at alpha 128 gives 25855 / 255 = 101, where plain
// truncation would give 100.
uint8_t multiply(uint8_t colour, uint8_t alpha) {
    return static_cast<uint8_t>((colour * alpha + 127) / 255);
}

// Alpha must not be zero; the caller checks. Undoes multiply up to rounding: 101 at alpha 128
// gives 25819 / 128 = 201. Colour above its alpha, possible in raw data, is capped: 200 at alpha
// 100 would give 510.
uint8_t divide(uint8_t colour, uint8_t alpha) {
    return static_cast<uint8_t>(std::min(255, (colour * 255 + alpha / 2) / alpha));
}

}  // namespace

void Image::setPNGPremultipliedAlphaEnabled(bool enabled) {
    s_premultiplyOnDecode.store(enabled);
}

bool Image::isPNGPremultipliedAlphaEnabled() {
    return s_premultiplyOnDecode.load();
}

void Image::clear() {
    _data.clear();
    _width = _height = 0;
    _hasAlpha = _premultipliedAlpha = false;
    _filePath.clear();
}

bool Image::initWithImageFile(const std::string& path, bool premultiply) {
    FileUtils& files = FileUtils::instance();
    const std::string resolvedPath = files.fullPathForFilename(path);
    if (resolvedPath.empty()) {
        // This return comes before initWithImageData, which does the clearing on the other paths.
        clear();
        log("Image: cannot find \"%s\"", path.c_str());
        return false;
    }
    const std::vector<uint8_t> bytes = files.getDataFromFile(resolvedPath);
    if (!initWithImageData(bytes.data(), bytes.size(), premultiply)) {
        log("Image: failed to decode \"%s\"", resolvedPath.c_str());
        return false;
    }
    // Has to come after decoding, because initWithImageData clears the path.
    _filePath = resolvedPath;
    return true;
}

bool Image::initWithImageData(const uint8_t* data, size_t length, bool premultiply) {
    clear();
    // Decoding into a local keeps partial results of a failed decode out of the image.
    image_codec::DecodedPixels pixels;
    std::string error;
    bool decoded = false;
    if (image_codec::isPng(data, length)) {
        decoded = image_codec::decodePng(data, length, MAX_DIMENSION, pixels, error);
    } else if (image_codec::isJpeg(data, length)) {
        decoded = image_codec::decodeJpeg(data, length, MAX_DIMENSION, pixels, error);
    } else {
        error = "unknown image format";
    }
    if (!decoded) {
        log("Image: %s", error.c_str());
        return false;
    }
    _data = std::move(pixels.rgba);
    _width = pixels.width;
    _height = pixels.height;
    _hasAlpha = pixels.hasAlpha;
    // Opaque pixels are the same premultiplied or not, so every decode honours the choice.
    if (premultiply) {
        if (_hasAlpha) premultiplyAlpha();
        _premultipliedAlpha = true;
    }
    return true;
}

bool Image::initWithRawData(const uint8_t* data, size_t length, int width, int height, int bitsPerComponent,
                            bool preMulti) {
    clear();
    if (bitsPerComponent != 8) {
        log("Image: raw data with %d bits per component is not supported", bitsPerComponent);
        return false;
    }
    if (!data) {
        log("Image: raw data is null");
        return false;
    }
    if (width <= 0 || height <= 0 || width > MAX_DIMENSION || height > MAX_DIMENSION) {
        log("Image: raw data of size %dx%d is out of range", width, height);
        return false;
    }
    // The range check above bounds this at 16384 * 16384 * 4 = 1073741824 bytes, so the product
    // cannot overflow. Extra input bytes beyond it are ignored.
    const size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (length < needed) {
        log("Image: raw data holds %zu bytes, %dx%d RGBA needs %zu", length, width, height, needed);
        return false;
    }
    _data.assign(data, data + needed);
    _width = width;
    _height = height;
    // Set without looking at the pixels, so fully opaque raw data also reports alpha.
    _hasAlpha = true;
    _premultipliedAlpha = preMulti;
    return true;
}

// Works in place and leaves the flag to the caller. It must run once per decode, since a second
// pass would darken the colour again.
void Image::premultiplyAlpha() {
    for (size_t i = 0; i + 3 < _data.size(); i += 4) {
        const uint8_t alpha = _data[i + 3];
        for (size_t c = 0; c < 3; ++c) _data[i + c] = multiply(_data[i + c], alpha);
    }
}

bool Image::saveToFile(const std::string& path, bool isToRGB) const {
    if (_data.empty()) {
        log("Image: cannot save an empty image to \"%s\"", path.c_str());
        return false;
    }
    const std::string extension = lowerCaseExtension(path);
    const bool png = extension == ".png";
    if (!png && extension != ".jpg" && extension != ".jpeg") {
        log("Image: cannot save \"%s\": only .png, .jpg and .jpeg are supported", path.c_str());
        return false;
    }
    const bool withAlpha = png && !isToRGB;

    // PNG stores straight alpha. Without alpha the premultiplied colour is the picture over black,
    // which is what the stored colour already is.
    const uint8_t* pixels = _data.data();
    // Declared outside the block because pixels may point into it until encoding is done. Working
    // on a copy leaves the image itself premultiplied.
    std::vector<uint8_t> straight;
    if (withAlpha && _premultipliedAlpha) {
        straight = _data;
        for (size_t i = 0; i + 3 < straight.size(); i += 4) {
            const uint8_t alpha = straight[i + 3];
            // At alpha 0 the original colour is lost, so black is written and the division by zero
            // avoided.
            for (size_t c = 0; c < 3; ++c) straight[i + c] = alpha ? divide(straight[i + c], alpha) : 0;
        }
        pixels = straight.data();
    }

    std::vector<uint8_t> encoded;
    std::string error;
    const bool ok = png ? image_codec::encodePng(pixels, _width, _height, withAlpha, encoded, error)
                        : image_codec::encodeJpeg(pixels, _width, _height, JPEG_QUALITY, encoded, error);
    if (!ok) {
        log("Image: cannot encode \"%s\": %s", path.c_str(), error.c_str());
        return false;
    }
    return FileUtils::instance().writeDataToFile(encoded, path);
}

}  // namespace engine
