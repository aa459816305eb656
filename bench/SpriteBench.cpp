// Frames of many sprites from one texture: through the engine's scene graph and renderer,
// beside the same quads drawn by SDL2's own 2D renderer (offscreen driver, same Mesa, the same linear
// sampling), and
// beside one draw of a vertex buffer built once (the floor). Every frame ends with glFinish
// (SDL: a one-pixel read) so the GPU work is inside the measured time; each variant draws one
// untimed frame first.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/egl/HeadlessGLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// The engine and floor variants set a design resolution equal to the frame size, so one unit of
// sprite position is one pixel there, as it is in SDL's window.
constexpr int kFrameSize = 512;
// atlasRect() writes half of this as a plain 32, so the two have to change together.
constexpr int kTextureSize = 64;

// Fills rows of RGBA bytes in cells of 8 x 8 pixels, picked by the parity of cell column plus cell
// row. Pixel 520 is column 8, row 8, so cell (1, 1): the sum 2 is even and the pixel is 255, 128,
// 0, 255. Alpha is 255 throughout, so straight and premultiplied blending give the same colours.
std::vector<uint8_t> checkerPixels() {
    std::vector<uint8_t> pixels(kTextureSize * kTextureSize * 4);
    for (int i = 0; i < kTextureSize * kTextureSize; ++i) {
        bool on = ((i % kTextureSize) / 8 + (i / kTextureSize) / 8) % 2 == 0;
        uint8_t v = on ? 255 : 64;
        pixels[i * 4 + 0] = v, pixels[i * 4 + 1] = 128, pixels[i * 4 + 2] = 255 - v, pixels[i * 4 + 3] = 255;
    }
    return pixels;
}

// Where sprite i sits and which quarter of the texture it shows, the same for every variant.
Rect spriteRect(int i) { return Rect(float((i * 37) % (kFrameSize - 32)), float((i * 61) % (kFrameSize - 32)), 32, 32); }
// Sprites 0 to 3 take the quarters at (0, 0), (32, 0), (0, 32) and (32, 32), then the pattern
// repeats.
Rect atlasRect(int i) { return Rect(float((i % 2) * 32), float(((i / 2) % 2) * 32), 32, 32); }

// Has to run before a GL context is created, because Mesa reads these variables when its driver
// starts. With no rasteriser threads the drawing happens on the calling thread, whose CPU time is
// what the ratios compare. The last argument 0 keeps a value already set in the environment.
void setUpGL() {
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
}

