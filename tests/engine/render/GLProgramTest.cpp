/*
 * Exercises building GL programs from source text and keeping them in a cache under a name. The
 * prelude test compares strings and needs no context; the others run on the headless GL fixture,
 * mostly with one valid vertex and fragment pair. A failed build is judged by three signs
 * together: a null program, a logged message and no GL error left pending. The cache tests follow
 * reference counts through replacement and removal, then reload the programs and draw once more.
 */
#include "engine/render/GLProgram.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/GLErrorCheck.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/QuadCommand.h"
#include "tests/support/HeadlessGLTest.h"

namespace enginetest {
namespace {

using engine::Color4B;
using engine::GLProgram;
using engine::GLProgramCache;

// a_position is declared last although it must get location 0, so a linker that numbers attributes
// in order of declaration would not match the expected locations by chance. Each attribute is also
// read in main, because an unused one may be dropped and would then report -1.
const char* const kVertex = R"(
attribute vec2 a_texCoord;
attribute vec4 a_color;
attribute vec4 a_position;
varying vec4 v_color;
void main() {
    gl_Position = CC_PMatrix * a_position;
    v_color = a_color;
    gl_PointSize = a_texCoord.x;
}
)";

// u_unused is never read, so the linker can remove it, while u_gain scales the output and has to
// stay active.
const char* const kFragment = R"(
varying vec4 v_color;
uniform float u_unused;
uniform float u_gain;
void main() {
    gl_FragColor = v_color * u_gain;
}
)";

TEST(GLProgramPreludeTest, GoesAfterVersionAndExtensionDirectives) {
    // GLSL wants #version first and #extension ahead of other code, so the added declarations have
    // to go below the last directive, even with a comment line in between.
    const std::string source =
        "#version 100\n// derivatives for edges\n#extension GL_OES_standard_derivatives : enable\n"
        "void main() {}\n";
    const std::string fragment = GLProgram::withPrelude(source, true);
    // rfind with position 0 tries a match at the very start and nowhere else, which makes it a
    // starts-with test.
    EXPECT_EQ(
        fragment.rfind("#version 100\n// derivatives for edges\n#extension GL_OES_standard_derivatives : "
                       "enable\nprecision mediump float;\nuniform mat4 CC_PMatrix;\n",
                       0),
        0u)
        << fragment;
    EXPECT_NE(fragment.find("uniform sampler2D CC_Texture0;\nvoid main() {}\n"), std::string::npos);

    // Without directives the prelude goes to the very front. Passing false selects the vertex
    // form, which has no precision line.
    const std::string vertex = GLProgram::withPrelude("attribute vec4 a_position;\n", false);
    EXPECT_EQ(vertex.rfind("uniform mat4 CC_PMatrix;\n", 0), 0u) << vertex;
    EXPECT_EQ(vertex.find("precision"), std::string::npos);
}

class GLProgramTest : public HeadlessGLTest {
protected:
    void SetUp() override {
        HeadlessGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::Log::clearCaptured();
    }
};

TEST_F(GLProgramTest, BindsTheEngineAttributesBeforeLinking) {
    GLProgram* program = GLProgram::createWithSources(kVertex, kFragment);
    ASSERT_NE(program, nullptr);
    // Attribute bindings take effect at link time, so a binding made after linking would leave the
    // linker's own numbering in place.
    EXPECT_EQ(glGetAttribLocation(program->getProgram(), "a_position"), 0);
    EXPECT_EQ(glGetAttribLocation(program->getProgram(), "a_color"), 1);
    EXPECT_EQ(glGetAttribLocation(program->getProgram(), "a_texCoord"), 2);
}

TEST_F(GLProgramTest, UniformLocationIsMinusOneUnlessTheShaderUsesIt) {
    GLProgram* program = GLProgram::createWithSources(kVertex, kFragment);
    ASSERT_NE(program, nullptr);
    EXPECT_GE(program->getUniformLocation("u_gain"), 0);
    EXPECT_GE(program->getUniformLocation("CC_PMatrix"), 0);
    EXPECT_EQ(program->getUniformLocation("u_unused"), -1);  // declared, optimised away
    EXPECT_EQ(program->getUniformLocation("u_absent"), -1);
    // kVertex projects with CC_PMatrix alone, so this engine uniform is not active in the program.
    EXPECT_EQ(program->getUniformLocation("CC_MVPMatrix"), -1);
}

TEST_F(GLProgramTest, ExtensionDirectivesStillCompile) {
    // In GLSL ES 1.00 dFdx needs this extension, so the shader builds only if the directive still
    // comes before the declarations that the engine inserts.
    const char* fragment =
        "#extension GL_OES_standard_derivatives : enable\n"
        "varying vec4 v_color;\n"
        "uniform float u_gain;\n"
        "void main() { gl_FragColor = v_color * u_gain + vec4(dFdx(u_gain)); }\n";
    EXPECT_NE(GLProgram::createWithSources(kVertex, fragment), nullptr);
}

struct BrokenCase {
    const char* name;
    const char* vertex;
    const char* fragment;
    const char* logged;
};

