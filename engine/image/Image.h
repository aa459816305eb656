#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

/// A decoded picture in CPU memory: RGBA8888, four bytes per pixel, row 0 is the top row.
class Image : public Ref {
public:
    /// Largest width or height accepted from a file (the largest texture any GL backend takes).
    static constexpr int MAX_DIMENSION = 16384;

    /// Decodes a PNG or JPEG file, found through the file search paths; false (and a log line) when
    /// the file is missing, of another format or malformed.
    bool initWithImageFile(const std::string& path) { return initWithImageFile(path, isPNGPremultipliedAlphaEnabled()); }
    /// As above, premultiplying or not as told rather than as the process-wide switch says
    /// (a loader thread decodes with the switch as it was when the load was asked for).
    bool initWithImageFile(const std::string& path, bool premultiply);
    /// Decodes PNG or JPEG bytes, the format told by their signature.
    bool initWithImageData(const uint8_t* data, size_t length) {
        return initWithImageData(data, length, isPNGPremultipliedAlphaEnabled());
    }
    bool initWithImageData(const uint8_t* data, size_t length, bool premultiply);
    /// Copies width*height RGBA8888 pixels, top row first; only 8 bits per component is supported.
    /// preMulti tells whether the colour is already multiplied by alpha.
    bool initWithRawData(const uint8_t* data, size_t length, int width, int height, int bitsPerComponent = 8,
                         bool preMulti = false);

    /// Writes ".png" (RGB when isToRGB, else RGBA) or ".jpg"/".jpeg" (always RGB) by the path's extension.
    /// Returns whether the file was written. Premultiplied pixels are stored un-premultiplied in RGBA PNGs.
    bool saveToFile(const std::string& path, bool isToRGB = true) const;

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    const uint8_t* getData() const { return _data.data(); }
    uint8_t* getData() { return _data.data(); }
    size_t getDataLen() const { return _data.size(); }
    /// Whether the source carried transparency (an alpha channel or a transparent colour key).
    bool hasAlpha() const { return _hasAlpha; }
    bool hasPremultipliedAlpha() const { return _premultipliedAlpha; }
    /// The resolved path of the decoded file; empty for images made from memory.
    const std::string& getFilePath() const { return _filePath; }

    /// Process-wide switch, on by default: decoded images get their colour multiplied by alpha.
    /// Safe to flip while loader threads decode; each decode reads it once.
    static void setPNGPremultipliedAlphaEnabled(bool enabled);
    static bool isPNGPremultipliedAlphaEnabled();

private:
    void premultiplyAlpha();
    void clear();

    std::vector<uint8_t> _data;
    int _width = 0;
    int _height = 0;
    bool _hasAlpha = false;
    bool _premultipliedAlpha = false;
    std::string _filePath;
};

}  // namespace engine
