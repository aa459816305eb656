/*
 * Drives particle systems in steps of 1/64 second and checks their counts, positions and drawn
 * pixels. One fixture runs a scene whose clock updates the systems, one calls update by hand and
 * reads positions, and one draws into a headless frame. Configurations come from singleParticle
 * and the helpers built on it, or from property lists written into the test's folder. A particle
 * must be born in an update before it can be read or drawn, so the drawing tests step the system
 * once before their first frame.
 */
#include "engine/nodes/ParticleSystemQuad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "tests/engine/nodes/NodePixelTest.h"
#include "tests/support/EngineTest.h"

namespace enginetest {
namespace {

using engine::Color4B;
using engine::Color4F;
using engine::Node;
using engine::ParticleConfig;
using engine::ParticleEmitterType;
using engine::ParticlePositionType;
using engine::ParticleSystemQuad;
using engine::RefPtr;
using engine::Value;
using engine::ValueMap;
using engine::Vec2;

// Binary fractions keep the emission arithmetic exact.
constexpr float kStep = 1.0f / 64;

/// One long-lived, motionless white square of size 8, born on the first update.
ParticleConfig singleParticle(ParticlePositionType type = ParticlePositionType::Grouped) {
    ParticleConfig config;
    config.maxParticles = 1;
    config.particleLifespan = 100;
    // In one step of 1/64 second this rate owes about 15 particles, and maxParticles holds them to
    // one. That is why a single update is enough to see the square.
    config.emissionRate = 1000;
    config.startParticleSize = 8;
    config.finishParticleSize = ParticleConfig::START_SIZE_EQUAL_TO_END_SIZE;
    config.startColor = config.finishColor = Color4F::WHITE;
    config.positionType = type;
    return config;
}

// Runs a scene so that advance() reaches the systems added to it, and seeds the shared random
// generator so that a test does not depend on what ran before it.
class ParticleSystemTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        engine::Random::instance().seed(engine::Random::kDefaultSeed);
    }

    engine::Scene* scene = nullptr;
};

// Follows the count against rate times time: 32 steps are half a second, so 8 per second gives 4,
// then 8. After 1.5 seconds 12 would be due, but the total holds the count at 10. No particle has
// died by then, since they live for two seconds.
TEST_F(ParticleSystemTest, EmitsAtItsRateUpToItsTotalWhileParticlesLive) {
    ParticleConfig config;
    config.maxParticles = 10;
    config.particleLifespan = 2;
    config.emissionRate = 8;
    ParticleSystemQuad* system = ParticleSystemQuad::create(config);
    scene->addChild(system);

    advance(32, kStep);
    EXPECT_NEAR(system->getParticleCount(), 4, 1);
    advance(32, kStep);
    EXPECT_NEAR(system->getParticleCount(), 8, 1);
    advance(32, kStep);
    EXPECT_EQ(system->getParticleCount(), 10);
    EXPECT_TRUE(system->isFull());
    // The first particles die at two seconds and the freed places fill up again.
    for (int frame = 0; frame < 192; ++frame) {
        advance(1, kStep);
        ASSERT_LE(system->getParticleCount(), 10);
    }
    // One place may be empty at this moment, waiting for the next emission after a death.
    EXPECT_GE(system->getParticleCount(), 9);
    EXPECT_TRUE(system->isActive());
}

// A request above the limit is cut down to MAX_PARTICLES instead of being refused, both at
// creation and in the setter. A total below the limit is taken as it is.
TEST_F(ParticleSystemTest, RoomForParticlesIsHeldAtTheLimit) {
    ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(2147483647);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), ParticleConfig::MAX_PARTICLES);
    system->setTotalParticles(40000000);
    EXPECT_EQ(system->getTotalParticles(), ParticleConfig::MAX_PARTICLES);
    EXPECT_TRUE(engine::Log::contains("keeping room for"));
    system->setTotalParticles(12);
    EXPECT_EQ(system->getTotalParticles(), 12);
}

