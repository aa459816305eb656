/*
 * Turns a particle dictionary into config fields through a small reader that supplies fallbacks
 * for missing keys. Only a particle count that is missing or not positive makes loading fail. An
 * embedded texture goes through base64 decoding, inflating if it is compressed, and image
 * decoding; when one of these steps fails, the reason is logged and the config still loads without
 * that image.
 */
#include "engine/image/ParticleConfig.h"

#include "engine/image/Base64.h"
#include "engine/image/Inflate.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Keeps a reference to the map and hands out pointers into it, so the map must outlive the reader
// and stay unchanged while it is used.
class Reader {
public:
    explicit Reader(const ValueMap& map) : _map(map) {}

    const Value* find(const char* key) const {
        const auto found = _map.find(key);
        return found == _map.end() ? nullptr : &found->second;
    }
    /// The first of the keys that is present, else the fallback.
    float number(const char* key, float fallback = 0, const char* otherKey = nullptr) const {
        if (const Value* value = find(key)) return value->asFloat();
        if (const Value* value = otherKey ? find(otherKey) : nullptr) return value->asFloat();
        return fallback;
    }
    int integer(const char* key, int fallback = 0) const {
        const Value* value = find(key);
        return value ? value->asInt() : fallback;
    }
    std::string text(const char* key) const {
        const Value* value = find(key);
        return value ? value->asString() : std::string();
    }
    // Joins the prefix with each component name, as in "startColorRed". Missing components read as
    // 0, alpha included, so a colour with no keys is fully transparent black.
    Color4F colour(const std::string& prefix) const {
        return {number((prefix + "Red").c_str()), number((prefix + "Green").c_str()),
                number((prefix + "Blue").c_str()), number((prefix + "Alpha").c_str())};
    }

private:
    const ValueMap& _map;
};

// Keeps the trailing slash so that a file name can be appended: "fx/fire.plist" gives "fx/", and
// "fire.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

RefPtr<Image> decodeEmbeddedImage(const std::string& base64, const std::string& plistFile) {
    std::vector<uint8_t> bytes;
    // Text of nothing but white space decodes successfully to no bytes, so emptiness needs its own
    // check.
    if (!base64Decode(base64, bytes) || bytes.empty()) {
        log("ParticleConfig: \"%s\": textureImageData is not valid base64", plistFile.c_str());
        return {};
    }
    // Uncompressed images skip this step: PNG starts with 0x89 and JPEG with 0xFF, whose low four
    // bits are not the 8 that a zlib header needs, and neither is gzip's 0x1F.
    if (isCompressed(bytes.data(), bytes.size())) {
        std::vector<uint8_t> inflated;
        std::string error;
        if (!inflateData(bytes.data(), bytes.size(), inflated, error)) {
            log("ParticleConfig: \"%s\": textureImageData cannot be inflated: %s", plistFile.c_str(),
                error.c_str());
            return {};
        }
        bytes = std::move(inflated);
    }
    RefPtr<Image> image(new Image());
    // Gives up the reference that came with new, leaving the RefPtr as owner; the early return
    // below then frees the image.
    image->release();
    if (!image->initWithImageData(bytes.data(), bytes.size())) {
        log("ParticleConfig: \"%s\": textureImageData is not an image", plistFile.c_str());
        return {};
    }
    return image;
}

}  // namespace

