#pragma once

// The effect sprites that combine the sprite's texels with the mask's (setMaskTexture), each a
// fragment program of KQSpriteShaderPrograms.h. Without a mask texture the program samples no mask.

#include <string>

#include "framework/scene/KQSpriteShader.h"

/// "hue": the mask's hue on the sprite's saturation and lightness, where both are not transparent.
class KQSpriteShaderHue : public KQSpriteShader {
public:
    static KQSpriteShaderHue* create(const std::string& file);
    const char* getShaderFrag() const override;
    const char* getShaderName() const override { return "hue"; }
};

/// "saturation": the mask's saturation on the sprite's hue and lightness.
class KQSpriteShaderSaturation : public KQSpriteShader {
public:
    static KQSpriteShaderSaturation* create(const std::string& file);
    const char* getShaderFrag() const override;
    const char* getShaderName() const override { return "saturation"; }
};

/// "luminosity": the mask's lightness on the sprite's hue and saturation.
class KQSpriteShaderLuminosity : public KQSpriteShader {
public:
    static KQSpriteShaderLuminosity* create(const std::string& file);
    const char* getShaderFrag() const override;
    const char* getShaderName() const override { return "luminosity"; }
};

/// "color": the mask's hue and saturation on the sprite's lightness.
class KQSpriteShaderColor : public KQSpriteShader {
public:
    static KQSpriteShaderColor* create(const std::string& file);
    const char* getShaderFrag() const override;
    const char* getShaderName() const override { return "color"; }
};

/// "multiply": sprite times mask, all four channels.
class KQSpriteShaderMultiply : public KQSpriteShader {
public:
    static KQSpriteShaderMultiply* create(const std::string& file);
    const char* getShaderFrag() const override;
    const char* getShaderName() const override { return "multiply"; }
};

/// "screen": 1 - (1 - sprite)(1 - mask) per colour channel, the sprite's alpha.
class KQSpriteShaderScreen : public KQSpriteShader {
public:
    static KQSpriteShaderScreen* create(const std::string& file);
    const char* getShaderFrag() const override;
    const char* getShaderName() const override { return "screen"; }
};

/// "overlay": multiply in the sprite's dark channels, screen in its light ones (doubled).
class KQSpriteShaderOverlay : public KQSpriteShader {
public:
    static KQSpriteShaderOverlay* create(const std::string& file);
    const char* getShaderFrag() const override;
    const char* getShaderName() const override { return "overlay"; }
};