// Emission lasts 0.5 seconds and particles live 0.25. After 30 steps (0.47 s) the system still
// emits; after 34 (0.53 s) it has stopped but its last particles live on. After 51 steps (0.80 s)
// they are all dead, and only then does the auto-removed system leave the scene.
TEST_F(ParticleSystemTest, DurationEndsEmissionAndAutoRemoveDropsTheSystemOnceEmpty) {
    ParticleConfig config;
    config.maxParticles = 50;
    config.particleLifespan = 0.25f;
    config.emissionRate = 20;
    config.duration = 0.5f;
    // This reference keeps the system readable whatever the scene does with it.
    RefPtr<ParticleSystemQuad> kept(ParticleSystemQuad::create(config));
    ParticleSystemQuad* removed = ParticleSystemQuad::create(config);
    removed->setAutoRemoveOnFinish(true);
    // The weak handle turns null when the system is destroyed, so the test can ask about it later
    // without touching a dangling pointer.
    engine::WeakPtr<ParticleSystemQuad> removedHandle(removed);
    // Sets no duration, to show that emission then goes on without an end.
    ParticleSystemQuad* forever = ParticleSystemQuad::create(singleParticle());
    scene->addChild(kept.get());
    scene->addChild(removed);
    scene->addChild(forever);

    advance(30, kStep);
    EXPECT_TRUE(kept->isActive());
    advance(4, kStep);
    EXPECT_FALSE(kept->isActive());
    EXPECT_FALSE(removed->isActive());
    EXPECT_GT(removed->getParticleCount(), 0);
    EXPECT_EQ(removed->getParent(), scene);

    advance(17, kStep);
    EXPECT_EQ(kept->getParticleCount(), 0);
    EXPECT_EQ(kept->getParent(), scene);
    EXPECT_EQ(removedHandle.get(), nullptr);
    // The two left are kept and forever.
    EXPECT_EQ(scene->getChildrenCount(), 2u);

    advanceSeconds(5, kStep);
    EXPECT_TRUE(forever->isActive());
    EXPECT_EQ(forever->getParticleCount(), 1);
}

// The particles live 100 seconds, so none dies during the test and a change in the count comes
// from emission or reset alone.
TEST_F(ParticleSystemTest, StopAndResetControlEmission) {
    ParticleConfig config = singleParticle();
    config.maxParticles = 100;
    config.emissionRate = 16;
    ParticleSystemQuad* system = ParticleSystemQuad::create(config);
    scene->addChild(system);
    advance(64, kStep);
    const int count = system->getParticleCount();
    EXPECT_NEAR(count, 16, 1);

    system->stopSystem();
    advance(64, kStep);
    EXPECT_FALSE(system->isActive());
    // Stopping ends emission but leaves the living particles in place.
    EXPECT_EQ(system->getParticleCount(), count);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_FLOAT_EQ(system->getElapsed(), 0);
    // One step owes 16/64 = 0.25 of a particle, so a count of zero shows that reset dropped the
    // old particles and that no new one is due yet.
    advance(1, kStep);
    EXPECT_EQ(system->getParticleCount(), 0);
    advance(64, kStep);
    EXPECT_NEAR(system->getParticleCount(), 16, 1);
}

// Lifespan, angle and speed all vary, so the positions depend on many random draws, and comparing
// the full lists would reveal a change in their number or order.
TEST_F(ParticleSystemTest, TheSameSeedRepeatsTheEffect) {
    ParticleConfig config;
    config.maxParticles = 40;
    config.particleLifespan = 1;
    config.particleLifespanVariance = 0.5f;
    config.emissionRate = 40;
    config.angleVariance = 180;
    config.speed = 50;
    config.speedVariance = 30;
    config.gravity = Vec2(0, -20);
    config.positionType = ParticlePositionType::Grouped;

    auto run = [&](uint32_t seed) {
        // Seeding comes before creation so that any draw made while the system is set up also
        // repeats.
        engine::Random::instance().seed(seed);
        RefPtr<ParticleSystemQuad> system(ParticleSystemQuad::create(config));
        for (int frame = 0; frame < 40; ++frame) system->update(kStep);
        std::vector<Vec2> positions;
        for (int i = 0; i < system->getParticleCount(); ++i)
            positions.push_back(system->getParticlePosition(i));
        return positions;
    };
    const std::vector<Vec2> first = run(7);
    // Without this check two empty lists would compare equal and prove nothing. In 40 steps (0.625
    // s) at 40 per second about 25 particles are due.
    ASSERT_GT(first.size(), 10u);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

// One emitter setting and the place its single particle should reach after the given seconds. The
// name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct MotionCase {
    const char* name;
    ParticleConfig config;
    float seconds;
    Vec2 expected;
};

