/*
 * Draws small generated textures through the shader sprites and compares the frame's pixels with
 * the same effects worked out on the CPU. The helpers turn bytes into channels from 0 to 1, apply
 * an effect's formula in doubles and round back to bytes at the end, so the tolerances cover the
 * GPU's lower precision. Sprites are drawn one texel per pixel from a fixed corner, which lets a
 * texel's expected value be matched to a single pixel. The tests also check how programs are
 * shared, through the cache that KQSpriteShader::getShader looks names up in.
 */
#include "framework/scene/KQSpriteShader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/core/KQGrayProgram.h"
#include "framework/scene/KQSpriteShaderBlur.h"
#include "framework/scene/KQSpriteShaderBlurQuick.h"
#include "framework/scene/KQSpriteShaderColorHSL.h"
#include "framework/scene/KQSpriteShaderGray.h"
#include "framework/scene/KQSpriteShaderMaskEffects.h"
#include "framework/scene/KQSpriteShaderMosaic.h"
#include "tests/framework/scene/KQCanvasFixture.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using enginetest::colorNear;

/// A colour with channels from 0 to 1.
struct Rgba {
    double r, g, b, a;
};

Rgba toRgba(Color4B c) {
    return {c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0};
}

Color4B toBytes(const Rgba& c) {
    auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return Color4B(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Multiplies alpha as well as colour, so a transparent factor makes the product transparent.
Rgba times(const Rgba& a, const Rgba& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// ---- the effects' formulas on the CPU

struct Hsl {
    // All three run from 0 to 1, the hue too: red is 0, green 1/3 and blue 2/3.
    double h, s, l;
};

// For (255, 128, 0) the extremes are 1 and 0, so l = 0.5 and s = 1. Red is the largest channel, so
// h = dB - dG = 0.667 - 0.583, about 0.084 or 30 degrees.
Hsl rgbToHsl(const Rgba& c) {
    const double mn = std::min({c.r, c.g, c.b}), mx = std::max({c.r, c.g, c.b}), d = mx - mn;
    const double l = (mx + mn) / 2;
    // Grays have no hue and leave here with hue 0. This also keeps the divisors below from being
    // 0: mx + mn is 0 only for black, 2 - mx - mn only for white, and d only for grays.
    if (d == 0) return {0, 0, l};
    const double s = l < 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
    const double dR = ((mx - c.r) / 6 + d / 2) / d, dG = ((mx - c.g) / 6 + d / 2) / d,
                 dB = ((mx - c.b) / 6 + d / 2) / d;
    // The exact comparison is sound because mx is a copy of one of the channels. When two channels
    // tie, either branch gives the same hue: yellow gets 1/6 from both the red and the green one.
    // A red leaning to blue comes out negative and is wrapped below.
    double h = c.r == mx ? dB - dG : c.g == mx ? 1.0 / 3 + dR - dB : 2.0 / 3 + dG - dR;
    if (h < 0) h += 1;
    if (h > 1) h -= 1;
    return {h, s, l};
}

// One channel as a function of hue: it rises from f1 to f2 over the first sixth, stays at f2 up to
// one half, falls back by two thirds and then rests at f1. With f1 = 0 and f2 = 1, a hue of 1/12
// gives 0.5. Callers pass a hue shifted by at most a third, so wrapping once is enough.
double hueToChannel(double f1, double f2, double h) {
    if (h < 0) h += 1;
    if (h > 1) h -= 1;
    if (6 * h < 1) return f1 + (f2 - f1) * 6 * h;
    if (2 * h < 1) return f2;
    if (3 * h < 2) return f1 + (f2 - f1) * (2.0 / 3 - h) * 6;
    return f1;
}

Rgba hslToRgb(const Hsl& c, double alpha) {
    if (c.s == 0) return {c.l, c.l, c.l, alpha};
    // f2 is the largest channel and f1 the smallest, with l midway between them. For l = 0.5 and s
    // = 1 they are 1 and 0; for l = 1 both are 1, which is white whatever the hue.
    const double f2 = c.l < 0.5 ? c.l * (1 + c.s) : (c.l + c.s) - c.s * c.l, f1 = 2 * c.l - f2;
    return {hueToChannel(f1, f2, c.h + 1.0 / 3), hueToChannel(f1, f2, c.h),
            hueToChannel(f1, f2, c.h - 1.0 / 3), alpha};
}

using Combine = std::function<Hsl(const Hsl& s, const Hsl& m)>;

/// V x S where the mask or the sprite is transparent, else V x (HSL of combine, S.a).
std::function<Rgba(Rgba, Rgba)> transfer(Combine combine) {
    // The combination is captured by value, so the returned function can outlive the call and be
    // kept in a table. The mask's alpha is only compared with 0: a half transparent mask texel
    // works as fully as an opaque one.
    return [combine](Rgba s, Rgba m) {
        if (m.a == 0 || s.a == 0) return s;
        return hslToRgb(combine(rgbToHsl(s), rgbToHsl(m)), s.a);
    };
}

// The sprite's channel, not the mask's, picks the branch, and both give m at s = 0.5, so there is
// no jump. A mask of 0.5 changes nothing: s = 0.25 gives 2 x 0.25 x 0.5 = 0.25, and s = 0.8 gives
// 1 - 2 x 0.2 x 0.5 = 0.8.
double overlayChannel(double s, double m) {
    return s < 0.5 ? 2 * s * m : 1 - 2 * (1 - s) * (1 - m);
}

using MakeEffect = std::function<KQSpriteShader*(const std::string&)>;

// One row of the effect table. The name is used both as the key in the program cache and as the
// sprite's expected shader name, so it must match the effect's own spelling.
struct MaskEffect {
    const char* name;
    MakeEffect make;
    /// The output before the vertex colour, from the sprite's and the mask's texels.
    std::function<Rgba(Rgba, Rgba)> formula;
};

// Built before the tests run, when there is no GL context yet. The rows therefore hold functions
// that make a sprite later, and no sprites.
const MaskEffect kMaskEffects[] = {
    {"hue", [](const std::string& f) { return KQSpriteShaderHue::create(f); },
     transfer([](const Hsl& s, const Hsl& m) {
         // A gray mask texel has hue 0, so it turns the sprite's colour towards red instead of
         // leaving it.
         return Hsl{m.h, s.s, s.l};
     })},
    {"saturation", [](const std::string& f) { return KQSpriteShaderSaturation::create(f); },
     transfer([](const Hsl& s, const Hsl& m) {
         // A gray mask texel has saturation 0 and so makes the sprite gray at its own lightness.
         return Hsl{s.h, m.s, s.l};
     })},
    {"luminosity", [](const std::string& f) { return KQSpriteShaderLuminosity::create(f); },
     transfer([](const Hsl& s, const Hsl& m) {
         return Hsl{s.h, s.s, m.l};
     })},
    {"color", [](const std::string& f) { return KQSpriteShaderColor::create(f); },
     transfer([](const Hsl& s, const Hsl& m) {
         return Hsl{m.h, m.s, s.l};
     })},
    {"multiply", [](const std::string& f) { return KQSpriteShaderMultiply::create(f); },
     [](Rgba s, Rgba m) { return times(s, m); }},
    {"screen", [](const std::string& f) { return KQSpriteShaderScreen::create(f); },
     [](Rgba s, Rgba m) {
         // The mask's alpha plays no part: its transparent texels are black, and black leaves the
         // colour as it is. The result keeps the sprite's alpha.
         return Rgba{1 - (1 - s.r) * (1 - m.r), 1 - (1 - s.g) * (1 - m.g), 1 - (1 - s.b) * (1 - m.b), s.a};
     }},
    {"overlay", [](const std::string& f) { return KQSpriteShaderOverlay::create(f); },
     [](Rgba s, Rgba m) {
         // Alpha is the sprite's here too, so a transparent black mask texel still darkens, unlike
         // in the four HSL effects, which skip it.
         return Rgba{overlayChannel(s.r, m.r), overlayChannel(s.g, m.g), overlayChannel(s.b, m.b), s.a};
     }},
};

// A 4 x 2 sprite over a 4 x 2 mask, top row first. The mask's bottom row is white, black, gray and
// transparent: multiply by white and screen with black leave the sprite as it is.
const std::vector<Color4B> kSpriteTexels = {
    {200, 80, 40, 255}, {30, 160, 90, 255}, {120, 120, 200, 255}, {250, 250, 250, 255},
    {200, 80, 40, 255}, {30, 160, 90, 255}, {120, 120, 200, 255}, {60, 20, 140, 255},
};
// Has the sprite's size, so texel i of the one meets texel i of the other with no filtering
// between neighbours.
const std::vector<Color4B> kMaskTexels = {
    {0, 0, 255, 255},     {255, 200, 0, 255}, {100, 30, 60, 255},   {0, 0, 0, 0},
    {255, 255, 255, 255}, {0, 0, 0, 255},     {128, 128, 128, 255}, {0, 0, 0, 0},
};

/// Effect sprites drawn one texel per pixel over the black frame, their bottom-left corner at (x0, y0).
class KQSpriteShaderTest : public kqtest::CanvasTest {
protected:
    // An offset from the frame's corner, so that a sprite drawn from the wrong origin misses the
    // pixels read. Both are multiples of 4, which the mosaic test's blocks of 4 rely on to start
    // at the sprite's edge.
    static constexpr int x0 = 8, y0 = 8;

    /// Shows the sprite with its bottom-left corner at (x0, y0) and draws a frame.
    void show(engine::Sprite* sprite) {
        // The position is that of the sprite's middle, so half the size is added: an 8 x 8 sprite
        // goes to (12, 12). It is taken out again after the frame so that the next sprite is drawn
        // alone. The scene's reference goes with it, so a sprite that is shown again needs one
        // held by the test.
        const engine::Size size = sprite->getContentSize();
        sprite->setPosition(x0 + size.width / 2, y0 + size.height / 2);
        scene->addChild(sprite);
        frame();
        sprite->removeFromParent();
    }
    /// The frame's pixel of texel (column, row from the top) of a sprite h texels high.
    Color4B texelPixel(int column, int row, int height) const {
        // Rows count from the top but pixels from the bottom: in a sprite 2 texels high, row 0 is
        // at y = 9 and row 1 at y = 8.
        return pixelAt(x0 + column, y0 + height - 1 - row);
    }

    // Goes through a PNG file and the texture cache, the same way in which a sprite gets its own
    // texture.
    engine::Texture2D* texture(const std::string& name, int width, int height,
                               const std::vector<Color4B>& texels) {
        return engine::Director::getInstance()->getTextureCache()->addImage(
            writePng(name, width, height, texels));
    }
};

TEST_F(KQSpriteShaderTest, MaskEffectsFollowTheirFormulasWithOneProgramPerEffect) {
    const std::string spriteFile = writePng("sprite.png", 4, 2, kSpriteTexels);
    engine::Texture2D* mask = texture("mask.png", 4, 2, kMaskTexels);
    ASSERT_NE(mask, nullptr);
    const Color3B tint(255, 200, 128);
    const Rgba v = toRgba(Color4B(tint, 255));
    std::set<engine::GLProgram*> programs;
    for (const MaskEffect& effect : kMaskEffects) {
        SCOPED_TRACE(effect.name);
        // Nothing is cached before the first sprite of an effect exists, so programs are made on
        // demand and do not carry over from earlier tests.
        EXPECT_EQ(KQSpriteShader::getShader(effect.name), nullptr);
        KQSpriteShader* sprite = effect.make(spriteFile);
        ASSERT_NE(sprite, nullptr);
        EXPECT_STREQ(sprite->getShaderName(), effect.name);
        engine::GLProgram* program = KQSpriteShader::getShader(effect.name);
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(sprite->getGLProgramState()->getGLProgram(), program);
        // The set refuses a program it already holds, so this fails if two effects share one.
        EXPECT_TRUE(programs.insert(program).second);
        // A second sprite of the effect finds the program in the cache.
        KQSpriteShader* second = effect.make(spriteFile);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->getGLProgramState()->getGLProgram(), program);

        sprite->setMaskTexture(mask);
        sprite->setColor(tint);
        show(sprite);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 4; ++column) {
                const size_t i = static_cast<size_t>(row * 4 + column);
                // The tint comes after the effect. For "multiply", texel 1 is (30, 160, 90) x
                // (255, 200, 0) = (30, 125, 0), and the tint's 200/255 then takes the green down
                // to 98.
                const Rgba out = times(v, effect.formula(toRgba(kSpriteTexels[i]), toRgba(kMaskTexels[i])));
                Color4B expected = toBytes(out);
                expected.a = 255;  // drawn over the opaque frame
                // Premultiplied drawing over black: the colour of a transparent result is what it carries.
                EXPECT_TRUE(colorNear(texelPixel(column, row, 2), expected, 2))
                    << "texel " << column << ", " << row;
            }
    }
}

// These cases have an exact answer, the sprite's own texel, so they are compared without a
// tolerance and do not depend on the CPU formulas.
TEST_F(KQSpriteShaderTest, MultiplyByWhiteAndScreenWithBlackLeaveTheSprite) {
    const std::string spriteFile = writePng("sprite.png", 4, 2, kSpriteTexels);
    engine::Texture2D* mask = texture("mask.png", 4, 2, kMaskTexels);
    struct Case {
        // Keeps the sprites alive across the frames drawn for the others; neither is in the scene
        // while it waits its turn.
        engine::RefPtr<KQSpriteShader> sprite;
        int column;  // of the mask's bottom row
    };
    const Case cases[] = {{KQSpriteShaderMultiply::create(spriteFile), 0},
                          {KQSpriteShaderScreen::create(spriteFile), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite->getShaderName());
        c.sprite->setMaskTexture(mask);
        show(c.sprite.get());
        // Row 1 is the bottom row and starts at index 4: multiply reads column 0, under white, and
        // screen column 1, under black.
        EXPECT_EQ(texelPixel(c.column, 1, 2), kSpriteTexels[static_cast<size_t>(4 + c.column)]);
    }
    // The hue of a transparent mask texel leaves the sprite too.
    KQSpriteShaderHue* hue = KQSpriteShaderHue::create(spriteFile);
    hue->setMaskTexture(mask);
    show(hue);
    EXPECT_EQ(texelPixel(3, 0, 2), kSpriteTexels[3]);
}

TEST_F(KQSpriteShaderTest, ColourHslTintsWithTheMaskColourAndScales) {
    KQSpriteShaderColorHSL* sprite =
        KQSpriteShaderColorHSL::create(writePng("sprite.png", 4, 2, kSpriteTexels));
    ASSERT_NE(sprite, nullptr);
    const Color3B q(255, 128, 0);
    sprite->setMaskColor(q);
    sprite->setSaturationScale(0.5f);
    sprite->setLuminosityScale(1.5f);
    show(sprite);
    const Hsl mask = rgbToHsl(toRgba(Color4B(q, 255)));
    for (int column = 0; column < 4; ++column) {
        const Hsl s = rgbToHsl(toRgba(kSpriteTexels[static_cast<size_t>(column)]));
        // The hue is the mask colour's alone, while saturation and lightness are products, each
        // with its scale. Texel 0, (200, 80, 40), has s = 0.667 and l = 0.471; with the mask's 1
        // and 0.5 they become 0.333 and 0.353.
        const Color4B expected = toBytes(hslToRgb({mask.h, mask.s * s.s * 0.5, s.l * mask.l * 1.5}, 1));
        EXPECT_TRUE(colorNear(texelPixel(column, 0, 2), expected, 2)) << "texel " << column;
    }
}

TEST_F(KQSpriteShaderTest, GraySpritesShowTheLuminanceThroughTheSharedGrayProgram) {
    KQSpriteShaderGray* sprite = KQSpriteShaderGray::create(writePng("sprite.png", 4, 2, kSpriteTexels));
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isGrayEnabled());
    // The effect has no program of its own: the class and the lookup by name both lead to the one
    // that gray mode uses on other sprites.
    EXPECT_EQ(KQSpriteShaderGray::getShader(), KQGrayProgram::get());
    EXPECT_EQ(KQSpriteShader::getShader("gray"), KQGrayProgram::get());
    show(sprite);
    for (int column = 0; column < 4; ++column) {
        const Rgba s = toRgba(kSpriteTexels[static_cast<size_t>(column)]);
        // The weights add up to 1, so grays keep their level. Texel 0, (200, 80, 40), gives 59.8 +
        // 47.0 + 4.6, about 111.
        const double g = 0.299 * s.r + 0.587 * s.g + 0.114 * s.b;
        EXPECT_TRUE(colorNear(texelPixel(column, 0, 2), toBytes({g, g, g, 1}), 2)) << "texel " << column;
    }
}