void BM_EngineSprites(benchmark::State& state) {
    setUpGL();
    const int count = static_cast<int>(state.range(0));
    Clock::setInstance(std::make_unique<VirtualClock>());
    RefPtr<HeadlessGLView> view(HeadlessGLView::create("bench", Size(kFrameSize, kFrameSize)));
    if (!view) {
        state.SkipWithError("no EGL display");
        return;
    }
    view->setDesignResolutionSize(kFrameSize, kFrameSize, ResolutionPolicy::NoBorder);
    Renderer renderer;
    renderer.init(view.get());
    Director* director = Director::getInstance();
    director->setOpenGLView(view.get());
    director->setRenderer(&renderer);
    std::vector<uint8_t> pixels = checkerPixels();
    RefPtr<Texture2D> texture(new Texture2D());
    // The handle holds its own reference, so the one from new is dropped here and the handle is
    // left as the owner.
    texture->release();
    texture->initWithData(pixels.data(), pixels.size(), Texture2D::PixelFormat::RGBA8888, kTextureSize,
                          kTextureSize, Size(kTextureSize, kTextureSize));
    Scene* scene = Scene::create();
    for (int i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture.get(), atlasRect(i));
        // spriteRect() gives the lower left corner, so the anchor has to be there too. Origins run
        // from 0 to 479, which keeps a 32-pixel sprite inside the 512-pixel frame.
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(spriteRect(i).origin);
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
    // The warm-up frame (the rasteriser compiles its shader variants on a first draw) is rasterised
    // before the timed frames start, not inside the first of them.
    director->mainLoop(1.0f / 60);
    glFinish();
    for (auto _ : state) {
        // The step is a fixed 1/60 s rather than measured time, so a slow frame does not change
        // what the next one is asked to do.
        director->mainLoop(1.0f / 60);
        glFinish();
    }
    state.counters["draw_calls"] = renderer.getDrawnBatches();
    state.SetItemsProcessed(state.iterations() * count);
    // The director was given the address of the local renderer, so it is destroyed while the
    // renderer and the view still exist.
    Director::destroyInstance();
    texture.reset();
    Clock::setInstance(nullptr);
}
BENCHMARK(BM_EngineSprites)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Sdl2Renderer(benchmark::State& state) {
    setUpGL();
    const int count = static_cast<int>(state.range(0));
    // The hints come before the calls that read them: the video driver at SDL_InitSubSystem, the
    // render driver at SDL_CreateRenderer and the scale quality at SDL_CreateTexture.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    // Sampled as the engine's textures are (SDL's default is nearest): 32 x 32 quads on whole pixels
    // come out the same either way, but a software rasteriser takes longer over linear sampling.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kFrameSize, kFrameSize, SDL_WINDOW_OPENGL);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    // Covers a failed window as well as a failed renderer. The error text is taken before the
    // clean-up calls, which could replace it.
    if (!sdl) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    std::vector<uint8_t> pixels = checkerPixels();
    // SDL names packed formats from the highest bits down, so on a little-endian machine ABGR8888
    // is the byte order R, G, B, A that checkerPixels() writes.
    SDL_Texture* texture =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kTextureSize, kTextureSize);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kTextureSize * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Rect> sources, targets;
    for (int i = 0; i < count; ++i) {
        Rect s = atlasRect(i), d = spriteRect(i);
        sources.push_back({int(s.origin.x), int(s.origin.y), 32, 32});
        // SDL measures y from the top and the engine from the bottom, so the row is flipped:
        // sprite 1 has its lower edge at 61 and its SDL top at 512 - 61 - 32 = 419.
        targets.push_back({int(d.origin.x), kFrameSize - int(d.origin.y) - 32, 32, 32});
    }
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    auto drawFrame = [&] {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (int i = 0; i < count; ++i) SDL_RenderCopy(sdl, texture, &sources[i], &targets[i]);
        // The read makes SDL flush its queued copies and wait for the result. It comes before the
        // present, after which the back buffer's contents are undefined.
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
        SDL_RenderPresent(sdl);
    };
    drawFrame();  // warm-up, as for the engine
    for (auto _ : state) drawFrame();
    benchmark::DoNotOptimize(pixel);
    state.SetItemsProcessed(state.iterations() * count);
    // Released in reverse order of creation: the texture belongs to the renderer, and the renderer
    // draws into the window.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_Sdl2Renderer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The geometry is built and uploaded before the timed loop, so a frame costs only the state
