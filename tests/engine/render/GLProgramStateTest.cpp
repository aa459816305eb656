/*
 * Checks that values stored on a GLProgramState reach the shader, by drawing with the state and
 * reading a pixel back. A test passes declarations and a fragment body to makeState, sets uniforms
 * by name, then calls drawFullFrame, which queues one quad with that state and renders it at once.
 * The parameterised suite runs one test body over the uniform types. Single tests cover extra
 * textures and their reference counts, unknown names, and the matrix that apply sends. The fixture
 * empties the log capture and paints the frame black first, so a leftover message or pixel cannot
 * satisfy an expectation.
 */
#include "engine/render/GLProgramState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/QuadCommand.h"
#include "tests/support/HeadlessGLTest.h"

namespace enginetest {
namespace {

using engine::Color4B;
using engine::GLProgram;
using engine::GLProgramState;
using engine::Mat4;
using engine::Rect;

// CC_MVPMatrix has no declaration here; the engine adds it when it builds the program, and
// declaring it again would be redundant. a_color is never read, so the vertex colour of a quad has
// no influence on the pixels these tests check.
const char* const kVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

class GLProgramStateTest : public HeadlessGLTest {
protected:
    void SetUp() override {
        HeadlessGLTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone. Without
        // this check the lines below would go on to use GL after a set-up that did not finish.
        if (IsSkipped() || HasFatalFailure()) return;
        engine::Log::clearCaptured();
        clearFrame(Color4B::BLACK);
    }

    /// A state on a program whose fragment shader is fragmentBody, after the given declarations.
    engine::RefPtr<GLProgramState> makeState(const std::string& declarations,
                                             const std::string& fragmentBody) {
        GLProgram* program =
            GLProgram::createWithSources(kVertex, "varying vec2 v_texCoord;\n" + declarations +
                                                      "\nvoid main() { " + fragmentBody + " }\n");
        // ASSERT macros return without a value, so they do not compile in a function that returns
        // a state. The callers assert on the returned pointer instead.
        EXPECT_NE(program, nullptr);
        return GLProgramState::create(program);
    }

