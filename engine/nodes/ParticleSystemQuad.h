#pragma once

#include <string>
#include <vector>

#include "engine/nodes/ParticleSystem.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/RenderTypes.h"

namespace engine {

/// A particle system that draws each particle as a square of its size, turned by its rotation
/// (clockwise degrees), in its colour, textured with the system's texture (untextured without one).
class ParticleSystemQuad : public ParticleSystem {
public:
    /// From a particle property list found through the search paths; null (logged) when it is
    /// missing or unusable.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* create(const ParticleConfig& config);
    /// An active system with room for count particles and no emission rate set.
    static ParticleSystemQuad* createWithTotalParticles(int count);

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    std::vector<V3F_C4B_T2F_Quad> _quads;
    QuadCommand _command;
};

}  // namespace engine
