/*
 * Simulates a pool of particles described by a configuration. Initialisation sizes the pool and
 * resets emission; each update then emits at the configured rate, ages the live particles and
 * fills the gaps left by dead ones. Live particles occupy the first _particleCount slots. Texture
 * loading waits until a GL context is current, and positions are stored so that they can be mapped
 * back into the node's current space.
 */
#include "engine/nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/GLContext.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    const ValueMap dictionary = FileUtils::instance().getValueMapFromFile(plistFile);
    if (dictionary.empty()) {
        log("ParticleSystem: cannot read the particle list \"%s\"", plistFile.c_str());
        return false;
    }
    return initWithDictionary(dictionary, plistFile);
}

bool ParticleSystem::initWithDictionary(const ValueMap& dictionary, const std::string& plistFile) {
    // Parsing into a local leaves the system untouched when the dictionary is rejected.
    ParticleConfig config;
    if (!config.initWithDictionary(dictionary, plistFile)) return false;
    // Set before initWithConfig, which may load the texture and name this file in its log message.
    _plistFile = plistFile;
    return initWithConfig(config);
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    // Zero is refused here, although setTotalParticles accepts it later and leaves the pool empty.
    if (config.maxParticles <= 0) {
        log("ParticleSystem: a particle system needs room for at least one particle");
        return false;
    }
    if (!Node::init()) return false;
    _config = config;
    if (config.maxParticles > ParticleConfig::MAX_PARTICLES) {
        log("ParticleSystem: room for %d particles asked; keeping room for %d", config.maxParticles,
            ParticleConfig::MAX_PARTICLES);
        _config.maxParticles = ParticleConfig::MAX_PARTICLES;
    }
    // The designer's emitter position places the node; particles are born around its origin.
    setPosition(config.sourcePosition);
    // The node now carries this offset; keeping it here as well would apply it twice.
    _config.sourcePosition = Vec2::ZERO;
    _particles.assign(static_cast<size_t>(_config.maxParticles), Particle());
    _particleCount = 0;
    // Must precede the texture load, because setTexture may adjust the blend function to suit the
    // texture.
    _blendFunc = BlendFunc{config.blendFuncSource, config.blendFuncDestination};
    _texture.reset();
    _texturePending = !config.texturePath.empty() || config.embeddedImage;
    // Without a current context the load stays pending, and getTexture retries it.
    if (_texturePending && isGLContextCurrent()) loadPendingTexture();
    _emitCounter = 0;
    _elapsed = 0;
    _active = true;
    return true;
}

bool ParticleSystem::initWithTotalParticles(int count) {
    ParticleConfig config;
    config.maxParticles = count;
    return initWithConfig(config);
}

void ParticleSystem::setConfig(const ParticleConfig& config) {
    _config = config;
    // Brings the pool into line with the new maximum, which may also clamp the value just copied.
    setTotalParticles(config.maxParticles);
}

void ParticleSystem::setTotalParticles(int count) {
    if (count > ParticleConfig::MAX_PARTICLES) {
        log("ParticleSystem: room for %d particles asked; keeping room for %d", count,
            ParticleConfig::MAX_PARTICLES);
        count = ParticleConfig::MAX_PARTICLES;
    }
    count = std::max(0, count);
    _config.maxParticles = count;
    _particles.resize(static_cast<size_t>(count));
    // Shrinking drops the live particles in the slots past the new end.
    _particleCount = std::min(_particleCount, count);
}

// ---- texture

void ParticleSystem::loadPendingTexture() {
    // Cleared before the attempt, so a texture that cannot be loaded is tried and logged once, not
    // at every getTexture call.
    _texturePending = false;
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture2D* texture = nullptr;
    const std::string& path = _config.texturePath;
    // A file on disk takes precedence over the embedded image.
    if (!path.empty() && FileUtils::instance().isFileExist(path)) texture = cache->addImage(path);
    RefPtr<Texture2D> own;
    if (!texture && _config.embeddedImage) {
        // Embedded images are shared under the name the list gives them, as a file would be.
        if (!path.empty()) {
            texture = cache->addImage(_config.embeddedImage.get(), path);
        } else {
            own = RefPtr<Texture2D>(new Texture2D());
            // Gives up the reference that came from new, leaving own as the holder until
            // setTexture has run.
            own->release();
            if (own->initWithImage(_config.embeddedImage.get())) texture = own.get();
        }
    }
    if (!texture)
        log("ParticleSystem: \"%s\" has no usable texture \"%s\"", _plistFile.c_str(), path.c_str());
    setTexture(texture);
}

