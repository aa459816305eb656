#pragma once

// The fragment programs of the shader sprites, GLSL ES 1.00 after the engine's prelude
// (CC_Texture0, precision). Each reads v_fragmentColor (V, the sprite's colour and opacity) and
// v_texCoord; S is the sprite's texel and M the texel of the sampler u_mask at v_texCoord.

#include "framework/core/KQGrayProgram.h"  // kqshader_sprite_gray_frag

/// "hue": V x S where M.a or S.a is 0, else V x (HSL(hue M, saturation S, lightness S), S.a).
extern const char* const kqshader_sprite_hue_frag;
/// "saturation": as hue with HSL(hue S, saturation M, lightness S).
extern const char* const kqshader_sprite_saturation_frag;
/// "luminosity": as hue with HSL(hue S, saturation S, lightness M).
extern const char* const kqshader_sprite_luminosity_frag;
/// "color": as hue with HSL(hue M, saturation M, lightness S).
extern const char* const kqshader_sprite_color_frag;
/// "multiply": V x S x M.
extern const char* const kqshader_sprite_multiply_frag;
/// "screen": V x (1 - (1 - S.rgb)(1 - M.rgb), S.a).
extern const char* const kqshader_sprite_screen_frag;
/// "overlay": V x (2 S M where S < 0.5, else 1 - 2 (1 - S)(1 - M), per channel; S.a).
extern const char* const kqshader_sprite_overlay_frag;
/// "colorhsl": with Q = c_mask, V x (HSL(hue Q, saturation Q x saturation S x s_scale,
/// lightness S x lightness Q x l_scale), S.a).
extern const char* const kqshader_sprite_color_hsl_frag;
/// "blur": the average of S at offsets x, y = -R + t, -R + 2t, ... below R texels (R blurRadius,
/// t sampleStep, texel size resolution), weighted (R - |x|)(R - |y|), times V.
extern const char* const kqshader_sprite_blur_frag;
/// "blurQuick": the blur of radius 5 with 5 x 5 samples 5/3 texels apart, times V.
extern const char* const kqshader_sprite_blurquick_frag;
/// "mosaic": with o = window pixel mod m (m = mosaic), the average of S at
/// v_texCoord - (o + (x, y)) / resolution for x, y in 0 .. m - 1 (at most 64 each); no V.
extern const char* const kqshader_sprite_mosaic_frag;