// Needs no scene, as its test calls update itself. TearDown destroys the director first and then
// drains the pool, which releases the autoreleased objects still waiting there.
class ParticleMotionTest : public ::testing::TestWithParam<MotionCase> {
protected:
    void TearDown() override {
        engine::Director::destroyInstance();
        engine::AutoreleasePool::instance().drain();
    }
};

TEST_P(ParticleMotionTest, MovesTheParticleAsItsEmitterModeSays) {
    const MotionCase& c = GetParam();
    RefPtr<ParticleSystemQuad> system(ParticleSystemQuad::create(c.config));
    // Rounds to whole steps: 0.5 seconds is 32 steps and 0.25 seconds is 16.
    const int frames = static_cast<int>(std::lround(c.seconds / kStep));
    for (int frame = 0; frame < frames; ++frame) system->update(kStep);
    ASSERT_EQ(system->getParticleCount(), 1);
    const Vec2 position = system->getParticlePosition(0);
    EXPECT_NEAR(position.x, c.expected.x, 0.01f);
    EXPECT_NEAR(position.y, c.expected.y, 0.01f);
}

// Keeps the default emitter type, which works from angle, speed and gravity. With gravity -64 and
// no speed, 16 steps give y = -64 / 4096 * 136 = -2.125.
ParticleConfig withGravity(float angle, float speed, Vec2 gravity) {
    ParticleConfig config = singleParticle();
    config.angle = angle;
    config.speed = speed;
    config.gravity = gravity;
    return config;
}

// The radius runs from maxRadius at birth to minRadius at death, so a lifespan of 2 puts a
// one-second case at the halfway point: 30 shrinking to 0 is then 15. The particle sits opposite
// to its angle, so 180 degrees gives (15, 0), and 0 degrees turned by 90 gives (0, -30).
ParticleConfig withRadius(float angle, float startRadius, float endRadius, float degreesPerSecond) {
    ParticleConfig config = singleParticle();
    config.emitterType = ParticleEmitterType::Radius;
    config.particleLifespan = 2;
    config.angle = angle;
    config.maxRadius = startRadius;
    config.minRadius = endRadius;
    config.rotatePerSecond = degreesPerSecond;
    return config;
}

// A particle born in an update moves for that whole update: after n updates it has moved n steps.
// Gravity: the speed changes before the position each step, so after n steps y = g * dt^2 * n(n+1)/2.
INSTANTIATE_TEST_SUITE_P(
    Particles, ParticleMotionTest,
    ::testing::Values(MotionCase{"Upwards", withGravity(90, 100, Vec2()), 0.5f, Vec2(0, 50)},
                      MotionCase{"Leftwards", withGravity(180, 40, Vec2()), 1, Vec2(-40, 0)},
                      MotionCase{"Falling", withGravity(0, 0, Vec2(0, -64)), 0.25f,
                                 Vec2(0, -64 * kStep * kStep * 16 * 17 / 2)},
                      MotionCase{"RadiusTurning", withRadius(0, 30, 30, 90), 1, Vec2(0, -30)},
                      MotionCase{"RadiusShrinking", withRadius(180, 30, 0, 0), 1, Vec2(15, 0)}),
    [](const ::testing::TestParamInfo<MotionCase>& param) { return std::string(param.param.name); });

// Adds a check for white, with a tolerance of 1, to the pixel fixture.
class ParticlePixelTest : public NodePixelTest {
protected:
    /// Draws root with a white clear colour replaced by black: see NodePixelTest::drawFrame.
    bool whiteAt(int x, int y) { return colorNear(pixelAt(x, y), Color4B::WHITE, 1); }
};

// Expected centres of the square in frame pixels, first after the emitter alone has moved and then
// after its parent has moved as well.
struct PositionCase {
    ParticlePositionType type;
    const char* name;
    Vec2 afterEmitterMoved;
    Vec2 afterParentMoved;
};

