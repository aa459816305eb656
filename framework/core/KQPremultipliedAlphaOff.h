#pragma once

#include "engine/image/Image.h"

/// Turns the engine's process-wide premultiplied-alpha switch off for the images decoded while it
/// lives, when asked to, and always on again at the end.
class KQPremultipliedAlphaOff {
public:
    explicit KQPremultipliedAlphaOff(bool off) : _off(off) {
        if (_off) engine::Image::setPNGPremultipliedAlphaEnabled(false);
    }
    ~KQPremultipliedAlphaOff() {
        if (_off) engine::Image::setPNGPremultipliedAlphaEnabled(true);
    }
    KQPremultipliedAlphaOff(const KQPremultipliedAlphaOff&) = delete;
    KQPremultipliedAlphaOff& operator=(const KQPremultipliedAlphaOff&) = delete;

private:
    bool _off;
};
