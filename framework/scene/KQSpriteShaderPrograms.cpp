/*
 * Holds the fragment texts of the effect sprites as constant strings. The HSL effects are joined
 * at compile time from shared inputs, the HSL conversions and a main function; the others are
 * written out whole. The uniform names must match the strings the sprite classes pass when they
 * bind values, since nothing checks them at compile time. CC_Texture0 is used but not declared in
 * these texts, so whatever builds the program has to supply it.
 */
#include "framework/scene/KQSpriteShaderPrograms.h"

#include <array>
#include <cstddef>

namespace {

/// The texts joined into one constant string at compile time.
template <size_t... N>
constexpr std::array<char, (N + ...) - sizeof...(N) + 1> join(const char (&... parts)[N]) {
    // Each N counts its part's terminator; all are taken off and one is added back. "ab" and "c"
    // have N 3 and 2, so 3 + 2 - 2 + 1 = 4 characters: abc and the terminator.
    std::array<char, (N + ...) - sizeof...(N) + 1> out{};
    size_t at = 0;
    // Copying stops at each part's terminator, so the last element keeps the zero it was
    // initialised with and ends the joined string.
    for (const char* part : {static_cast<const char*>(parts)...})
        while (*part) out[at++] = *part++;
    return out;
}

constexpr char kInputs[] = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
)";

// The inputs of kInputs plus the sampler that KQSpriteShader looks up by this name.
constexpr char kMaskInputs[] = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_mask;
)";

// RGB to HSL and back, all values 0 to 1.
constexpr char kHsl[] = R"(
vec3 rgbToHsl(vec3 c) {
    float mn = min(min(c.r, c.g), c.b);
    float mx = max(max(c.r, c.g), c.b);
    float d = mx - mn;
    float l = (mx + mn) / 2.0;
    if (d == 0.0) return vec3(0.0, 0.0, l);
    float s = l < 0.5 ? d / (mx + mn) : d / (2.0 - mx - mn);
    float dR = ((mx - c.r) / 6.0 + d / 2.0) / d;
    float dG = ((mx - c.g) / 6.0 + d / 2.0) / d;
    float dB = ((mx - c.b) / 6.0 + d / 2.0) / d;
    float h;
    if (c.r == mx) h = dB - dG;
    else if (c.g == mx) h = 1.0 / 3.0 + dR - dB;
    else h = 2.0 / 3.0 + dG - dR;
    if (h < 0.0) h += 1.0;
    else if (h > 1.0) h -= 1.0;
    return vec3(h, s, l);
}
float hueToChannel(float f1, float f2, float h) {
    if (h < 0.0) h += 1.0;
    else if (h > 1.0) h -= 1.0;
    if (6.0 * h < 1.0) return f1 + (f2 - f1) * 6.0 * h;
    if (2.0 * h < 1.0) return f2;
    if (3.0 * h < 2.0) return f1 + (f2 - f1) * (2.0 / 3.0 - h) * 6.0;
    return f1;
}
vec3 hslToRgb(vec3 hsl) {
    if (hsl.y == 0.0) return vec3(hsl.z);
    float f2 = hsl.z < 0.5 ? hsl.z * (1.0 + hsl.y) : (hsl.z + hsl.y) - hsl.y * hsl.z;
    float f1 = 2.0 * hsl.z - f2;
    return vec3(hueToChannel(f1, f2, hsl.x + 1.0 / 3.0), hueToChannel(f1, f2, hsl.x),
                hueToChannel(f1, f2, hsl.x - 1.0 / 3.0));
}
)";

// The transfer effects: combine(source HSL, mask HSL), given before this text, picks the parts;
// transparent texels stay as they are.
constexpr char kTransferMain[] = R"(
void main() {
    vec4 s = texture2D(CC_Texture0, v_texCoord);
    vec4 m = texture2D(u_mask, v_texCoord);
    if (m.a == 0.0 || s.a == 0.0) {
        gl_FragColor = v_fragmentColor * s;
        return;
    }
    gl_FragColor = v_fragmentColor * vec4(hslToRgb(combine(rgbToHsl(s.rgb), rgbToHsl(m.rgb))), s.a);
}
)";

// combine stands before kTransferMain because GLSL needs a function declared before its call.
// Sprite HSL (0, 0.5, 0.4) with mask (0.3, 1, 0.5) gives (0.3, 0.5, 0.4); a grey sprite texel has
// saturation 0 and stays grey under any hue.
constexpr auto kHue =
    join(kMaskInputs, kHsl, "vec3 combine(vec3 s, vec3 m) { return vec3(m.x, s.y, s.z); }\n", kTransferMain);
constexpr auto kSaturation =
    join(kMaskInputs, kHsl, "vec3 combine(vec3 s, vec3 m) { return vec3(s.x, m.y, s.z); }\n", kTransferMain);
constexpr auto kLuminosity =
    join(kMaskInputs, kHsl, "vec3 combine(vec3 s, vec3 m) { return vec3(s.x, s.y, m.z); }\n", kTransferMain);
// A grey mask texel passes on saturation 0, so the sprite's texel turns grey and keeps its
// lightness.
constexpr auto kColor =
    join(kMaskInputs, kHsl, "vec3 combine(vec3 s, vec3 m) { return vec3(m.x, m.y, s.z); }\n", kTransferMain);