// Gray mode swaps the sprite's program, so leaving it has to bring back the effect's own program
// and not a plain one. The drawn pixel then shows that the mask set before the switch is still in
// use.
TEST_F(KQSpriteShaderTest, GrayModeOnAnEffectSpriteComesBackToTheEffect) {
    const std::string spriteFile = writePng("sprite.png", 4, 2, kSpriteTexels);
    KQSpriteShaderMultiply* sprite = KQSpriteShaderMultiply::create(spriteFile);
    ASSERT_NE(sprite, nullptr);
    sprite->setMaskTexture(texture("mask.png", 4, 2, kMaskTexels));
    sprite->setGrayEnabled(true, true);
    EXPECT_EQ(sprite->getGLProgramState()->getGLProgram(), KQGrayProgram::get());
    sprite->setGrayEnabled(false, true);
    EXPECT_EQ(sprite->getGLProgramState()->getGLProgram(), KQSpriteShader::getShader("multiply"));
    show(sprite);
    // (30, 160, 90) times the mask's (255, 200, 0): not a gray.
    EXPECT_TRUE(colorNear(texelPixel(1, 0, 2), Color4B(30, 125, 0, 255), 2));
}

// ---- blurs and mosaic: textures sampled between texels, as GL's linear filter does

/// An 8 x 8 opaque pattern, top row first.
std::vector<Color4B> pattern() {
    // Red and green change unevenly along both axes, so a flipped or shifted sample shows. Blue is
    // a checkerboard, where an error of half a texel makes the largest difference.
    std::vector<Color4B> texels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            texels.emplace_back(static_cast<uint8_t>((x * 37 + y * 11) % 256),
                                static_cast<uint8_t>(x * y * 4), static_cast<uint8_t>((x + y) % 2 ? 255 : 0),
                                255);
    return texels;
}