    // The renderer is handed a pointer to the local command, so render has to run before this
    // function returns.
    void drawFullFrame(GLProgramState* state, GLuint texture = 0) {
        engine::V3F_C4B_T2F_Quad q = makeQuad(Rect(0, 0, kSize, kSize));
        engine::QuadCommand command;
        // With blending disabled the shader's output replaces the pixel, so the test reads back
        // what gl_FragColor held, alpha included.
        command.init(0, texture, state, engine::BlendFunc::DISABLE, &q, 1, Mat4::IDENTITY);
        renderer().addCommand(&command);
        renderer().render();
    }
};

// One row of the uniform table: declaration and body go to makeState, and set stores the value
// under the name "u" that both refer to.
struct UniformCase {
    const char* name;
    const char* declaration;
    const char* body;
    std::function<void(GLProgramState&)> set;
};
// GoogleTest finds this by argument-dependent lookup and shows the case name in failure messages
// in place of the raw bytes of the struct.
void PrintTo(const UniformCase& c, std::ostream* os) {
    *os << c.name;
}

class GLProgramStateUniformTest : public GLProgramStateTest,
                                  public ::testing::WithParamInterface<UniformCase> {};

TEST_P(GLProgramStateUniformTest, ValueReachesTheShader) {
    engine::RefPtr<GLProgramState> state = makeState(GetParam().declaration, GetParam().body);
    ASSERT_TRUE(state);
    GetParam().set(*state);
    drawFullFrame(state.get());
    EXPECT_TRUE(colorNear(pixelAt(20, 20), Color4B(255, 0, 255, 255), 1));
}

// Every case paints magenta (1, 0, 1, 1) only when the value arrived intact.
INSTANTIATE_TEST_SUITE_P(
    Cases, GLProgramStateUniformTest,
    ::testing::Values(UniformCase{"Float", "uniform float u;", "gl_FragColor = vec4(u, 0.0, u, 1.0);",
                                  [](GLProgramState& s) { s.setUniformFloat("u", 1.0f); }},
                      UniformCase{"Vec2", "uniform vec2 u;", "gl_FragColor = vec4(u.y, u.x, u.y, 1.0);",
                                  [](GLProgramState& s) { s.setUniformVec2("u", engine::Vec2(0, 1)); }},
                      UniformCase{"Vec3", "uniform vec3 u;", "gl_FragColor = vec4(u, 1.0);",
                                  [](GLProgramState& s) { s.setUniformVec3("u", engine::Vec3(1, 0, 1)); }},
                      UniformCase{"Vec4", "uniform vec4 u;", "gl_FragColor = u;",
                                  [](GLProgramState& s) { s.setUniformVec4("u", engine::Vec4(1, 0, 1, 1)); }},
                      UniformCase{"Mat4", "uniform mat4 u;", "gl_FragColor = u * vec4(1.0, 0.0, 0.0, 1.0);",
                                  [](GLProgramState& s) {
                                      // Column-major: the first column is (0, 0, 1, 0), the last (1, 0, 0,
                                      // 1).
                                      Mat4 m;
                                      // Multiplying by (1, 0, 0, 1) adds the first and last
                                      // columns: (0, 0, 1, 0) + (1, 0, 0, 1) = (1, 0, 1, 1), which
                                      // is magenta. If the matrix were sent transposed, red would
                                      // come from m[0] + m[3], which is 0, and the test would
                                      // fail.
                                      m.m[0] = 0;
                                      m.m[2] = 1;
                                      m.m[12] = 1;
                                      s.setUniformMat4("u", m);
                                  }},
                      UniformCase{"Int", "uniform int u;",
                                  "gl_FragColor = u == 7 ? vec4(1.0, 0.0, 1.0, 1.0) : vec4(0.0);",
                                  [](GLProgramState& s) { s.setUniformInt("u", 7); }},
                      UniformCase{"LastSetWins", "uniform float u;", "gl_FragColor = vec4(u, 0.0, u, 1.0);",
                                  [](GLProgramState& s) {
                                      // If this first value stuck, red and blue would read about
                                      // 64 instead of 255.
                                      s.setUniformFloat("u", 0.25f);
                                      s.setUniformFloat("u", 1.0f);
                                  }}),
    [](const ::testing::TestParamInfo<UniformCase>& param) { return param.param.name; });

TEST_F(GLProgramStateTest, ExtraTexturesSampleFromTheirOwnUnits) {
    engine::RefPtr<GLProgramState> state =
        makeState("uniform sampler2D u_first;\nuniform sampler2D u_second;",
                  "gl_FragColor = texture2D(CC_Texture0, v_texCoord) * texture2D(u_first, v_texCoord)"
                  " * texture2D(u_second, v_texCoord);");
    ASSERT_TRUE(state);
    // The shader multiplies the three colours channel by channel: red is lost to first, blue to
    // main, and second halves green, which leaves (0, 128, 0, 255). Each texture leaves its own
    // mark, so a sampler reading the wrong unit changes the result. With first sampled in place of
    // second, for example, green would be 255.
    engine::RefPtr<engine::Texture2D> main = makeTexture(1, 1, {Color4B(255, 255, 0, 255)});
    engine::RefPtr<engine::Texture2D> first = makeTexture(1, 1, {Color4B(0, 255, 255, 255)});
    engine::RefPtr<engine::Texture2D> second = makeTexture(1, 1, {Color4B(255, 128, 255, 255)});
    state->setUniformTexture("u_first", first.get());
    state->setUniformTexture("u_second", second.get());
    // The main texture travels with the command and is read through CC_Texture0, while the other
    // two come from the state.
    drawFullFrame(state.get(), main->getName());
    EXPECT_TRUE(colorNear(pixelAt(20, 20), Color4B(0, 128, 0, 255), 1));
}

TEST_F(GLProgramStateTest, StateKeepsItsExtraTexturesAlive) {
    engine::RefPtr<GLProgramState> state =
        makeState("uniform sampler2D u_mask;", "gl_FragColor = texture2D(u_mask, v_texCoord);");
    ASSERT_TRUE(state);
    engine::RefPtr<engine::Texture2D> mask = makeTexture(1, 1, {Color4B::GREEN});
    state->setUniformTexture("u_mask", mask.get());
    // One reference belongs to mask and one to the state. Setting the uniform to nullptr must give
    // the state's reference back, leaving 1.
    EXPECT_EQ(mask->getReferenceCount(), 2u);
    state->setUniformTexture("u_mask", nullptr);
    EXPECT_EQ(mask->getReferenceCount(), 1u);
}

TEST_F(GLProgramStateTest, UniformTheProgramLacksIsLoggedAndIgnored) {
    engine::RefPtr<GLProgramState> state = makeState("uniform vec4 u;", "gl_FragColor = u;");
    ASSERT_TRUE(state);
    state->setUniformVec4("u", engine::Vec4(0, 1, 0, 1));
    // The green pixel checked below shows that this rejected call left the value of u as it was.
    state->setUniformFloat("u_missing", 1.0f);
    EXPECT_TRUE(engine::Log::contains("no uniform 'u_missing'"));
    drawFullFrame(state.get());
    EXPECT_TRUE(colorNear(pixelAt(20, 20), Color4B::GREEN));
}

TEST_F(GLProgramStateTest, ApplySendsProjectionTimesModelView) {
    // Drawn by hand, as a custom command would: the model view shifts the quad right by 32.
    engine::RefPtr<GLProgramState> state = makeState("", "gl_FragColor = vec4(1.0, 1.0, 0.0, 1.0);");
    ASSERT_TRUE(state);
    renderer().addCallback(0, [this, &state] {
        const GLfloat corners[] = {0, 0, 8, 0, 0, 8, 8, 8};
        // With no buffer bound, glVertexAttribPointer takes corners as an address in client
        // memory. With a buffer bound it would read the pointer as an offset into that buffer.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        // The draw supplies positions alone. An attribute array left enabled would be read from
        // wherever it last pointed.
        glDisableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
        glDisableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, corners);
        // The model view must act first: corner (8, 8) moves to (40, 8) and is then projected. In
        // the opposite order the shift of 32 would be added in clip space, far outside the visible
        // range of -1 to 1.
        state->apply(renderer().getMatrix(engine::MatrixStackType::PROJECTION), Mat4::translation(32, 0, 0),
                     renderer().getStateCache());
        renderer().getStateCache().blendFunc(engine::BlendFunc::DISABLE);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    });
    renderer().render();
    // The shifted quad covers x 32 to 39 and y 0 to 7. The black probes are the place it would
    // fill without the shift and the first column past its right edge.
    EXPECT_TRUE(colorNear(pixelAt(32, 0), Color4B(255, 255, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(39, 7), Color4B(255, 255, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(4, 4), Color4B::BLACK));
    EXPECT_TRUE(colorNear(pixelAt(40, 4), Color4B::BLACK));
}

}  // namespace
}  // namespace enginetest
