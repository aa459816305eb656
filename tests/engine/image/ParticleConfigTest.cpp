/*
 * Feeds hand-built dictionaries to ParticleConfig::initWithDictionary and checks the settings,
 * derived values and embedded image that come out. Most cases start from one full gravity emitter
 * and overwrite a single key, so a failure points at that key. The texture cases build a small PNG
 * in memory, optionally deflate it, wrap it in base64 and compare the decoded picture with the
 * pixels that went in. Captured log text is shared between cases, so a case that searches the log
 * clears it first.
 */
#include "engine/image/ParticleConfig.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "engine/image/ImageCodec.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Turns each three bytes into four characters and fills a short last group with '='. The single
// byte 0x4D, for example, gives "TQ==". A full line is 64 characters plus its newline, hence the
// modulus of 65. Since 48 bytes already fill a line and a PNG is longer than that, the decoder
// under test has to cope with line breaks inside the data.
std::string base64Encode(const std::vector<uint8_t>& bytes) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Bytes past the end count as zero, so the leftover bits of the last real character are
        // zero too.
        const uint32_t group = (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                               (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        // One leftover byte ends in two '=' signs, two leftover bytes in one.
        text += i + 1 < bytes.size() ? alphabet[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? alphabet[group & 63] : '=';
        // Property lists wrap their data lines.
        if (text.size() % 65 == 64) text += '\n';
    }
    return text;
}

// windowBits 15 + 16 writes a gzip member, 15 a zlib stream.
std::vector<uint8_t> compress(const std::vector<uint8_t>& bytes, int windowBits) {
    // Zeroed allocator fields make zlib use its default allocation functions.
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound needs an initialised stream. Its upper bound leaves room for the whole result,
    // which is why a single deflate call with Z_FINISH can be expected to reach Z_STREAM_END.
    std::vector<uint8_t> out(deflateBound(&stream, bytes.size()) + 32);
    // zlib declares next_in without const by default but does not write to the input.
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // Cuts the buffer back to the bytes written; the unused tail would otherwise be encoded as
    // part of the data.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// A 4 x 3 opaque picture whose pixels are told apart by position.
std::vector<uint8_t> pngBytes() {
    // Pixel i gets red 20 * i and green 255 - 20 * i, so the twelve pixels run from 0 and 255 to
    // 220 and 35 without leaving the byte range.
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 12; ++i) {
        pixels.insert(pixels.end(),
                      {static_cast<uint8_t>(i * 20), static_cast<uint8_t>(255 - i * 20), 7, 255});
    }
    std::vector<uint8_t> png;
    std::string error;
    EXPECT_TRUE(image_codec::encodePng(pixels.data(), 4, 3, true, png, error)) << error;
    return png;
}

// A complete dictionary that the tests below use as their base. Related settings have different
// values, so that two keys read into each other's fields would be noticed.
ValueMap gravityEmitter() {
    ValueMap map;
    // The float parameter turns arguments such as 90 or -1 into real numbers, while the entries
    // assigned directly stay integers, booleans or strings.
    auto set = [&](const char* key, float value) { map[key] = Value(value); };
    map["emitterType"] = Value(0);
    map["maxParticles"] = Value(120);
    set("duration", -1);
    set("particleLifespan", 1.5f);
    set("particleLifespanVariance", 0.25f);
    set("angle", 90);
    set("angleVariance", 10);
    set("speed", 200);
    set("speedVariance", 20);
    set("gravityx", 3);
    set("gravityy", -400);
    set("radialAcceleration", 5);
    set("radialAccelVariance", 6);
    set("tangentialAcceleration", 7);
    set("tangentialAccelVariance", 8);
    set("sourcePositionx", 160);
    set("sourcePositiony", 240);
    set("sourcePositionVariancex", 30);
    set("sourcePositionVariancey", 4);
    set("startParticleSize", 32);
    set("startParticleSizeVariance", 2);
    set("finishParticleSize", -1);
    set("finishParticleSizeVariance", 1);
    set("rotationStart", 15);
    set("rotationStartVariance", 16);
    set("rotationEnd", 17);
    set("rotationEndVariance", 18);
    set("startColorRed", 1);
    set("startColorGreen", 0.5f);
    set("startColorBlue", 0.25f);
    set("startColorAlpha", 0.75f);
    set("startColorVarianceRed", 0.1f);
    set("startColorVarianceGreen", 0.2f);
    set("startColorVarianceBlue", 0.3f);
    set("startColorVarianceAlpha", 0.4f);
    set("finishColorRed", 0.9f);
    set("finishColorGreen", 0.8f);
    set("finishColorBlue", 0.7f);
    set("finishColorAlpha", 0);
    set("finishColorVarianceRed", 0.01f);
    set("finishColorVarianceGreen", 0.02f);
    set("finishColorVarianceBlue", 0.03f);
    set("finishColorVarianceAlpha", 0.04f);
    map["blendFuncSource"] = Value(770);
    map["blendFuncDestination"] = Value(1);
    map["positionType"] = Value(2);
    map["rotationIsDir"] = Value(true);
    map["textureFileName"] = Value("spark.png");
    return map;
}

class ParticleConfigTest : public ::testing::Test {
protected:
    // Runs after the test body's locals are gone, so that autoreleased objects do not pile up from
    // one test to the next.
    void TearDown() override { AutoreleasePool::instance().drain(); }
};

TEST_F(ParticleConfigTest, ReadsEveryGravityEmitterSetting) {
    ParticleConfig config;
    ASSERT_TRUE(config.initWithDictionary(gravityEmitter(), "particles/sparks.plist"));
    EXPECT_EQ(config.emitterType, ParticleEmitterType::Gravity);
    EXPECT_EQ(config.maxParticles, 120);
    // The list's -1 has to equal the constant that stands for an endless emitter.
    EXPECT_EQ(config.duration, ParticleConfig::DURATION_INFINITY);
    EXPECT_FLOAT_EQ(config.particleLifespan, 1.5f);
    EXPECT_FLOAT_EQ(config.particleLifespanVariance, 0.25f);
    // The rate has no key of its own; it is maxParticles divided by the lifespan, here 120 / 1.5 =
    // 80 per second.
    EXPECT_FLOAT_EQ(config.emissionRate, 120 / 1.5f);
    EXPECT_EQ(config.angle, 90);
    EXPECT_EQ(config.angleVariance, 10);
    EXPECT_EQ(config.speed, 200);
    EXPECT_EQ(config.speedVariance, 20);
    EXPECT_EQ(config.gravity, Vec2(3, -400));
    EXPECT_EQ(config.radialAcceleration, 5);
    EXPECT_EQ(config.radialAccelerationVariance, 6);
    EXPECT_EQ(config.tangentialAcceleration, 7);
    EXPECT_EQ(config.tangentialAccelerationVariance, 8);
    EXPECT_EQ(config.sourcePosition, Vec2(160, 240));
    EXPECT_EQ(config.sourcePositionVariance, Vec2(30, 4));
    EXPECT_EQ(config.startParticleSize, 32);
    EXPECT_EQ(config.startParticleSizeVariance, 2);
    // Here -1 is a marker and not a size, so it must come through unchanged.
    EXPECT_EQ(config.finishParticleSize, ParticleConfig::START_SIZE_EQUAL_TO_END_SIZE);
    EXPECT_EQ(config.finishParticleSizeVariance, 1);
    EXPECT_EQ(config.rotationStart, 15);
    EXPECT_EQ(config.rotationStartVariance, 16);
    EXPECT_EQ(config.rotationEnd, 17);
    EXPECT_EQ(config.rotationEndVariance, 18);
    EXPECT_EQ(config.startColor, Color4F(1, 0.5f, 0.25f, 0.75f));
    EXPECT_EQ(config.startColorVariance, Color4F(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(config.finishColor, Color4F(0.9f, 0.8f, 0.7f, 0));
    EXPECT_EQ(config.finishColorVariance, Color4F(0.01f, 0.02f, 0.03f, 0.04f));
    EXPECT_EQ(config.blendFuncSource, 770u);
    EXPECT_EQ(config.blendFuncDestination, 1u);
    EXPECT_EQ(config.positionType, ParticlePositionType::Grouped);
    EXPECT_TRUE(config.rotationIsDir);
    EXPECT_EQ(config.textureFileName, "spark.png");
    // The texture is looked up beside the list: the directory of "particles/sparks.plist" joined
    // with "spark.png".
    EXPECT_EQ(config.texturePath, "particles/spark.png");
    EXPECT_FALSE(config.embeddedImage);
}

TEST_F(ParticleConfigTest, ReadsRadiusEmitterSettingsAndDefaults) {
    // Leaves out lifespan, position type, blend functions and texture, so the later checks see the
    // defaults.
    ValueMap map{{"maxParticles", Value(50)},     {"emitterType", Value(1)},
                 {"maxRadius", Value(100)},       {"maxRadiusVariance", Value(10)},
                 {"minRadius", Value(5)},         {"minRadiusVariance", Value(1)},
                 {"rotatePerSecond", Value(180)}, {"rotatePerSecondVariance", Value(30)}};
    ParticleConfig config;
    ASSERT_TRUE(config.initWithDictionary(map));
    EXPECT_EQ(config.emitterType, ParticleEmitterType::Radius);
    EXPECT_EQ(config.maxRadius, 100);
    EXPECT_EQ(config.maxRadiusVariance, 10);
    EXPECT_EQ(config.minRadius, 5);
    EXPECT_EQ(config.minRadiusVariance, 1);
    EXPECT_EQ(config.rotatePerSecond, 180);
    EXPECT_EQ(config.rotatePerSecondVariance, 30);
    // Dividing 50 particles by a missing lifespan must not produce an infinite rate.
    EXPECT_EQ(config.emissionRate, 0) << "no lifespan, no emission";
    EXPECT_EQ(config.positionType, ParticlePositionType::Free);
    EXPECT_EQ(config.blendFuncSource, 1u);
    EXPECT_EQ(config.blendFuncDestination, 0x0303u);
    // With neither a texture name nor a list path there is nothing to build a path from.
    EXPECT_EQ(config.texturePath, "");
}

TEST_F(ParticleConfigTest, DecodesEmbeddedTexturesInEveryEncoding) {
    const std::vector<uint8_t> png = pngBytes();
    const struct {
        const char* name;
        std::string data;
    } cases[] = {
        {"gzip", base64Encode(compress(png, 15 + 16))},
        {"zlib", base64Encode(compress(png, 15))},
        {"plain", base64Encode(png)},
    };
    for (const auto& c : cases) {
        ValueMap map = gravityEmitter();
        // textureFileName is still set in this dictionary, so the embedded data has to be decoded
        // even when a file is named.
        map["textureImageData"] = Value(c.data);
        ParticleConfig config;
        ASSERT_TRUE(config.initWithDictionary(map)) << c.name;
        ASSERT_TRUE(config.embeddedImage) << c.name;
        EXPECT_EQ(config.embeddedImage->getWidth(), 4) << c.name;
        EXPECT_EQ(config.embeddedImage->getHeight(), 3) << c.name;
        // Pixel 11 is the last column of the last row, 44 bytes in at four bytes per pixel. It was
        // written as red 11 * 20 = 220 and green 255 - 220 = 35, so a wrong row or channel order
        // would fail here.
        const uint8_t* last = config.embeddedImage->getData() + 11 * 4;
        EXPECT_EQ(last[0], 220) << c.name;
        EXPECT_EQ(last[1], 35) << c.name;
    }
}

TEST_F(ParticleConfigTest, BrokenEmbeddedTexturesLeaveTheRestOfTheConfig) {
    std::vector<uint8_t> gzip = compress(pngBytes(), 15 + 16);
    std::vector<uint8_t> flipped = gzip;
    // The middle byte lies well between the gzip header and trailer. Either inflating stops there
    // or the checksum in the trailer no longer matches.
    flipped[flipped.size() / 2] ^= 0xFF;
    const std::vector<uint8_t> truncated(gzip.begin(), gzip.begin() + static_cast<long>(gzip.size() / 2));
    // A valid gzip member around 300 letters: inflating succeeds, and the failure must come from
    // the image step.
    const std::vector<uint8_t> notAnImage = compress(std::vector<uint8_t>(300, 'x'), 15 + 16);
    // Each case breaks a different stage or breaks it differently, and the logged text tells which
    // stage gave up.
    const struct {
        const char* name;
        std::string data;
        const char* logged;
    } cases[] = {
        {"not base64", "@@@@ this is not base64", "not valid base64"},
        {"truncated gzip", base64Encode(truncated), "cannot be inflated"},
        {"corrupt gzip", base64Encode(flipped), "cannot be inflated"},
        {"gzip of text", base64Encode(notAnImage), "not an image"},
    };
    for (const auto& c : cases) {
        ValueMap map = gravityEmitter();
        map["textureImageData"] = Value(c.data);
        ParticleConfig config;
        // Two cases expect the same message, so text left from the earlier one would let the later
        // one pass wrongly.
        Log::clearCaptured();
        // A bad texture does not fail the whole list; the call still succeeds and only the image
        // is left unset.
        ASSERT_TRUE(config.initWithDictionary(map, "broken.plist")) << c.name;
        EXPECT_FALSE(config.embeddedImage) << c.name;
        EXPECT_TRUE(Log::contains(c.logged)) << c.name;
        EXPECT_EQ(config.maxParticles, 120) << c.name;
        EXPECT_EQ(config.textureFileName, "spark.png") << c.name;
    }
}

TEST_F(ParticleConfigTest, RefusesListsWithoutParticles) {
    ParticleConfig config;
    EXPECT_FALSE(config.initWithDictionary(ValueMap{}));
    ValueMap map = gravityEmitter();
    // The dictionary is complete apart from this, so the zero count alone causes the refusal.
    map["maxParticles"] = Value(0);
    EXPECT_FALSE(config.initWithDictionary(map));
}

TEST_F(ParticleConfigTest, HugeParticleCountsAreHeldAtTheLimit) {
    // Covers the largest int, a large round count and the first value above the limit.
    for (const int asked : {2147483647, 40000000, ParticleConfig::MAX_PARTICLES + 1}) {
        Log::clearCaptured();
        ValueMap map = gravityEmitter();
        map["maxParticles"] = Value(asked);
        ParticleConfig config;
        ASSERT_TRUE(config.initWithDictionary(map, "huge.plist")) << asked;
        EXPECT_EQ(config.maxParticles, ParticleConfig::MAX_PARTICLES) << asked;
        // The rate must follow the limited count; using the requested one would give an emission
        // rate far above what the pool can hold.
        EXPECT_FLOAT_EQ(config.emissionRate, ParticleConfig::MAX_PARTICLES / 1.5f) << asked;
        // The message names the list, so the file with the excessive count can be found.
        EXPECT_TRUE(Log::contains("huge.plist")) << asked;
    }
    // The limit itself is still allowed and passes through unchanged.
    ValueMap map = gravityEmitter();
    map["maxParticles"] = Value(ParticleConfig::MAX_PARTICLES);
    ParticleConfig config;
    ASSERT_TRUE(config.initWithDictionary(map));
    EXPECT_EQ(config.maxParticles, ParticleConfig::MAX_PARTICLES);
}

}  // namespace
}  // namespace engine
