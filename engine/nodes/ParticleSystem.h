#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/image/ParticleConfig.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

/// One live particle. Positions are in the emitter's node space, relative to where the emitter
/// was when the particle was born (see ParticleSystem::getParticlePosition).
struct Particle {
    Vec2 pos;
    /// Where the emitter was at birth: world space (free), parent space (relative), unused (grouped).
    Vec2 startPos;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode: angle in radians, turning by degreesPerSecond (radians per second too).
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

/// Emits and moves particles by the settings of a particle property list; drawing is left to
/// subclasses. While active it emits `emissionRate` particles per second, up to the total, until
/// its duration has passed (forever for ParticleConfig::DURATION_INFINITY). It runs a per-frame
/// update while it is part of the running scene. Random variances come from the engine's shared
/// Random, so a seeded generator gives repeatable effects.
///
/// The list's source position becomes the node's position; particles are born around the node's
/// origin (plus the source position variance).
class ParticleSystem : public Node {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    /// Reads a property list through the search paths; false (logged) when it is missing or unusable.
    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(const ValueMap& dictionary, const std::string& plistFile = "");
    /// Takes every setting of config; the texture comes from its file or embedded image.
    bool initWithConfig(const ParticleConfig& config);
    /// An active system with room for count particles and nothing else set (no emission rate).
    bool initWithTotalParticles(int count);

    /// Starts emitting again from elapsed time 0; live particles die in the next update.
    void resetSystem();
    /// Stops emitting; live particles run out their lives.
    void stopSystem();
    bool isActive() const { return _active; }
    bool isFull() const { return _particleCount == getTotalParticles(); }
    int getParticleCount() const { return _particleCount; }
    /// Live particle index (0 <= index < getParticleCount()).
    const Particle& getParticle(int index) const { return _particles[static_cast<size_t>(index)]; }
    /// Where particle index is now, in the emitter's node space, by the position type.
    Vec2 getParticlePosition(int index) const;
    /// Once stopped and empty, the system removes itself from its parent.
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    /// Seconds since the system started emitting.
    float getElapsed() const { return _elapsed; }

    /// The settings in use; change them through setConfig or the setters below.
    const ParticleConfig& getConfig() const { return _config; }
    /// Replaces the settings (the texture and the node's position stay as they are).
    void setConfig(const ParticleConfig& config);
    int getTotalParticles() const { return static_cast<int>(_particles.size()); }
    /// Live particles beyond the new total are dropped.
    void setTotalParticles(int count);
    void setDuration(float seconds) { _config.duration = seconds; }
    float getDuration() const { return _config.duration; }
    void setEmissionRate(float perSecond) { _config.emissionRate = perSecond; }
    float getEmissionRate() const { return _config.emissionRate; }
    void setPositionType(ParticlePositionType type) { _config.positionType = type; }
    ParticlePositionType getPositionType() const { return _config.positionType; }
    void setEmitterMode(ParticleEmitterType mode) { _config.emitterType = mode; }
    ParticleEmitterType getEmitterMode() const { return _config.emitterType; }

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    /// Draws particles with texture (null: untextured squares). A non-premultiplied texture turns the
    /// default blend {ONE, ONE_MINUS_SRC_ALPHA} into {SRC_ALPHA, ONE_MINUS_SRC_ALPHA}.
    void setTexture(Texture2D* texture);
    /// The texture, loaded through the director's texture cache on first use (needs a GL context).
    Texture2D* getTexture();

    void update(float dt) override;
    void onEnter() override;

protected:
    /// Whether particle colours are sent premultiplied: blending takes the source as it is and the
    /// texture, if any, is premultiplied.
    bool premultipliesColors() const;
    /// Maps a particle's startPos to the offset that getParticlePosition adds to its pos.
    AffineTransform startToNodeTransform() const;

private:
    void addParticle();
    void initParticle(Particle& particle);
    void updateParticle(Particle& particle, float dt);
    /// Loads the configured texture file or embedded image into the texture cache.
    void loadPendingTexture();
    float randomMinus1To1();

    ParticleConfig _config;
    std::vector<Particle> _particles;
    int _particleCount = 0;
    float _emitCounter = 0;
    float _elapsed = 0;
    bool _active = false;
    bool _autoRemoveOnFinish = false;

    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    RefPtr<Texture2D> _texture;
    bool _texturePending = false;
    std::string _plistFile;
};

}  // namespace engine
