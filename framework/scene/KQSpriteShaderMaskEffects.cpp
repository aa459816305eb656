/*
 * Pairs each mask effect with its fragment text and leaves the rest to the base class. create
 * loads the file, and the base's initialisation asks the virtual getShaderName and getShaderFrag
 * which program to install. None of these classes binds parameters, so the mask is the one input
 * besides the sprite itself.
 */
#include "framework/scene/KQSpriteShaderMaskEffects.h"

#include "framework/scene/KQSpriteShaderPrograms.h"

KQSpriteShaderHue* KQSpriteShaderHue::create(const std::string& file) {
    return createEffect<KQSpriteShaderHue>(file);
}

const char* KQSpriteShaderHue::getShaderFrag() const {
    return kqshader_sprite_hue_frag;
}

KQSpriteShaderSaturation* KQSpriteShaderSaturation::create(const std::string& file) {
    return createEffect<KQSpriteShaderSaturation>(file);
}

// A grey mask texel has saturation 0 and turns the sprite's texel grey at its own lightness.
const char* KQSpriteShaderSaturation::getShaderFrag() const {
    return kqshader_sprite_saturation_frag;
}

KQSpriteShaderLuminosity* KQSpriteShaderLuminosity::create(const std::string& file) {
    return createEffect<KQSpriteShaderLuminosity>(file);
}

// A white mask texel has lightness 1 and turns the sprite's texel white; a black one turns it
// black.
const char* KQSpriteShaderLuminosity::getShaderFrag() const {
    return kqshader_sprite_luminosity_frag;
}

KQSpriteShaderColor* KQSpriteShaderColor::create(const std::string& file) {
    return createEffect<KQSpriteShaderColor>(file);
}

const char* KQSpriteShaderColor::getShaderFrag() const {
    return kqshader_sprite_color_frag;
}

KQSpriteShaderMultiply* KQSpriteShaderMultiply::create(const std::string& file) {
    return createEffect<KQSpriteShaderMultiply>(file);
}

const char* KQSpriteShaderMultiply::getShaderFrag() const {
    return kqshader_sprite_multiply_frag;
}

KQSpriteShaderScreen* KQSpriteShaderScreen::create(const std::string& file) {
    return createEffect<KQSpriteShaderScreen>(file);
}

const char* KQSpriteShaderScreen::getShaderFrag() const {
    return kqshader_sprite_screen_frag;
}

KQSpriteShaderOverlay* KQSpriteShaderOverlay::create(const std::string& file) {
    return createEffect<KQSpriteShaderOverlay>(file);
}

const char* KQSpriteShaderOverlay::getShaderFrag() const {
    return kqshader_sprite_overlay_frag;
}
