#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/image/Image.h"

namespace engine {

enum class ParticleEmitterType { Gravity = 0, Radius = 1 };
/// Free: particles stay where they were emitted in the world; Relative: they follow the emitter's
/// parent; Grouped: they move with the emitter itself.
enum class ParticlePositionType { Free = 0, Relative = 1, Grouped = 2 };

/// The settings of a particle-designer property list. Angles are in degrees, times in seconds,
/// colours in 0..1; "Variance" fields are the +- range around their base value.
struct ParticleConfig {
    /// duration value: emit until stopped.
    static constexpr float DURATION_INFINITY = -1;
    /// finishParticleSize value: particles keep their start size.
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;
    /// The most particles one system keeps room for; a list asking for more gets this many.
    static constexpr int MAX_PARTICLES = 10000;

    ParticleEmitterType emitterType = ParticleEmitterType::Gravity;
    int maxParticles = 0;
    float duration = DURATION_INFINITY;
    float particleLifespan = 0, particleLifespanVariance = 0;
    float angle = 0, angleVariance = 0;
    /// Particles per second: maxParticles / particleLifespan (0 when the lifespan is 0).
    float emissionRate = 0;
    Vec2 sourcePosition;
    Vec2 sourcePositionVariance;
    float startParticleSize = 0, startParticleSizeVariance = 0;
    float finishParticleSize = 0, finishParticleSizeVariance = 0;
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;
    Color4F startColor{0, 0, 0, 0}, startColorVariance{0, 0, 0, 0};
    Color4F finishColor{0, 0, 0, 0}, finishColorVariance{0, 0, 0, 0};
    /// GL blend factors (GL_ONE, GL_ONE_MINUS_SRC_ALPHA by default).
    unsigned blendFuncSource = 1, blendFuncDestination = 0x0303;
    ParticlePositionType positionType = ParticlePositionType::Free;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    /// Particles turn to face their direction of motion.
    bool rotationIsDir = false;

    // Radius mode.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    /// As the list names it; may be empty when the texture is embedded.
    std::string textureFileName;
    /// textureFileName in the folder of the list, when both are known.
    std::string texturePath;
    /// The decoded "textureImageData" (base64 of a gzip, zlib or plain PNG/JPEG); null when the list
    /// has none or it cannot be decoded.
    RefPtr<Image> embeddedImage;

    /// Reads a particle list's dictionary; plistFile (may be empty) is where it came from, for
    /// texturePath. False (and a log line) when it has no positive "maxParticles"; a count above
    /// MAX_PARTICLES is held there and a broken embedded image, both with a log line.
    bool initWithDictionary(const ValueMap& dictionary, const std::string& plistFile = "");
};

}  // namespace engine