void ParticleSystem::setTexture(Texture2D* texture) {
    _texturePending = false;
    _texture = texture;
    // Colours without premultiplied alpha would blend too brightly with the premultiplied
    // function. Other blend functions are left as chosen.
    if (texture && !texture->hasPremultipliedAlpha() && _blendFunc == BlendFunc::ALPHA_PREMULTIPLIED)
        _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

Texture2D* ParticleSystem::getTexture() {
    if (_texturePending && isGLContextCurrent()) loadPendingTexture();
    return _texture.get();
}

bool ParticleSystem::premultipliesColors() const {
    // GL_ONE as source factor means blending does not multiply colour by alpha, so the colours
    // must already contain it. An untextured system qualifies too.
    return _blendFunc.src == GL_ONE && (!_texture || _texture->hasPremultipliedAlpha());
}

// ---- running

void ParticleSystem::onEnter() {
    Node::onEnter();
    // After the actions, so that particles are born where this frame's actions put the emitter.
    if (!getScheduler()->isUpdateScheduled(this)) scheduleUpdateWithPriority(1);
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    // Particles are just marked as expired; the sweep in the next update removes them. Emission
    // runs before that sweep, so a full pool emits nothing until the update after.
    for (int i = 0; i < _particleCount; ++i) _particles[static_cast<size_t>(i)].timeToLive = 0;
}

void ParticleSystem::stopSystem() {
    // Live particles are left to run out their time.
    _active = false;
    _emitCounter = 0;
}

float ParticleSystem::randomMinus1To1() {
    // Maps 0..1 to -1..1, so value + variance * result spreads evenly around value: a lifespan of
    // 2 with variance 0.5 and a draw of 0.25 gives 1.75.
    return Random::instance().nextFloat01() * 2 - 1;
}

void ParticleSystem::addParticle() {
    if (isFull()) return;
    // The first free slot directly follows the live ones, and is counted once it is filled.
    initParticle(_particles[static_cast<size_t>(_particleCount)]);
    ++_particleCount;
}

void ParticleSystem::initParticle(Particle& p) {
    const ParticleConfig& c = _config;
    // The slot may still hold a dead particle's values.
    p = Particle();
    p.timeToLive = std::max(0.0f, c.particleLifespan + c.particleLifespanVariance * randomMinus1To1());
    const float life = p.timeToLive;
    // Turns a change over the whole life into a rate: from 0.25 to 0.75 in 2 seconds is 0.25 per
    // second. A zero lifespan yields 0 in place of a division by zero.
    const auto perSecond = [life](float change) { return life > 0 ? change / life : 0.0f; };

    p.pos.x = c.sourcePosition.x + c.sourcePositionVariance.x * randomMinus1To1();
    p.pos.y = c.sourcePosition.y + c.sourcePositionVariance.y * randomMinus1To1();

    Color4F start, end;
    start.r = clamp01(c.startColor.r + c.startColorVariance.r * randomMinus1To1());
    start.g = clamp01(c.startColor.g + c.startColorVariance.g * randomMinus1To1());
    start.b = clamp01(c.startColor.b + c.startColorVariance.b * randomMinus1To1());
    start.a = clamp01(c.startColor.a + c.startColorVariance.a * randomMinus1To1());
    end.r = clamp01(c.finishColor.r + c.finishColorVariance.r * randomMinus1To1());
    end.g = clamp01(c.finishColor.g + c.finishColorVariance.g * randomMinus1To1());
    end.b = clamp01(c.finishColor.b + c.finishColorVariance.b * randomMinus1To1());
    end.a = clamp01(c.finishColor.a + c.finishColorVariance.a * randomMinus1To1());
    p.color = start;
    p.deltaColor = Color4F(perSecond(end.r - start.r), perSecond(end.g - start.g), perSecond(end.b - start.b),
                           perSecond(end.a - start.a));

    p.size = std::max(0.0f, c.startParticleSize + c.startParticleSizeVariance * randomMinus1To1());
    // With the marker value no end size is drawn, and deltaSize keeps what Particle() gave it.
    if (c.finishParticleSize != ParticleConfig::START_SIZE_EQUAL_TO_END_SIZE) {
        const float endSize =
            std::max(0.0f, c.finishParticleSize + c.finishParticleSizeVariance * randomMinus1To1());
        p.deltaSize = perSecond(endSize - p.size);
    }

    p.rotation = c.rotationStart + c.rotationStartVariance * randomMinus1To1();
    const float endRotation = c.rotationEnd + c.rotationEndVariance * randomMinus1To1();
    p.deltaRotation = perSecond(endRotation - p.rotation);

    // Free and relative particles remember where the emitter's origin was at birth, in world or
    // parent space. Grouped ones store nothing, as they move with the node.
    if (c.positionType == ParticlePositionType::Free)
        p.startPos = convertToWorldSpace(Vec2::ZERO);
    else if (c.positionType == ParticlePositionType::Relative)
        p.startPos = getNodeToParentAffineTransform().apply(Vec2::ZERO);

    const float direction = degreesToRadians(c.angle + c.angleVariance * randomMinus1To1());
    if (c.emitterType == ParticleEmitterType::Gravity) {
        const float speed = c.speed + c.speedVariance * randomMinus1To1();
        p.dir = Vec2(std::cos(direction), std::sin(direction)) * speed;
        p.radialAccel = c.radialAcceleration + c.radialAccelerationVariance * randomMinus1To1();
        p.tangentialAccel = c.tangentialAcceleration + c.tangentialAccelerationVariance * randomMinus1To1();
        // Replaces the rotation drawn above with the negated heading: a particle moving along (0,
        // 1) starts at -90 degrees.
        if (c.rotationIsDir) p.rotation = -radiansToDegrees(p.dir.angle());
    } else {
        // The radius runs from the maximum to the minimum over the particle's life: from 100 to 20
        // in 2 seconds is -40 per second.
        const float startRadius = c.maxRadius + c.maxRadiusVariance * randomMinus1To1();
        const float endRadius = c.minRadius + c.minRadiusVariance * randomMinus1To1();
        p.radius = startRadius;
        p.deltaRadius = perSecond(endRadius - startRadius);
        p.angle = direction;
        // Holds radians per second despite its name, to match p.angle.
        p.degreesPerSecond =
            degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVariance * randomMinus1To1());
        // Overrides the position drawn above, so the source position variance has no effect in
        // this mode. Angle 0 with radius 10 lies at (-10, 0) from the source.
        p.pos = c.sourcePosition + Vec2(-std::cos(p.angle), -std::sin(p.angle)) * p.radius;
    }
}

