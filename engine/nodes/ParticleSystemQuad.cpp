/*
 * Turns the live particles of the base class into one batch of coloured quads per draw. The
 * factories share one helper that builds, initialises and autoreleases a system. Drawing rebuilds
 * all the corners from the particles' current state and queues a single command. The quad buffer
 * and the command are members, so they outlive the draw call that queues them.
 */
#include "engine/nodes/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// init returns whether it succeeded. A system that failed is deleted directly, since it has not
// been handed to the autorelease pool yet.
template <typename Init>
ParticleSystemQuad* makeSystem(Init init) {
    auto* system = new ParticleSystemQuad();
    if (!init(*system)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

// Clamping comes first because colours can run past 0..1 as their deltas add up. 0.5 gives 127.5,
// which rounds to 128.
uint8_t toByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    return makeSystem([&](ParticleSystemQuad& system) { return system.initWithFile(plistFile); });
}

ParticleSystemQuad* ParticleSystemQuad::create(const ParticleConfig& config) {
    return makeSystem([&](ParticleSystemQuad& system) { return system.initWithConfig(config); });
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int count) {
    return makeSystem([&](ParticleSystemQuad& system) { return system.initWithTotalParticles(count); });
}

void ParticleSystemQuad::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    (void)flags;
    if (!renderer || getParticleCount() == 0) return;
    // Fetched before premultipliesColors, whose answer depends on the texture: the first call may
    // load it.
    Texture2D* texture = getTexture();
    const bool premultiply = premultipliesColors();
    const float opacity = getDisplayedOpacity() / 255.0f;
    const AffineTransform startToNode = startToNodeTransform();
    // Each particle takes four vertices. Particles past the renderer's vertex limit are left out
    // of the picture but stay alive.
    const int count = std::min(getParticleCount(), static_cast<int>(Renderer::MAX_VERTICES / 4));

    _quads.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Particle& p = getParticle(i);
        const Vec2 centre = p.pos + startToNode.apply(p.startPos);
        const float half = p.size / 2;
        // Clockwise degrees turn the corners by the negative angle.
        const float angle = -degreesToRadians(p.rotation);
        const float cosine = std::cos(angle), sine = std::sin(angle);
        // Rotates the offset (x, y) about the centre. At rotation 90 the cosine is 0 and the sine
        // -1, so the top-left corner (-half, half) moves to (half, half), a clockwise quarter
        // turn.
        const auto corner = [&](float x, float y) {
            return Vec3(centre.x + x * cosine - y * sine, centre.y + x * sine + y * cosine, 0);
        };
        const float alpha = std::clamp(p.color.a, 0.0f, 1.0f) * opacity;
        // With alpha 0.5 at full opacity, a red of 1 is sent as 128 when premultiplied and as 255
        // otherwise; alpha is 128 either way.
        const float scale = premultiply ? alpha : 1;
        const Color4B color(toByte(p.color.r * scale), toByte(p.color.g * scale), toByte(p.color.b * scale),
                            toByte(alpha));
        V3F_C4B_T2F_Quad& quad = _quads[static_cast<size_t>(i)];
        // v is 0 along the top edge, so the first row of the texture appears at the top of the
        // square.
        quad.tl = {corner(-half, half), color, Tex2F(0, 0)};
        quad.bl = {corner(-half, -half), color, Tex2F(0, 1)};
        quad.tr = {corner(half, half), color, Tex2F(1, 0)};
        quad.br = {corner(half, -half), color, Tex2F(1, 1)};
    }
    _command.init(_globalZOrder, texture ? texture->getName() : 0, nullptr, getBlendFunc(), _quads.data(),
                  _quads.size(), transform);
    renderer->addCommand(&_command);
}

}  // namespace engine
