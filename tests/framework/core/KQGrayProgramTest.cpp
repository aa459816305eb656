/*
 * Renders two quads through the program from KQGrayProgram::get and reads the frame back to check
 * their gray levels. The test sets _state before drawing, because drawQuad hands it to each
 * command, and _commands keeps those commands alive until render() has run.
 */
#include "framework/core/KQGrayProgram.h"

#include <gtest/gtest.h>

#include <deque>

#include "engine/render/GLProgramState.h"
#include "engine/render/QuadCommand.h"
#include "tests/support/HeadlessGLTest.h"

namespace {

using engine::Color4B;
using engine::Rect;

class KQGrayProgramTest : public enginetest::HeadlessGLTest {
protected:
    void drawQuad(const Rect& rect, Color4B vertexColor, const engine::Texture2D* texture) {
        engine::V3F_C4B_T2F_Quad q = makeQuad(rect, vertexColor);
        engine::QuadCommand& command = _commands.emplace_back();
        command.init(0, texture->getName(), _state.get(), engine::BlendFunc::DISABLE, &q, 1,
                     engine::Mat4::IDENTITY);
        renderer().addCommand(&command);
    }

    engine::RefPtr<engine::GLProgramState> _state;
    // A deque leaves its elements in place when emplace_back adds more, so the pointers given to
    // addCommand stay valid; a growing vector could move them.
    std::deque<engine::QuadCommand> _commands;
};

TEST_F(KQGrayProgramTest, DrawsTheLuminanceOfColourTimesTexel) {
    engine::GLProgram* program = KQGrayProgram::get(renderer());
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(KQGrayProgram::get(renderer()), program);
    _state = engine::GLProgramState::create(program);

    engine::RefPtr<engine::Texture2D> red = makeTexture(1, 1, {Color4B::RED});
    engine::RefPtr<engine::Texture2D> white = makeTexture(1, 1, {Color4B::WHITE});
    clearFrame(Color4B::BLACK);
    drawQuad(Rect(0, 0, 32, 64), Color4B::WHITE, red.get());
    drawQuad(Rect(32, 0, 32, 64), Color4B::GREEN, white.get());
    renderer().render();
    // Pure red gives 0.299 * 255, about 76; pure green gives 0.587 * 255, about 150.
    EXPECT_TRUE(enginetest::colorNear(pixelAt(10, 10), Color4B(76, 76, 76, 255), 2));
    EXPECT_TRUE(enginetest::colorNear(pixelAt(50, 10), Color4B(150, 150, 150, 255), 2));
}

}  // namespace