/// The texel (column, row from the top) with the edges clamped.
Rgba texel(const std::vector<Color4B>& texels, int column, int row) {
    // Samples beyond the border repeat the edge texel, as clamped texture coordinates do. The size
    // is fixed at 8 x 8, so this fits pattern() and no other texels.
    column = std::clamp(column, 0, 7);
    row = std::clamp(row, 0, 7);
    return toRgba(texels[static_cast<size_t>(row * 8 + column)]);
}

/// Linear filtering at (x, y) in texels, (0, 0) the centre of the top-left texel.
Rgba bilinear(const std::vector<Color4B>& texels, double x, double y) {
    // Floor, not a plain cast, since blur offsets reach below 0: x = -0.5 must lie halfway between
    // texels -1 and 0, while a cast would give 0 and a fraction of -0.5. At x = 2.25 the result is
    // 0.75 of texel 2 and 0.25 of texel 3.
    const double fx = std::floor(x), fy = std::floor(y), ax = x - fx, ay = y - fy;
    const int cx = static_cast<int>(fx), cy = static_cast<int>(fy);
    auto mix = [](const Rgba& a, const Rgba& b, double t) {
        return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                    a.a + (b.a - a.a) * t};
    };
    return mix(mix(texel(texels, cx, cy), texel(texels, cx + 1, cy), ax),
               mix(texel(texels, cx, cy + 1), texel(texels, cx + 1, cy + 1), ax), ay);
}

