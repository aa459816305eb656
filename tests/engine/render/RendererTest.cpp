/*
 * Draws small scenes through the Renderer and judges them by pixels, batch and vertex counts, and
 * log text. Commands are queued by pointer and take effect when render runs: it orders them by
 * global z, keeps queue order on ties, and merges neighbouring quads that share texture, state and
 * blending. Callbacks, groups and scissor changes take their places in the same order. The fixture
 * keeps its quad commands for the whole test and starts from a black frame with cleared counters.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/render/QuadCommand.h"
#include "tests/support/HeadlessGLTest.h"

namespace enginetest {
namespace {

using engine::BlendFunc;
using engine::Color4B;
using engine::GLProgramState;
using engine::Mat4;
using engine::QuadCommand;
using engine::Rect;

// Covers the whole test frame, whose last pixel is (63, 63).
const Rect kFull(0, 0, 64, 64);

class RendererTest : public HeadlessGLTest {
protected:
    void SetUp() override {
        HeadlessGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::Log::clearCaptured();
        clearFrame(Color4B::BLACK);
        // The counters add up over render calls, so they have to start from zero for the exact
        // counts below.
        renderer().clearDrawStats();
    }

    /// Queues one quad; the command lives as long as the test.
    QuadCommand& quad(const Rect& rect, Color4B color, float z = 0, GLuint texture = 0,
                      GLProgramState* state = nullptr,
                      const BlendFunc& blend = BlendFunc::ALPHA_PREMULTIPLIED,
                      const Mat4& modelView = Mat4::IDENTITY) {
        engine::V3F_C4B_T2F_Quad q = makeQuad(rect, color);
        QuadCommand& command = _commands.emplace_back();
        // Drawing happens after this function has returned and q is gone, so the command must hold
        // its own copy of the vertices by then.
        command.init(z, texture, state, blend, &q, 1, modelView);
        renderer().addCommand(&command);
        return command;
    }

    // A deque leaves its elements in place when it grows at the end. A vector could move them and
    // leave the renderer with pointers to freed memory.
    std::deque<QuadCommand> _commands;
};

TEST_F(RendererTest, QuadCoversExactlyItsPixels) {
    quad(Rect(8, 8, 16, 16), Color4B::RED);
    renderer().render();
    // The quad runs from 8 to 8 + 16 = 24, so its last pixel is 23 in both directions. The second
    // loop probes the pixels just beyond the edges.
    for (auto [x, y] : {std::pair{8, 8}, {23, 8}, {8, 23}, {23, 23}})
        EXPECT_TRUE(colorNear(pixelAt(x, y), Color4B::RED)) << x << "," << y;
    for (auto [x, y] : {std::pair{7, 8}, {24, 8}, {8, 7}, {8, 24}, {24, 24}})
        EXPECT_TRUE(colorNear(pixelAt(x, y), Color4B::BLACK)) << x << "," << y;
}

TEST_F(RendererTest, ModelViewMovesVerticesOnTheCpu) {
    // The scaling acts first, then the translation. x runs from 20 to 20 + 8 * 2 = 36 and y from
    // 30 to 38, so (35, 37) is the last pixel covered.
    QuadCommand& command =
        quad(Rect(0, 0, 8, 8), Color4B::GREEN, 0, 0, nullptr, BlendFunc::ALPHA_PREMULTIPLIED,
             Mat4::translation(20, 30, 0) * Mat4::scaling(2, 1, 1));
    renderer().render();
    EXPECT_TRUE(colorNear(pixelAt(20, 30), Color4B::GREEN));
    EXPECT_TRUE(colorNear(pixelAt(35, 37), Color4B::GREEN));
    EXPECT_TRUE(colorNear(pixelAt(36, 30), Color4B::BLACK));
    EXPECT_TRUE(colorNear(pixelAt(0, 0), Color4B::BLACK));
    // The command keeps its own vertices; the renderer transformed a copy.
    EXPECT_EQ(command.getVertices()[0].vertices.x, 0);
}

struct ZCase {
    const char* name;
    std::vector<std::pair<float, Color4B>> quads;  // (global z, colour), in queue order
    Color4B top;
};
void PrintTo(const ZCase& c, std::ostream* os) {
    *os << c.name;
}

class RendererZOrderTest : public RendererTest, public ::testing::WithParamInterface<ZCase> {};

TEST_P(RendererZOrderTest, HighestZDrawsLastAndTiesKeepQueueOrder) {
    // The quads are opaque and fill the frame, so the pixel shows whichever was drawn last.
    for (auto [z, color] : GetParam().quads) quad(kFull, color, z);
    renderer().render();
    EXPECT_TRUE(colorNear(pixelAt(32, 32), GetParam().top));
}

// In TieAmongOthers the drawing order is white (-1), green (1), red (3), blue (3). Blue ends on
// top because it was queued after red, which a sort that does not keep equal elements in order
// could undo.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererZOrderTest,
    ::testing::Values(
        ZCase{"Ascending", {{0, Color4B::RED}, {1, Color4B::GREEN}}, Color4B::GREEN},
        ZCase{"Descending", {{1, Color4B::GREEN}, {0, Color4B::RED}}, Color4B::GREEN},
        ZCase{"NegativeBelowZero", {{0, Color4B::BLUE}, {-5, Color4B::RED}}, Color4B::BLUE},
        ZCase{"TieKeepsOrder", {{2, Color4B::RED}, {2, Color4B::BLUE}, {2, Color4B::GREEN}}, Color4B::GREEN},
        ZCase{"TieAmongOthers",
              {{3, Color4B::RED}, {-1, Color4B::WHITE}, {3, Color4B::BLUE}, {1, Color4B::GREEN}},
              Color4B::BLUE}),
    [](const ::testing::TestParamInfo<ZCase>& param) { return param.param.name; });

// How a sequence of commands batches: one letter per queued command. 'a'/'b' are quads on
// textures A/B, 'p' a quad on texture A with another program state, 'x' a quad on texture A with
// additive blending, 'c' a custom command.
struct BatchCase {
    const char* sequence;
    unsigned batches;
};
void PrintTo(const BatchCase& c, std::ostream* os) {
    *os << c.sequence;
}

class RendererBatchingTest : public RendererTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(RendererBatchingTest, MergesOnlyNeighboursWithEqualTextureStateAndBlend) {
    // Both textures hold the same white pixel, so they differ in nothing but their name, and the
    // pixel check works for either.
    engine::RefPtr<engine::Texture2D> a = makeTexture(1, 1, {Color4B::WHITE});
    engine::RefPtr<engine::Texture2D> b = makeTexture(1, 1, {Color4B::WHITE});
    auto* program = renderer().getGLProgramCache().getGLProgram(
        engine::GLProgramCache::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    // Both states wrap the same program, so 'p' shows that batches split on the state object even
    // when the program is equal.
    engine::RefPtr<GLProgramState> state1 = GLProgramState::create(program);
    engine::RefPtr<GLProgramState> state2 = GLProgramState::create(program);
    // A deque again, because the renderer keeps pointers to these commands until render runs.
    std::deque<engine::CustomCommand> customs;
    size_t quads = 0;
    for (const char* c = GetParam().sequence; *c; ++c) {
        // Cells are 8 by 8 pixels, eight to a row: quad 3 would start at (24, 0) and quad 9 at (8,
        // 8).
        Rect rect(static_cast<float>(quads % 8) * 8, static_cast<float>(quads / 8) * 8, 8, 8);
        switch (*c) {
            case 'a':
                quad(rect, Color4B::WHITE, 0, a->getName(), state1.get());
                break;
            case 'b':
                quad(rect, Color4B::WHITE, 0, b->getName(), state1.get());
                break;
            case 'p':
                quad(rect, Color4B::WHITE, 0, a->getName(), state2.get());
                break;
            case 'x':
                quad(rect, Color4B::WHITE, 0, a->getName(), state1.get(), BlendFunc::ADDITIVE);
                break;
            case 'c':
                renderer().addCommand(&customs.emplace_back(0, [] {}));
                // Continues the for loop, skipping the increment below: a custom command draws no
                // quad and takes up no cell.
                continue;
        }
        ++quads;
    }
    renderer().render();
    EXPECT_EQ(renderer().getDrawnBatches(), GetParam().batches);
    // Four vertices per quad, however the quads were batched, so a batch that dropped or repeated
    // a quad shows here.
    EXPECT_EQ(renderer().getDrawnVertices(), quads * 4);
    // Every quad was drawn in its own cell.
    for (size_t i = 0; i < quads; ++i)
        EXPECT_TRUE(colorNear(pixelAt(static_cast<int>(i % 8) * 8 + 4, static_cast<int>(i / 8) * 8 + 4),
                              Color4B::WHITE))
            << i;
}

// "aba" needs 3 batches because the two a quads are not neighbours, and drawing b out of turn
// could change the picture. In "aacaa" the custom command separates two pairs, giving 2. A custom
// command adds no batch of its own, hence 0 for "c".
INSTANTIATE_TEST_SUITE_P(Cases, RendererBatchingTest,
                         ::testing::Values(BatchCase{"aaa", 1}, BatchCase{"aca", 2}, BatchCase{"aab", 2},
                                           BatchCase{"aba", 3}, BatchCase{"apa", 3}, BatchCase{"axa", 3},
                                           BatchCase{"aacaa", 2}, BatchCase{"c", 0}),
                         [](const ::testing::TestParamInfo<BatchCase>& param) {
                             // The letters double as the test name, which GoogleTest limits to
                             // letters, digits and underscores.
                             return param.param.sequence;
                         });

TEST_F(RendererTest, RawGLInACallbackDoesNotFoolTheStateCache) {
    engine::RefPtr<engine::Texture2D> red = makeTexture(1, 1, {Color4B::RED});
    engine::RefPtr<engine::Texture2D> green = makeTexture(1, 1, {Color4B::GREEN});
    quad(Rect(0, 0, 8, 8), Color4B::WHITE, 0, red->getName());
    // Binds green without telling the state cache. If the cache still took red for the bound
    // texture after the callback, it would skip the bind and the second quad would come out green.
    renderer().addCallback(0, [&green] { glBindTexture(GL_TEXTURE_2D, green->getName()); });
    quad(Rect(8, 0, 8, 8), Color4B::WHITE, 0, red->getName());
    renderer().render();
    EXPECT_TRUE(colorNear(pixelAt(4, 4), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(12, 4), Color4B::RED));
}

TEST_F(RendererTest, RawGLBetweenRendersDoesNotFoolTheStateCache) {
    engine::RefPtr<engine::Texture2D> red = makeTexture(1, 1, {Color4B::RED});
    engine::RefPtr<engine::Texture2D> green = makeTexture(1, 1, {Color4B::GREEN});
    quad(Rect(0, 0, 8, 8), Color4B::WHITE, 0, red->getName());
    renderer().render();
    // Texture names are recycled once deleted; binding by hand stands for that and any raw GL.
    glBindTexture(GL_TEXTURE_2D, green->getName());
    // The same trap for the program: a cache that still believed its program current would skip
    // glUseProgram and leave the next draw without one.
    glUseProgram(0);
    quad(Rect(8, 0, 8, 8), Color4B::WHITE, 0, red->getName());
    renderer().render();
    EXPECT_TRUE(colorNear(pixelAt(12, 4), Color4B::RED));
}

TEST_F(RendererTest, BatchesSplitWhenTheVertexBufferIsFull) {
    // 16-bit indices can reach 65536 vertices at most, so 80000 cannot go out in a single batch.
    // For instance, 16 commands of 4000 vertices make 64000, and the other 4 make the remaining
    // 16000.
    constexpr size_t kQuadsPerCommand = 1000, kCommands = 20;  // 80000 vertices in all
    std::vector<engine::V3F_C4B_T2F_Quad> quads(kQuadsPerCommand, makeQuad(Rect(0, 0, 1, 1), Color4B::BLUE));
    // The last quad of the array gets a place of its own, so the pixel check fails if the end of a
    // command's data is not drawn.
    quads.back() = makeQuad(Rect(60, 60, 4, 4), Color4B::BLUE);
    std::deque<QuadCommand> commands(kCommands);
    for (QuadCommand& command : commands) {
        command.init(0, 0, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, quads.data(), quads.size(),
                     Mat4::IDENTITY);
        renderer().addCommand(&command);
    }
    renderer().render();
    EXPECT_EQ(renderer().getDrawnBatches(), 2u);
    EXPECT_EQ(renderer().getDrawnVertices(), kQuadsPerCommand * kCommands * 4);
    EXPECT_TRUE(colorNear(pixelAt(62, 62), Color4B::BLUE));
}

TEST_F(RendererTest, CommandWithIndicesPastItsVerticesIsSkipped) {
    engine::V3F_C4B_T2F_Quad q = makeQuad(kFull, Color4B::RED);
    // Four vertices allow indices 0 to 3, so 7 is out of range. In a shared vertex buffer it could
    // reach another command's vertices.
    const uint16_t badIndices[] = {0, 1, 7};
    engine::TrianglesCommand bad;
    // &q.tl passes the quad as an array of its four vertices.
    bad.init(0, 0, nullptr, BlendFunc::DISABLE, &q.tl, 4, badIndices, 3, Mat4::IDENTITY);
    renderer().addCommand(&bad);
    quad(Rect(0, 0, 8, 8), Color4B::GREEN);
    renderer().render();
    EXPECT_TRUE(engine::Log::contains("past the command's 4 vertices"));
    // The bad command is dropped whole: it adds no batch, and the good quad queued after it is
    // still drawn.
    EXPECT_EQ(renderer().getDrawnBatches(), 1u);
    EXPECT_TRUE(colorNear(pixelAt(4, 4), Color4B::GREEN));
    EXPECT_TRUE(colorNear(pixelAt(40, 40), Color4B::BLACK));
}

TEST_F(RendererTest, BatchesUseTheProjectionInEffectWhenTheyDraw) {
    // The callbacks run in queue order, so the quad between them sees the zoomed projection.
    renderer().addCallback(0, [this] {
        // The push saves the normal projection, which the second callback brings back with
        // popMatrix.
        renderer().pushMatrix(engine::MatrixStackType::PROJECTION);
        renderer().loadMatrix(engine::MatrixStackType::PROJECTION, Mat4::orthographic(0, 32, 0, 32, -1, 1));
    });
    // The zoomed projection shows 32 units across 64 pixels, so 8 units cover 16 pixels and end at
    // pixel 15. The two quads are alike in texture, state and blending, but they must not share a
    // batch, because the projection changes between them.
    quad(Rect(0, 0, 8, 8), Color4B::RED);
    renderer().addCallback(0, [this] { renderer().popMatrix(engine::MatrixStackType::PROJECTION); });
    // Under the zoomed projection x = 40 would lie outside the visible 0 to 32 and nothing would
    // show. Drawn at normal scale, the quad fills 40 to 47.
    quad(Rect(40, 40, 8, 8), Color4B::GREEN);
    renderer().render();
    EXPECT_TRUE(colorNear(pixelAt(15, 15), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(16, 16), Color4B::BLACK));
    EXPECT_TRUE(colorNear(pixelAt(40, 40), Color4B::GREEN));
    EXPECT_TRUE(colorNear(pixelAt(48, 48), Color4B::BLACK));
}

// groupZ places the whole group against the green quad at z 0; top is the colour that should be
// left visible.
struct GroupCase {
    const char* name;
    float groupZ;
    Color4B top;
};
void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}

class RendererGroupTest : public RendererTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(RendererGroupTest, GroupDrawsAtItsOwnZWithItsContentSortedInside) {
    quad(kFull, Color4B::GREEN, 0);
    engine::GroupCommand group;
    group.init(GetParam().groupZ);
    // From here until endGroup, added commands go into the group's own queue instead of the
    // frame's.
    renderer().beginGroup(&group);
    quad(kFull, Color4B::BLUE, 5);
    quad(kFull, Color4B::RED, -5);  // sorted below the blue quad within the group
    renderer().endGroup();
    renderer().render();
    EXPECT_TRUE(colorNear(pixelAt(32, 32), GetParam().top));
}

// In "Below" the group at -1 is drawn before green, so even the blue quad with z 5 inside it is
// covered: inner z values do not count outside the group. In "TieAfter" both have z 0, and the
// group wins because it was queued later.
INSTANTIATE_TEST_SUITE_P(Cases, RendererGroupTest,
                         ::testing::Values(GroupCase{"Above", 1, Color4B::BLUE},
                                           GroupCase{"Below", -1, Color4B::GREEN},
                                           GroupCase{"TieAfter", 0, Color4B::BLUE}),
                         [](const ::testing::TestParamInfo<GroupCase>& param) { return param.param.name; });

TEST_F(RendererTest, NestedGroupsCloseInnermostFirst) {
    engine::GroupCommand outer, inner;
    outer.init(0);
    inner.init(0);
    renderer().beginGroup(&outer);
    renderer().beginGroup(&inner);
    // The z of 100 counts inside the inner group alone. The blue quad still covers it, because
    // blue follows that group in the outer queue.
    quad(kFull, Color4B::RED, 100);
    renderer().endGroup();
    quad(Rect(0, 0, 32, 64), Color4B::BLUE, 0);  // after the inner group in the outer queue
    renderer().endGroup();
    EXPECT_FALSE(renderer().isInGroup());
    quad(Rect(32, 0, 32, 64), Color4B::GREEN, -1);  // the frame's queue, below the outer group
    renderer().render();
    // The drawing order is green, red, blue. Green vanishes under the full-frame red, and blue
    // then covers the left half.
    EXPECT_TRUE(colorNear(pixelAt(10, 10), Color4B::BLUE));
    EXPECT_TRUE(colorNear(pixelAt(50, 10), Color4B::RED));
}

TEST_F(RendererTest, RenderMidFrameDrawsWhatIsQueuedSoFar) {
    quad(Rect(0, 0, 8, 8), Color4B::RED);
    renderer().render();
    EXPECT_TRUE(colorNear(pixelAt(4, 4), Color4B::RED));
    quad(Rect(8, 0, 8, 8), Color4B::GREEN);
    // Adding a command draws nothing by itself; the frame stays black here until the next render.
    EXPECT_TRUE(colorNear(pixelAt(12, 4), Color4B::BLACK));
    renderer().render();
    EXPECT_TRUE(colorNear(pixelAt(12, 4), Color4B::GREEN));
    // One batch from each of the two render calls, as render does not reset the counters.
    EXPECT_EQ(renderer().getDrawnBatches(), 2u);
}

TEST_F(RendererTest, RenderRefusesWhileAGroupIsOpen) {
    engine::GroupCommand group;
    group.init(0);
    renderer().beginGroup(&group);
    quad(kFull, Color4B::RED);
    // The refused render keeps the queued commands. Once the group is closed, the next call draws
    // the red quad.
    renderer().render();
    EXPECT_TRUE(engine::Log::contains("while a group is open"));
    EXPECT_TRUE(colorNear(pixelAt(4, 4), Color4B::BLACK));
    renderer().endGroup();
    renderer().render();
    EXPECT_TRUE(colorNear(pixelAt(4, 4), Color4B::RED));
}

TEST_F(RendererTest, DiscardedCommandsAreNotDrawn) {
    quad(kFull, Color4B::RED);
    engine::GroupCommand group;
    group.init(0);
    // The group is left open on purpose. Discarding has to close it as well as empty the queues,
    // or the render below would refuse to run.
    renderer().beginGroup(&group);
    renderer().discardCommands();
    EXPECT_FALSE(renderer().isInGroup());
    renderer().render();
    EXPECT_TRUE(colorNear(pixelAt(4, 4), Color4B::BLACK));
    EXPECT_EQ(renderer().getDrawnBatches(), 0u);
}

TEST_F(RendererTest, CallbacksRunInQueueOrderAndDropTheirCapturesAfterRendering) {
    engine::RefPtr<engine::Texture2D> held = makeTexture(1, 1, {Color4B::WHITE});
    std::vector<int> order;
    // held is captured by copy, so the queued callback owns a second reference. The count falls
    // back to 1 only if render destroys the callback once it is done.
    renderer().addCallback(2, [&order, held] { order.push_back(2); });
    renderer().addCallback(1, [&order] { order.push_back(1); });
    renderer().addCallback(2, [&order] { order.push_back(3); });
    EXPECT_EQ(held->getReferenceCount(), 2u);
    renderer().render();
    // Each callback pushes its expected place. z 1 runs first, then the two callbacks with z 2 in
    // the order they were added.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(held->getReferenceCount(), 1u);
}

TEST_F(RendererTest, NestedScissorsClipToTheirIntersection) {
    // Scissor changes are queued with a z like any command. All of them use 0 here, as the quads
    // do, so they apply in the order written.
    renderer().pushScissor(0, Rect(8, 8, 32, 32));
    quad(kFull, Color4B::BLUE);
    // This rectangle reaches from 24 to 56, but the outer one ends at 40, so red may fill pixels
    // 24 to 39 in both directions.
    renderer().pushScissor(0, Rect(24, 24, 32, 32));
    quad(kFull, Color4B::RED);
    renderer().popScissor(0);
    renderer().popScissor(0);
    quad(Rect(0, 0, 4, 4), Color4B::GREEN);  // scissoring is off again
    renderer().render();

    struct Probe {
        int x, y;
        Color4B expected;
    };
    // (45, 45) is inside the inner rectangle but outside the outer one. It would turn red if the
    // inner scissor replaced the outer instead of being cut down by it.
    const Probe probes[] = {{24, 24, Color4B::RED},   {39, 39, Color4B::RED},   {23, 24, Color4B::BLUE},
                            {8, 8, Color4B::BLUE},    {39, 23, Color4B::BLUE},  {7, 8, Color4B::BLACK},
                            {40, 39, Color4B::BLACK}, {45, 45, Color4B::BLACK}, {2, 2, Color4B::GREEN}};
    for (const Probe& p : probes) EXPECT_TRUE(colorNear(pixelAt(p.x, p.y), p.expected)) << p.x << "," << p.y;
}

TEST_F(RendererTest, ScissorMapsDesignPointsToFramePixels) {
    view().setDesignResolutionSize(32, 32, engine::ResolutionPolicy::ExactFit);  // 2 pixels per point
    // The projection depends on the design size, so it has to be set again after the change.
    renderer().setDefaultProjection();
    // Points 4 to 12 become pixels 8 to 24, the last one covered being 23. The scissor works in
    // pixels, so passing the points on unscaled would clip to 4 to 11.
    renderer().pushScissor(0, Rect(4, 4, 8, 8));
    quad(Rect(0, 0, 32, 32), Color4B::RED);
    renderer().popScissor(0);
    renderer().render();
    EXPECT_TRUE(colorNear(pixelAt(8, 8), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(23, 23), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(7, 8), Color4B::BLACK));
    EXPECT_TRUE(colorNear(pixelAt(24, 23), Color4B::BLACK));
}

TEST_F(RendererTest, ClearTurnsALeftoverScissorOff) {
    // Never popped, so the scissor test is still on after rendering. glClear obeys it, and a clear
    // that did not turn it off would change a single pixel.
    renderer().pushScissor(0, Rect(0, 0, 1, 1));
    renderer().render();
    clearFrame(Color4B::GREEN);
    EXPECT_TRUE(colorNear(pixelAt(40, 40), Color4B::GREEN));
}

// blend and source describe a quad that fills the frame; the expected colour includes the alpha
// written to the frame.
struct BlendCase {
    const char* name;
    BlendFunc blend;
    Color4B source;
    Color4B expected;  // over an opaque blue frame
};
void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.name;
}

class RendererBlendTest : public RendererTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(RendererBlendTest, BlendsOverTheFrame) {
    clearFrame(Color4B::BLUE);
    quad(kFull, GetParam().source, 0, 0, nullptr, GetParam().blend);
    renderer().render();
    // Blending rounds to 8 bits, so a difference of 1 per channel is accepted.
    EXPECT_TRUE(colorNear(pixelAt(32, 32), GetParam().expected, 1));
}

// The frame holds (0, 0, 255, 255), and a source alpha of 128 is about 0.502. Premultiplied adds
// the source as it is and keeps 0.498 of the frame: blue 127, alpha 128 + 127 = 255.
// NonPremultiplied also scales the source by its alpha: red 255 * 0.502 = 128, alpha 64 + 127 =
// 191. Additive scales the source but keeps the whole frame, so blue stays 255 and alpha is
// clamped to 255.
INSTANTIATE_TEST_SUITE_P(Cases, RendererBlendTest,
                         ::testing::Values(BlendCase{"Disabled", BlendFunc::DISABLE, Color4B(255, 0, 0, 128),
                                                     Color4B(255, 0, 0, 128)},
                                           BlendCase{"Premultiplied", BlendFunc::ALPHA_PREMULTIPLIED,
                                                     Color4B(128, 0, 0, 128), Color4B(128, 0, 127, 255)},
                                           BlendCase{"NonPremultiplied", BlendFunc::ALPHA_NON_PREMULTIPLIED,
                                                     Color4B(255, 0, 0, 128), Color4B(128, 0, 127, 191)},
                                           BlendCase{"Additive", BlendFunc::ADDITIVE, Color4B(255, 0, 0, 128),
                                                     Color4B(128, 0, 255, 255)}),
                         [](const ::testing::TestParamInfo<BlendCase>& param) { return param.param.name; });

TEST_F(RendererTest, BlendEquationSetByCallbacksAppliesOnlyBetweenThem) {
    clearFrame(Color4B::WHITE);
    // Both factors are one, so the result depends on the blend equation alone.
    const BlendFunc add{GL_ONE, GL_ONE};
    // Reverse subtract takes the source from the frame: (255, 255, 255, 255) - (0, 128, 0, 255) =
    // (255, 127, 255, 0).
    renderer().addCallback(0, [] { glBlendEquation(GL_FUNC_REVERSE_SUBTRACT); });
    quad(Rect(0, 0, 32, 64), Color4B(0, 128, 0, 255), 0, 0, nullptr, add);
    // Without this the second quad would be subtracted too. With addition restored, white plus
    // green is clamped and stays white. Since both quads share texture, state and blending, the
    // callback also has to keep them in separate batches.
    renderer().addCallback(0, [] { glBlendEquation(GL_FUNC_ADD); });
    quad(Rect(32, 0, 32, 64), Color4B(0, 128, 0, 255), 0, 0, nullptr, add);
    renderer().render();
    EXPECT_TRUE(colorNear(pixelAt(10, 10), Color4B(255, 127, 255, 0)));
    EXPECT_TRUE(colorNear(pixelAt(50, 10), Color4B::WHITE));
}

TEST_F(RendererTest, MatrixStacksPushPopAndKeepTheirBottom) {
    using engine::MatrixStackType;
    const Mat4 ortho = renderer().getMatrix(MatrixStackType::PROJECTION);
    EXPECT_EQ(ortho.transformPoint(engine::Vec2(64, 64)), engine::Vec2(1, 1));  // design area to clip space
    renderer().pushMatrix(MatrixStackType::MODELVIEW);
    renderer().multiplyMatrix(MatrixStackType::MODELVIEW, Mat4::translation(5, 0, 0));
    // Matrices multiply on the right, so the one added last acts first: (1, 1) is scaled to (2, 2)
    // and then moved to (7, 2). The other order would give (12, 2).
    renderer().multiplyMatrix(MatrixStackType::MODELVIEW, Mat4::scaling(2, 2, 1));
    EXPECT_EQ(renderer().getMatrix(MatrixStackType::MODELVIEW).transformPoint(engine::Vec2(1, 1)),
              engine::Vec2(7, 2));
    // Each stack is separate: work on the model view leaves the projection as it was.
    EXPECT_EQ(renderer().getMatrix(MatrixStackType::PROJECTION), ortho);
    renderer().popMatrix(MatrixStackType::MODELVIEW);
    // One more pop than there were pushes. An empty stack would leave getMatrix with nothing to
    // return.
    renderer().popMatrix(MatrixStackType::MODELVIEW);  // the bottom stays
    EXPECT_TRUE(renderer().getMatrix(MatrixStackType::MODELVIEW).isIdentity());
}

}  // namespace
}  // namespace enginetest