class GLProgramBrokenTest : public GLProgramTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(GLProgramBrokenTest, FailsWithTheCompilerMessageLogged) {
    EXPECT_EQ(GLProgram::createWithSources(GetParam().vertex, GetParam().fragment), nullptr);
    EXPECT_TRUE(engine::Log::contains(GetParam().logged));
    // GL errors stay queued until they are read. One left behind by a failed build would be
    // reported against some later, unrelated call.
    EXPECT_FALSE(engine::checkGLError(__FILE__, __LINE__));
}

// Each case stops at a different stage. The vertex shader uses an undeclared name. The fragment
// shader assigns an int to a vec4, which GLSL ES does not convert. In the last case both shaders
// compile, but v_other is read without the vertex shader ever declaring it, so linking fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, GLProgramBrokenTest,
    ::testing::Values(BrokenCase{"Vertex", "void main() { gl_Position = nonsense; }", kFragment,
                                 "vertex shader failed to compile"},
                      BrokenCase{"Fragment", kVertex, "void main() { gl_FragColor = 1; }",
                                 "fragment shader failed to compile"},
                      BrokenCase{"Link", kVertex,
                                 "varying vec4 v_other;\nvoid main() { gl_FragColor = v_other; }",
                                 "link failed"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) { return param.param.name; });

TEST_F(GLProgramTest, CacheHoldsTheBuiltInsByName) {
    GLProgramCache& cache = renderer().getGLProgramCache();
    for (const char* name :
         {GLProgramCache::SHADER_POSITION_TEXTURE_COLOR, GLProgramCache::SHADER_POSITION_TEXTURE_COLOR_NO_MVP,
          GLProgramCache::SHADER_POSITION_COLOR, GLProgramCache::SHADER_POSITION_COLOR_NO_MVP})
        EXPECT_NE(cache.getGLProgram(name), nullptr) << name;
    // The keys are spelled out here, so a change to their text shows up even though the loop
    // above, which goes through the constants, would still pass.
    EXPECT_GE(cache.getGLProgram("ShaderPositionTextureColor")->getUniformLocation("CC_MVPMatrix"), 0);
    EXPECT_GE(cache.getGLProgram("ShaderPositionTextureColor_noMVP")->getUniformLocation("CC_PMatrix"), 0);
    EXPECT_EQ(cache.getGLProgram("NoSuchShader"), nullptr);
}

TEST_F(GLProgramTest, CacheReplacesAndRemovesByName) {
    GLProgramCache& cache = renderer().getGLProgramCache();
    engine::RefPtr<GLProgram> first = GLProgram::createWithSources(kVertex, kFragment);
    engine::RefPtr<GLProgram> second = GLProgram::createWithSources(kVertex, kFragment);
    // createWithSources leaves a reference with the autorelease pool. Draining it now means that
    // the counts below consist of the test's own pointer plus whatever the cache holds.
    engine::AutoreleasePool::instance().drain();
    cache.addGLProgram(first.get(), "custom");
    cache.addGLProgram(second.get(), "custom");
    EXPECT_EQ(cache.getGLProgram("custom"), second.get());
    // Back to 1: replacing the entry released the cache's reference to the first program.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    // Adding nullptr under a name removes its entry and releases the program held there.
    cache.addGLProgram(nullptr, "custom");
    EXPECT_EQ(cache.getGLProgram("custom"), nullptr);
    EXPECT_EQ(second->getReferenceCount(), 1u);
}

TEST_F(GLProgramTest, ReloadedProgramsDrawAgain) {
    GLProgramCache& cache = renderer().getGLProgramCache();
    GLuint before = cache.getGLProgram(GLProgramCache::SHADER_POSITION_COLOR_NO_MVP)->getProgram();
    ASSERT_TRUE(cache.reloadAllGLPrograms());
    // The reloaded program has another GL name, so anything remembered about the old one is stale.
    // The draw below shows that rendering works with the new one.
    EXPECT_NE(cache.getGLProgram(GLProgramCache::SHADER_POSITION_COLOR_NO_MVP)->getProgram(), before);

    clearFrame(Color4B::BLACK);
    engine::V3F_C4B_T2F_Quad q = makeQuad(engine::Rect(0, 0, 8, 8), Color4B::GREEN);
    engine::QuadCommand command;
    // No state is passed, so the renderer has to choose the program itself.
    command.init(0, 0, nullptr, engine::BlendFunc::DISABLE, &q, 1, engine::Mat4::IDENTITY);
    renderer().addCommand(&command);
    renderer().render();
    EXPECT_TRUE(colorNear(pixelAt(4, 4), Color4B::GREEN));
}

TEST_F(GLProgramTest, ErrorCheckReportsEachPendingErrorOnce) {
    // An invalid target raises GL_INVALID_ENUM, which is 0x0500. Reading the error clears it, so
    // the second check finds nothing.
    glBindTexture(GL_TEXTURE_2D + 100, 0);  // not a texture target
    EXPECT_TRUE(engine::checkGLError(__FILE__, __LINE__));
    EXPECT_TRUE(engine::Log::contains("GL error 0x0500"));
    EXPECT_FALSE(engine::checkGLError(__FILE__, __LINE__));
}

}  // namespace
}  // namespace enginetest