/// The blur formula at texel (column, row): offsets -R + t, -R + 2t, ... below R, tent weights.
Rgba blur(const std::vector<Color4B>& texels, int column, int row, double radius, double step) {
    Rgba sum{0, 0, 0, 0};
    double total = 0;
    // Radius 5 and step 5/3 give the offsets -3.33, -1.67, 0, 1.67 and 3.33. The small margin
    // keeps a sum that rounding left just below the radius from counting as a sixth.
    for (double x = -radius + step; x < radius - 1e-9; x += step)
        for (double y = -radius + step; y < radius - 1e-9; y += step) {
            // The weight falls evenly to 0 at the radius on each axis: radius 2 gives 1, 2, 1, so
            // the middle sample counts 4 and a corner 1, out of 16.
            const double w = (radius - std::fabs(x)) * (radius - std::fabs(y));
            // Texture y runs down the picture.
            const Rgba s = bilinear(texels, column + x, row + y);
            sum = {sum.r + s.r * w, sum.g + s.g * w, sum.b + s.b * w, sum.a + s.a * w};
            total += w;
        }
    // Dividing by the sum of the weights keeps an even area at its own colour for any radius and
    // step.
    return {sum.r / total, sum.g / total, sum.b / total, sum.a / total};
}

TEST_F(KQSpriteShaderTest, BlursAverageWithTentWeightsAndTheQuickBlurIsTheDefaultOne) {
    const std::vector<Color4B> texels = pattern();
    const std::string file = writePng("pattern.png", 8, 8, texels);
    EXPECT_EQ(KQSpriteShader::getShader("blur"), nullptr);

    KQSpriteShaderBlur* defaults = KQSpriteShaderBlur::create(file);
    ASSERT_NE(defaults, nullptr);
    // Out of range values are dropped and not clamped, so the defaults remain: radius 5 and 3
    // samples, a step of 5/3.
    defaults->setBlurRadius(0);     // ignored
    defaults->setBlurSampleNum(1);  // ignored
    KQSpriteShaderBlur* narrow = KQSpriteShaderBlur::create(file);
    narrow->setBlurRadius(2);
    narrow->setBlurSampleNum(2);  // offsets -1, 0, 1 with weights 1, 2, 1
    KQSpriteShaderBlurQuick* quick = KQSpriteShaderBlurQuick::create(file);
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(KQSpriteShader::getShader("blur"), KQSpriteShaderBlur::getShader());
    // The narrow blur and the default one share a program, so radius and sample count must belong
    // to each sprite; stored with the program, the last setting would win for both.
    EXPECT_EQ(narrow->getGLProgramState()->getGLProgram(), KQSpriteShaderBlur::getShader());
    EXPECT_EQ(quick->getGLProgramState()->getGLProgram(), KQSpriteShaderBlurQuick::getShader());

    struct Case {
        engine::RefPtr<engine::Sprite> sprite;
        double radius, step;
    };
    // The quick blur has a program of its own but is held to the numbers of the default blur. The
    // step is the radius divided by the sample number, 2 / 2 = 1 for the narrow one.
    const Case cases[] = {{defaults, 5, 5.0 / 3}, {quick, 5, 5.0 / 3}, {narrow, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "radius " << c.radius << (c.sprite.get() == quick ? ", quick" : ""));
        show(c.sprite.get());
        // Columns 0 and 6 and rows 1 and 7 are close enough to the border for samples to fall
        // outside, so the edge clamping is covered along with the inside.
        for (int column : {0, 3, 6})
            for (int row : {1, 4, 7})
                EXPECT_TRUE(colorNear(texelPixel(column, row, 8),
                                      toBytes(blur(texels, column, row, c.radius, c.step)), 3))
                    << "texel " << column << ", " << row;
    }
}

