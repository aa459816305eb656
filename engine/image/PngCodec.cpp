/*
 * Recognises PNG data and converts between PNG bytes and tightly packed 8-bit pixels in memory.
 * Decoding reads the header, checks the dimensions, then has libpng expand whatever the file holds
 * to RGBA; encoding takes RGBA and drops the alpha channel first when it is not wanted. Failures
 * return false with a text in `error`.
 */
#include <png.h>

#include <cstring>

#include "engine/image/ImageCodec.h"

// Uses libpng's simplified API: it keeps libpng's longjmp-based error handling inside the library
// and reports failures through png_image::message.
namespace engine::image_codec {

bool isPng(const uint8_t* data, size_t length) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return data && length >= sizeof(signature) && std::memcmp(data, signature, sizeof(signature)) == 0;
}

bool decodePng(const uint8_t* data, size_t length, int maxDimension, DecodedPixels& out, std::string& error) {
    png_image image;
    // libpng requires the control structure to be zeroed, with the version set, before its first
    // use.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length)) {
        error = image.message;
        return false;
    }
    const auto maxSide = static_cast<png_uint_32>(maxDimension);
    // The header alone gives the size, so an oversized image is refused before its pixel buffer is
    // allocated.
    if (image.width == 0 || image.height == 0 || image.width > maxSide || image.height > maxSide) {
        error = "image size " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                " is out of range";
        // The begin call left read state allocated. The finish call releases it itself, on failure
        // too, so this early exit is the one that must free it.
        png_image_free(&image);
        return false;
    }
    // A colour key (tRNS) counts as alpha too: the simplified API reports it through this flag.
    const bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Setting the format requests the conversion and overwrites the file's own format, so the
    // alpha flag has to be taken before. PNG_IMAGE_SIZE depends on it as well: 100x50 in RGBA
    // needs 20000 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        error = image.message;
        return false;
    }
    out.rgba = std::move(pixels);
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.hasAlpha = hasAlpha;
    return true;
}

bool encodePng(const uint8_t* rgba, int width, int height, bool withAlpha, std::vector<uint8_t>& out,
               std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;

    const uint8_t* source = rgba;
    std::vector<uint8_t> rgb;
    if (!withAlpha) {
        const size_t pixelCount = static_cast<size_t>(width) * static_cast<size_t>(height);
        rgb.resize(pixelCount * 3);
        // Pixel 2, for example, moves from bytes 8-10 of the source to bytes 6-8 of the copy; its
        // alpha at byte 11 is left behind.
        for (size_t i = 0; i < pixelCount; ++i) std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
        source = rgb.data();
    }

    // With a null buffer libpng only reports the size needed; the second call writes the data. A
    // stride of 0 means rows without padding.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, source, 0, nullptr)) {
        error = image.message;
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, source, 0, nullptr)) {
        error = image.message;
        out.clear();
        return false;
    }
    // The second call stores the number of bytes actually written in `size`, so the buffer is cut
    // to that.
    out.resize(size);
    return true;
}

}  // namespace engine::image_codec