class ParticlePositionTest : public ParticlePixelTest, public ::testing::WithParamInterface<PositionCase> {};

// The emitter moves by (24, 0) and then its parent by (0, 24). No update runs after the birth, so
// a shift of the square comes from drawing with the new transforms and not from the simulation.
TEST_P(ParticlePositionTest, ParticlesAreDrawnWhereTheirPositionTypeKeepsThem) {
    const PositionCase& c = GetParam();
    RefPtr<Node> root(Node::create());
    Node* parent = Node::create();
    root->addChild(parent);
    ParticleSystemQuad* system = ParticleSystemQuad::create(singleParticle(c.type));
    system->setPosition(20, 20);
    parent->addChild(system);
    system->update(kStep);
    drawFrame(root.get());
    EXPECT_TRUE(whiteAt(20, 20));
    // The size is measured as well as the centre, since a white centre alone would also pass for a
    // square of the wrong size.
    const InkBounds born = inkBounds();
    EXPECT_EQ(born.width(), 8);
    EXPECT_EQ(born.height(), 8);

    system->setPosition(44, 20);
    drawFrame(root.get());
    EXPECT_TRUE(whiteAt(static_cast<int>(c.afterEmitterMoved.x), static_cast<int>(c.afterEmitterMoved.y)));
    // A width of 8 shows one whole square, neither stretched nor drawn a second time at the old
    // place.
    EXPECT_EQ(inkBounds().width(), 8);

    parent->setPosition(0, 24);
    drawFrame(root.get());
    EXPECT_TRUE(whiteAt(static_cast<int>(c.afterParentMoved.x), static_cast<int>(c.afterParentMoved.y)));
    EXPECT_EQ(inkBounds().width(), 8);
}

// Free follows neither move and stays at (20, 20). Relative ignores the emitter but follows the
// parent to (20, 44). Grouped follows both, to (44, 20) and then (44, 44).
INSTANTIATE_TEST_SUITE_P(
    Particles, ParticlePositionTest,
    ::testing::Values(PositionCase{ParticlePositionType::Free, "Free", Vec2(20, 20), Vec2(20, 20)},
                      PositionCase{ParticlePositionType::Relative, "Relative", Vec2(20, 20), Vec2(20, 44)},
                      PositionCase{ParticlePositionType::Grouped, "Grouped", Vec2(44, 20), Vec2(44, 44)}),
    [](const ::testing::TestParamInfo<PositionCase>& param) { return std::string(param.param.name); });

/// A property list for one long-lived square of size 8 at (32, 32); lists emit maxParticles per
/// lifespan, so callers raise the rate to see it at once.
ValueMap squareList() {
    // One particle per 100 seconds is a rate of 0.01, far too slow for one step to show anything.
    // The finish colours equal the start colours, so the square does not change colour with age.
    return ValueMap{{"maxParticles", Value(1)},         {"particleLifespan", Value(100.0f)},
                    {"sourcePositionx", Value(32.0f)},  {"sourcePositiony", Value(32.0f)},
                    {"startParticleSize", Value(8.0f)}, {"finishParticleSize", Value(-1.0f)},
                    {"startColorRed", Value(1.0f)},     {"startColorGreen", Value(1.0f)},
                    {"startColorBlue", Value(1.0f)},    {"startColorAlpha", Value(1.0f)},
                    {"finishColorRed", Value(1.0f)},    {"finishColorGreen", Value(1.0f)},
                    {"finishColorBlue", Value(1.0f)},   {"finishColorAlpha", Value(1.0f)}};
}