// A red c_mask is HSL (0, 1, 0.5): with both scales 1, a sprite texel of saturation 0.6 and
// lightness 0.8 becomes (0, 0.6, 0.4). A grey texel stays grey, as its saturation of 0 makes the
// product 0.
constexpr auto kColorHsl = join(kInputs, kHsl, R"(
uniform float s_scale;
uniform float l_scale;
uniform vec3 c_mask;
void main() {
    vec4 s = texture2D(CC_Texture0, v_texCoord);
    vec3 sh = rgbToHsl(s.rgb);
    vec3 q = rgbToHsl(c_mask);
    vec3 rgb = hslToRgb(vec3(q.x, q.y * sh.y * s_scale, sh.z * q.z * l_scale));
    gl_FragColor = v_fragmentColor * vec4(rgb, s.a);
}
)");

}  // namespace

// These point into the constant arrays above, which live as long as the program, so the pointers
// may be kept.
const char* const kqshader_sprite_hue_frag = kHue.data();
const char* const kqshader_sprite_saturation_frag = kSaturation.data();
const char* const kqshader_sprite_luminosity_frag = kLuminosity.data();
const char* const kqshader_sprite_color_frag = kColor.data();
const char* const kqshader_sprite_color_hsl_frag = kColorHsl.data();

// The product can only darken: 0.5 x 0.5 = 0.25. A mask texel with alpha 0 also makes the result
// transparent.
const char* const kqshader_sprite_multiply_frag = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_mask;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord) * texture2D(u_mask, v_texCoord);
}
)";

// The result is never darker than either input: 0.5 and 0.5 give 1 - 0.5 x 0.5 = 0.75. The mask's
// alpha is not used.
const char* const kqshader_sprite_screen_frag = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_mask;
void main() {
    vec4 s = texture2D(CC_Texture0, v_texCoord);
    vec4 m = texture2D(u_mask, v_texCoord);
    gl_FragColor = v_fragmentColor * vec4(1.0 - (1.0 - s.rgb) * (1.0 - m.rgb), s.a);
}
)";

// step picks light from 0.5 upwards, for each channel on its own. With mask 0.8, sprite 0.25 gives
// 2 x 0.25 x 0.8 = 0.4 and sprite 0.75 gives 1 - 2 x 0.25 x 0.2 = 0.9. At sprite 0.5 both formulas
// equal the mask, so there is no jump between them.
const char* const kqshader_sprite_overlay_frag = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_mask;
void main() {
    vec4 s = texture2D(CC_Texture0, v_texCoord);
    vec4 m = texture2D(u_mask, v_texCoord);
    vec3 dark = 2.0 * s.rgb * m.rgb;
    vec3 light = 1.0 - 2.0 * (1.0 - s.rgb) * (1.0 - m.rgb);
    gl_FragColor = v_fragmentColor * vec4(mix(dark, light, step(0.5, s.rgb)), s.a);
}
)";

// Loops have constant bounds (GLSL ES 1.00) and stop early.
const char* const kqshader_sprite_blur_frag = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform vec2 resolution;
uniform float blurRadius;
uniform float sampleStep;
void main() {
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = 1; i < 64; ++i) {
        float x = -blurRadius + float(i) * sampleStep;
        if (x >= blurRadius) break;
        for (int j = 1; j < 64; ++j) {
            float y = -blurRadius + float(j) * sampleStep;
            if (y >= blurRadius) break;
            float w = (blurRadius - abs(x)) * (blurRadius - abs(y));
            sum += texture2D(CC_Texture0, v_texCoord + vec2(x * resolution.x, y * resolution.y)) * w;
            total += w;
        }
    }
    vec4 color = total > 0.0 ? sum / total : texture2D(CC_Texture0, v_texCoord);
    gl_FragColor = color * v_fragmentColor;
}
)";

// The offsets -3.333, -1.667, 0, 1.667 and 3.333 weigh 1.667, 3.333, 5, 3.333 and 1.667, which add
// up to 15 per axis and 15 x 15 = 225 in all. That is the fixed divisor, so a change to the
// offsets or weights needs a new one.
const char* const kqshader_sprite_blurquick_frag = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform vec2 resolution;
void main() {
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 5; ++i) {
        float x = float(i - 2) * 1.666667;
        for (int j = 0; j < 5; ++j) {
            float y = float(j - 2) * 1.666667;
            float w = (5.0 - abs(x)) * (5.0 - abs(y));
            sum += texture2D(CC_Texture0, v_texCoord + vec2(x * resolution.x, y * resolution.y)) * w;
        }
    }
    gl_FragColor = sum / 225.0 * v_fragmentColor;
}
)";

// o is the pixel's place in its block: with mosaic 12, window pixel (27, 5) has o = (3, 5).
// Stepping back by o brings all pixels of a block to the same corner when one texel covers one
// pixel, so they compute the same colour. With 12 x 12 samples, each column's 12 differences are
// scaled by 1/12 and the sum of the columns by 1/12 again, which makes the mean of 144
// differences; adding the first sample back gives the average.
const char* const kqshader_sprite_mosaic_frag = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform vec2 resolution;
uniform float mosaic;
void main() {
    vec2 o = mod(floor(gl_FragCoord.xy), mosaic);
    // Medium precision may be half floats, whose sums of many samples lose their low bits: the block
    // adds up how far each sample lies from its first one, a column at a time, each column scaled down
    // to its share, so that every partial sum stays small.
    float count = min(ceil(mosaic), 64.0);
    float share = 1.0 / count;
    vec2 corner = v_texCoord - o / resolution;
    vec4 first = texture2D(CC_Texture0, corner);
    vec4 offset = vec4(0.0);
    for (int x = 0; x < 64; ++x) {
        if (float(x) >= count) break;
        vec4 column = vec4(0.0);
        for (int y = 0; y < 64; ++y) {
            if (float(y) >= count) break;
            column += texture2D(CC_Texture0, v_texCoord - (o + vec2(float(x), float(y))) / resolution) - first;
        }
        offset += column * share;
    }
    gl_FragColor = first + offset * share;
}
)";