TEST_F(KQSpriteShaderTest, MosaicBlocksShowTheAverageBeforeAndBelowTheirCorner) {
    const std::vector<Color4B> texels = pattern();
    KQSpriteShaderMosaic* sprite = KQSpriteShaderMosaic::create(writePng("pattern.png", 8, 8, texels));
    ASSERT_NE(sprite, nullptr);
    sprite->setMosaic(4);
    sprite->setMosaic(0);                // ignored
    // Black would turn the whole sprite black if it were multiplied in.
    sprite->setColor(Color3B(0, 0, 0));  // the vertex colour is not used
    show(sprite);
    for (int y = y0; y < y0 + 8; ++y)
        for (int x = x0; x < x0 + 8; ++x) {
            // The fragment's texel, less its place in its window-aligned block, less (i, j).
            const int column = x - x0 - x % 4, row = (y0 + 7 - y) - y % 4;
            Rgba sum{0, 0, 0, 0};
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) {
                    const Rgba s = texel(texels, column - i, row - j);
                    sum = {sum.r + s.r / 16, sum.g + s.g / 16, sum.b + s.b / 16, sum.a + s.a / 16};
                }
            EXPECT_TRUE(colorNear(pixelAt(x, y), toBytes(sum), 2)) << "pixel " << x << ", " << y;
        }
}