void ParticleSystem::updateParticle(Particle& p, float dt) {
    const ParticleConfig& c = _config;
    if (c.emitterType == ParticleEmitterType::Gravity) {
        const Vec2 radial = (p.pos - c.sourcePosition).normalized();
        // The radial direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential(-radial.y, radial.x);
        // Velocity changes before the move, so this step already feels it: dir (0, 5) under
        // gravity (0, -10) for 0.5 s becomes (0, 0) and the particle stays put.
        p.dir += (radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity) * dt;
        p.pos += p.dir * dt;
    } else {
        // Angle and radius are the state in this mode; the position is derived afresh from them
        // each step.
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = c.sourcePosition + Vec2(-std::cos(p.angle), -std::sin(p.angle)) * p.radius;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    if (_active) {
        const float rate = _config.emissionRate;
        if (rate > 0) {
            const float interval = 1.0f / rate;
            // Time spent with a full pool is not saved up, so freed slots do not fill in one
            // burst.
            if (_particleCount < getTotalParticles()) _emitCounter += dt;
            // At 10 particles per second the interval is 0.1: a dt of 0.25 emits two and carries
            // 0.05 over to the next update.
            while (_particleCount < getTotalParticles() && _emitCounter > interval) {
                addParticle();
                _emitCounter -= interval;
            }
        }
        _elapsed += dt;
        if (_config.duration != ParticleConfig::DURATION_INFINITY && _config.duration < _elapsed)
            stopSystem();
    }

    // Particles born above are aged by this same dt.
    int index = 0;
    while (index < _particleCount) {
        Particle& p = _particles[static_cast<size_t>(index)];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            updateParticle(p, dt);
            ++index;
            continue;
        }
        // The last live particle takes the dead one's place.
        --_particleCount;
        // index stays put so that the particle moved here, not yet aged, is handled next. Slot
        // order therefore changes, and an index does not identify a particle from one update to
        // the next.
        if (index != _particleCount) p = _particles[static_cast<size_t>(_particleCount)];
    }

    // A stopped system waits for its last particle before it leaves its parent.
    if (_particleCount == 0 && !_active && _autoRemoveOnFinish) {
        unscheduleUpdate();
        if (Node* parent = getParent()) {
            // Removal may drop the parent's reference; this one keeps the object alive until the
            // call has returned.
            RefPtr<ParticleSystem> keep(this);
            parent->removeChild(this, true);
        }
    }
}

AffineTransform ParticleSystem::startToNodeTransform() const {
    switch (_config.positionType) {
        case ParticlePositionType::Free:
            return getWorldToNodeAffineTransform();
        case ParticlePositionType::Relative:
            return getParentToNodeAffineTransform();
        case ParticlePositionType::Grouped:
            break;
    }
    // An all-zero transform sends every start to (0, 0), so grouped particles get no offset.
    return AffineTransform{0, 0, 0, 0, 0, 0};
}

Vec2 ParticleSystem::getParticlePosition(int index) const {
    const Particle& p = getParticle(index);
    // The mapped start cancels the emitter's movement since birth. For an unrotated, unscaled
    // emitter that went from x = 100 to 130, the start maps to -30, so a particle with pos.x = 5
    // is at -25 in the node and still at 105 in the world.
    return p.pos + startToNodeTransform().apply(p.startPos);
}

}  // namespace engine