// Starts from a default config, so nothing from an earlier load survives. After a failure the
// fields hold their defaults, except maxParticles, which keeps the rejected value.
bool ParticleConfig::initWithDictionary(const ValueMap& dictionary, const std::string& plistFile) {
    *this = ParticleConfig();
    const Reader in(dictionary);
    maxParticles = in.integer("maxParticles");
    if (maxParticles <= 0) {
        log("ParticleConfig: \"%s\" has no positive \"maxParticles\"", plistFile.c_str());
        return false;
    }
    if (maxParticles > MAX_PARTICLES) {
        log("ParticleConfig: \"%s\" asks for %d particles; keeping room for %d", plistFile.c_str(),
            maxParticles, MAX_PARTICLES);
        // Capped before the emission rate is worked out, so the rate matches the reduced count.
        maxParticles = MAX_PARTICLES;
    }
    // Any value other than 1, or no value, means gravity.
    emitterType = in.integer("emitterType") == 1 ? ParticleEmitterType::Radius : ParticleEmitterType::Gravity;
    duration = in.number("duration", DURATION_INFINITY);
    particleLifespan = in.number("particleLifespan");
    particleLifespanVariance = in.number("particleLifespanVariance");
    // The rate that replaces all particles once per lifespan: 100 particles with a lifespan of 2
    // give 50. A lifespan that is not positive gives 0 instead of a division by zero. The variance
    // is not considered.
    emissionRate = particleLifespan > 0 ? static_cast<float>(maxParticles) / particleLifespan : 0;
    angle = in.number("angle");
    angleVariance = in.number("angleVariance");
    sourcePosition = Vec2(in.number("sourcePositionx"), in.number("sourcePositiony"));
    sourcePositionVariance = Vec2(in.number("sourcePositionVariancex"), in.number("sourcePositionVariancey"));
    startParticleSize = in.number("startParticleSize");
    startParticleSizeVariance = in.number("startParticleSizeVariance");
    finishParticleSize = in.number("finishParticleSize");
    finishParticleSizeVariance = in.number("finishParticleSizeVariance");
    rotationStart = in.number("rotationStart");
    rotationStartVariance = in.number("rotationStartVariance");
    rotationEnd = in.number("rotationEnd");
    rotationEndVariance = in.number("rotationEndVariance");
    startColor = in.colour("startColor");
    startColorVariance = in.colour("startColorVariance");
    finishColor = in.colour("finishColor");
    finishColorVariance = in.colour("finishColorVariance");
    // The fallback is the field's own default, restored by the reset at the top.
    blendFuncSource = static_cast<unsigned>(in.integer("blendFuncSource", static_cast<int>(blendFuncSource)));
    blendFuncDestination =
        static_cast<unsigned>(in.integer("blendFuncDestination", static_cast<int>(blendFuncDestination)));
    const int position = in.integer("positionType");
    positionType = position == 1   ? ParticlePositionType::Relative
                   : position == 2 ? ParticlePositionType::Grouped
                                   : ParticlePositionType::Free;

    // The gravity and radius settings are both read whatever the emitter type, so the unused set
    // may hold values too.
    gravity = Vec2(in.number("gravityx"), in.number("gravityy"));
    speed = in.number("speed");
    speedVariance = in.number("speedVariance");
    radialAcceleration = in.number("radialAcceleration");
    // If both spellings are present, the short one wins.
    radialAccelerationVariance = in.number("radialAccelVariance", 0, "radialAccelerationVariance");
    tangentialAcceleration = in.number("tangentialAcceleration");
    tangentialAccelerationVariance =
        in.number("tangentialAccelVariance", 0, "tangentialAccelerationVariance");
    rotationIsDir = in.find("rotationIsDir") && in.find("rotationIsDir")->asBool();

    maxRadius = in.number("maxRadius");
    maxRadiusVariance = in.number("maxRadiusVariance");
    minRadius = in.number("minRadius");
    minRadiusVariance = in.number("minRadiusVariance");
    rotatePerSecond = in.number("rotatePerSecond");
    rotatePerSecondVariance = in.number("rotatePerSecondVariance");

    textureFileName = in.text("textureFileName");
    if (!textureFileName.empty()) {
        // A relative name is taken from the plist's folder: "spark.png" beside "fx/fire.plist"
        // becomes "fx/spark.png". Whether the file exists is not checked here.
        texturePath =
            textureFileName.front() == '/' ? textureFileName : folderOf(plistFile) + textureFileName;
    }
    const std::string embedded = in.text("textureImageData");
    // Independent of the file name above, so a config can end up with both a texture path and an
    // embedded image.
    if (!embedded.empty()) embeddedImage = decodeEmbeddedImage(embedded, plistFile);
    return true;
}

}  // namespace engine