// set-up, the draw calls and the rasterising.
void BM_FloorPrebuiltVertexBuffer(benchmark::State& state) {
    setUpGL();
    const int count = static_cast<int>(state.range(0));
    RefPtr<HeadlessGLView> view(HeadlessGLView::create("bench", Size(kFrameSize, kFrameSize)));
    if (!view) {
        state.SkipWithError("no EGL display");
        return;
    }
    view->setDesignResolutionSize(kFrameSize, kFrameSize, ResolutionPolicy::NoBorder);
    Renderer renderer;  // compiles the built-in programs
    renderer.init(view.get());
    std::vector<uint8_t> pixels = checkerPixels();
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();
    texture->initWithData(pixels.data(), pixels.size(), Texture2D::PixelFormat::RGBA8888, kTextureSize,
                          kTextureSize, Size(kTextureSize, kTextureSize));
    std::vector<V3F_C4B_T2F> vertices;
    std::vector<uint32_t> indices;
    for (int i = 0; i < count; ++i) {
        Rect d = spriteRect(i), s = atlasRect(i);
        float u0 = s.getMinX() / kTextureSize, u1 = s.getMaxX() / kTextureSize;
        float v0 = s.getMinY() / kTextureSize, v1 = s.getMaxY() / kTextureSize;
        auto base = static_cast<uint32_t>(vertices.size());
        // Corners go lower left, lower right, upper left, upper right. The first texture row is
        // the top of the picture, so the lower corners take v1. For sprite 1, at (37, 61) with the
        // quarter at (32, 0), the lower left corner gets u = 32 / 64 = 0.5 and v = 32 / 64 = 0.5.
        vertices.push_back({Vec3(d.getMinX(), d.getMinY(), 0), Color4B::WHITE, Tex2F(u0, v1)});
        vertices.push_back({Vec3(d.getMaxX(), d.getMinY(), 0), Color4B::WHITE, Tex2F(u1, v1)});
        vertices.push_back({Vec3(d.getMinX(), d.getMaxY(), 0), Color4B::WHITE, Tex2F(u0, v0)});
        vertices.push_back({Vec3(d.getMaxX(), d.getMaxY(), 0), Color4B::WHITE, Tex2F(u1, v0)});
        for (uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(base + k);
    }
    // GLES2 has 16-bit indices: draw in chunks of at most 16,384 quads.
    std::vector<uint16_t> shortIndices;
    // The last quad ends at index 16383 * 4 + 3 = 65535, the largest value a uint16_t holds; one
    // more quad would wrap round to vertex 0.
    for (int q = 0; q < 16384; ++q)
        for (uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u}) shortIndices.push_back(static_cast<uint16_t>(q * 4 + k));
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(V3F_C4B_T2F)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(shortIndices.size() * 2), shortIndices.data(), GL_STATIC_DRAW);
    GLProgram* program = renderer.getGLProgramCache().getGLProgram(GLProgramCache::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    renderer.getStateCache().invalidate();
    auto drawFrame = [&] {
        // The view is asked for its framebuffer, since a headless view need not draw into
        // framebuffer 0.
        glBindFramebuffer(GL_FRAMEBUFFER, view->getDefaultFramebuffer());
        glViewport(0, 0, kFrameSize, kFrameSize);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program->getProgram());
        program->setUniformsForBuiltins(Mat4::orthographic(0, kFrameSize, 0, kFrameSize, -1024, 1024), Mat4::IDENTITY);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture->getName());
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
        // GLES2 has no base vertex for indexed draws, so each chunk moves the attribute pointers
        // forward and reuses the same indices from 0. 10,000 sprites fit one draw of 60,000
        // indices; 20,000 would take two, of 16,384 and 3,616 quads, the second starting at vertex
        // 65,536.
        for (int first = 0; first < count; first += 16384) {
            int quads = std::min(16384, count - first);
            auto offset = static_cast<size_t>(first) * 4 * sizeof(V3F_C4B_T2F);
            // With a buffer bound to GL_ARRAY_BUFFER the pointer argument is a byte offset into
            // it, so that binding has to be in place before these calls.
            glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(V3F_C4B_T2F),
                                  reinterpret_cast<void*>(offset + offsetof(V3F_C4B_T2F, vertices)));
            glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V3F_C4B_T2F),
                                  reinterpret_cast<void*>(offset + offsetof(V3F_C4B_T2F, colors)));
            glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(V3F_C4B_T2F),
                                  reinterpret_cast<void*>(offset + offsetof(V3F_C4B_T2F, texCoords)));
            glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
    };
    drawFrame();  // warm-up, as for the engine
    for (auto _ : state) drawFrame();
    // Deleted here because the view, which owns the GL context, lasts until the function returns.
    glDeleteBuffers(2, buffers);
    state.SetItemsProcessed(state.iterations() * count);
    texture.reset();
}
BENCHMARK(BM_FloorPrebuiltVertexBuffer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The names must match the reported ones exactly, including the argument after the slash. A
    // name that did not run, through a typing mistake or a benchmark filter, has a negative median
    // and its ratio is left out without a message.
    return benchratio::runAndPrintRatios(argc, argv,
                                         {
                                             {"BM_EngineSprites/1000", "BM_FloorPrebuiltVertexBuffer/1000"},
                                             {"BM_Sdl2Renderer/1000", "BM_FloorPrebuiltVertexBuffer/1000"},
                                             {"BM_EngineSprites/10000", "BM_FloorPrebuiltVertexBuffer/10000"},
                                             {"BM_Sdl2Renderer/10000", "BM_FloorPrebuiltVertexBuffer/10000"},
                                         });
}
