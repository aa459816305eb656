#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// PNG and JPEG conversion between file bytes and RGBA8888 pixels (row 0 = top row).
// The functions never throw or abort on bad input: they return false and say why in `error`.
namespace engine::image_codec {

struct DecodedPixels {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
};

bool isPng(const uint8_t* data, size_t length);
bool isJpeg(const uint8_t* data, size_t length);

/// Decodes a PNG whose width and height are at most maxDimension.
bool decodePng(const uint8_t* data, size_t length, int maxDimension, DecodedPixels& out, std::string& error);
/// Decodes a baseline or progressive JPEG (grayscale or colour); a truncated stream is an error.
bool decodeJpeg(const uint8_t* data, size_t length, int maxDimension, DecodedPixels& out, std::string& error);

/// Encodes width*height RGBA pixels as PNG, dropping alpha unless withAlpha.
bool encodePng(const uint8_t* rgba, int width, int height, bool withAlpha, std::vector<uint8_t>& out,
               std::string& error);
/// Encodes width*height RGBA pixels as an RGB JPEG of the given quality (1-100).
bool encodeJpeg(const uint8_t* rgba, int width, int height, int quality, std::vector<uint8_t>& out,
                std::string& error);

}  // namespace engine::image_codec