// Red comes from a file named in the list, green from image data held in the list itself. The two
// colours tell which source was used.
TEST_F(ParticlePixelTest, TexturesComeFromTheListsFileOrItsEmbeddedImage) {
    ASSERT_TRUE(writePng(folder() + "red.png", 4, 4, std::vector<Color4B>(16, Color4B(255, 0, 0, 255))));
    ASSERT_TRUE(writePng(folder() + "green.png", 4, 4, std::vector<Color4B>(16, Color4B(0, 255, 0, 255))));
    // Loading by bare name also shows that the search path reaches the test's folder.
    const std::vector<uint8_t> greenPng = engine::FileUtils::instance().getDataFromFile("green.png");
    ASSERT_FALSE(greenPng.empty());

    ValueMap fromFile = squareList();
    fromFile["textureFileName"] = Value("red.png");
    ValueMap embedded = squareList();
    // No file of this name is written, so a green square must come from the embedded bytes.
    embedded["textureFileName"] = Value("not_on_disk.png");
    // The PNG is packed as a gzip member and then written as base64 text, so loading has to undo
    // both steps in reverse order.
    embedded["textureImageData"] = Value(base64Encode(compressBytes(greenPng, 15 + 16)));
    auto& files = engine::FileUtils::instance();
    ASSERT_TRUE(files.writeValueMapToFile(fromFile, folder() + "red.plist"));
    ASSERT_TRUE(files.writeValueMapToFile(embedded, folder() + "embedded.plist"));

    const struct {
        const char* list;
        Color4B colour;
    } cases[] = {{"red.plist", Color4B(255, 0, 0, 255)}, {"embedded.plist", Color4B(0, 255, 0, 255)}};
    for (const auto& c : cases) {
        ParticleSystemQuad* system = ParticleSystemQuad::create(c.list);
        ASSERT_NE(system, nullptr) << c.list;
        EXPECT_EQ(system->getPosition(), Vec2(32, 32));
        ASSERT_NE(system->getTexture(), nullptr) << c.list;
        // Must come before the update, which would otherwise bear no particle.
        system->setEmissionRate(1000);
        system->update(kStep);
        drawFrame(system);
        EXPECT_TRUE(colorNear(pixelAt(32, 32), c.colour, 1)) << c.list;
        const InkBounds ink = inkBounds();
        // A square of 8 centred on 32 covers pixels 28 to 35, both included.
        EXPECT_EQ(ink.minX, 28) << c.list;
        EXPECT_EQ(ink.maxX, 35) << c.list;
    }
}

// A red particle over a blue frame tells additive blending from the usual kind: red added to blue
// gives magenta, while an opaque red square drawn normally would hide the blue.
TEST_F(ParticlePixelTest, BlendFactorsFromTheListReachTheFrame) {
    ValueMap additive = squareList();
    additive["startColorBlue"] = Value(0.0f);
    additive["startColorGreen"] = Value(0.0f);
    additive["blendFuncSource"] = Value(0x0302);       // GL_SRC_ALPHA
    additive["blendFuncDestination"] = Value(0x0001);  // GL_ONE
    ASSERT_TRUE(engine::FileUtils::instance().writeValueMapToFile(additive, folder() + "additive.plist"));

    ParticleSystemQuad* system = ParticleSystemQuad::create("additive.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    system->setEmissionRate(1000);
    system->update(kStep);
    // Draws by hand because drawFrame clears to black, and adding to black would look the same as
    // replacing it.
    clearFrame(Color4B(0, 0, 255, 255));
    system->visit(&renderer(), engine::Mat4::IDENTITY, 0);
    renderer().render();
    EXPECT_TRUE(colorNear(pixelAt(32, 32), Color4B(255, 0, 255, 255), 1));
    EXPECT_TRUE(colorNear(pixelAt(10, 10), Color4B(0, 0, 255, 255)));
}

// Creation gives null for a file that does not exist, for a list without maxParticles and for a
// total of zero. The last line shows that a small positive total is accepted.
TEST_F(ParticlePixelTest, UnreadableListsGiveNull) {
    EXPECT_EQ(ParticleSystemQuad::create("particles/none.plist"), nullptr);
    EXPECT_TRUE(engine::Log::contains("particles/none.plist"));

    ValueMap empty = squareList();
    empty.erase("maxParticles");
    ASSERT_TRUE(engine::FileUtils::instance().writeValueMapToFile(empty, folder() + "empty.plist"));
    EXPECT_EQ(ParticleSystemQuad::create("empty.plist"), nullptr);
    EXPECT_EQ(ParticleSystemQuad::createWithTotalParticles(0), nullptr);
    EXPECT_NE(ParticleSystemQuad::createWithTotalParticles(5), nullptr);
}

}  // namespace
}  // namespace enginetest