TEST_F(KQSpriteShaderTest, MosaicAveragesStayWithinOneLevelAtEveryBlockSize) {
    // Sums of up to 64 x 64 samples would lose their low bits in half floats.
    const Color4B colour(200, 100, 50, 255);
    // Shown many times over, so the test holds its own reference; the scene's is dropped after
    // each frame.
    engine::RefPtr<KQSpriteShaderMosaic> sprite(
        KQSpriteShaderMosaic::create(writePng("uniform.png", 8, 8, std::vector<Color4B>(64, colour))));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getMosaic(), 12);
    // The average of an even colour is that colour at every block size, so a deviation can come
    // only from the summing. At 64 there are 4096 samples, and red at 0.784 each adds up to about
    // 3200, where half floats lie 2 apart.
    for (int size = 1; size <= 64; ++size) {
        sprite->setMosaic(static_cast<float>(size));
        show(sprite.get());
        EXPECT_TRUE(colorNear(pixelAt(x0 + 3, y0 + 4), colour, 1)) << "block size " << size;
    }
    // The divisor has to be the number of samples really taken: 9 samples divided by 2.5 x 2.5 =
    // 6.25 would come out 1.44 times too bright.
    sprite->setMosaic(2.5f);  // three samples a side
    show(sprite.get());
    EXPECT_TRUE(colorNear(pixelAt(x0 + 3, y0 + 4), colour, 1)) << "block size 2.5";
}

}  // namespace
