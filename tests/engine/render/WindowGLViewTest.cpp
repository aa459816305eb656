#include "engine/render/sdl/WindowGLView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "tests/support/HeadlessGLTest.h"

namespace enginetest {
namespace {

class CountingSink : public engine::InputSink {
public:
    void touchBegan(int, engine::Vec2 p) override { events.push_back("began " + text(p)); }
    void touchMoved(int, engine::Vec2 p) override { events.push_back("moved " + text(p)); }
    void touchEnded(int, engine::Vec2 p) override { events.push_back("ended " + text(p)); }
    void keyReleased(int keyCode) override { events.push_back("key " + std::to_string(keyCode)); }
    std::vector<std::string> events;

private:
    static std::string text(engine::Vec2 p) {
        return std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
    }
};

// SDL's offscreen video driver gives a real window object and GL context without a display.
class WindowGLViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareGLDriverForTests();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // SDL unloads the GL driver with its last window; a driver unloaded before the process
        // ends leaves leak reports without library names, which no suppression can match. One
        // extra video and GL-library reference, never dropped, keeps it loaded to the end.
        static const bool pinned = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
        if (!pinned) GTEST_SKIP() << "SDL has no video driver with GL here: " << SDL_GetError();
        _view = engine::WindowGLView::create("Window Title", engine::Size(64, 48));
        if (!_view) GTEST_SKIP() << "SDL cannot open even an offscreen window here";
    }
    void TearDown() override {
        _view.reset();
        engine::AutoreleasePool::instance().drain();
    }

    engine::RefPtr<engine::WindowGLView> _view;
};

TEST_F(WindowGLViewTest, OpensACurrentContextTitledByTheViewName) {
    EXPECT_TRUE(_view->isOpenGLReady());
    EXPECT_TRUE(engine::isGLContextCurrent());
    EXPECT_EQ(_view->getFrameSize(), engine::Size(64, 48));
    EXPECT_STREQ(SDL_GetWindowTitle(SDL_GL_GetCurrentWindow()), "Window Title");
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<uint8_t> pixel = _view->readPixels(63, 47, 1, 1);
    ASSERT_EQ(pixel.size(), 4u);
    EXPECT_EQ(pixel[1], 255);
}

TEST_F(WindowGLViewTest, PollForwardsInputAndReportsClosing) {
    CountingSink sink;
    _view->setInputSink(&sink);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 3;
    e.button.y = 4;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    SDL_Event k{};
    k.type = SDL_KEYUP;
    k.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&k);
    EXPECT_TRUE(_view->pollEvents());
    EXPECT_EQ(sink.events, (std::vector<std::string>{"began 3,4", "ended 3,4", "key 6"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(_view->pollEvents());
}

TEST_F(WindowGLViewTest, EndClosesTheWindow) {
    _view->end();
    EXPECT_FALSE(_view->isOpenGLReady());
    EXPECT_FALSE(_view->pollEvents());
}

}  // namespace
}  // namespace enginetest
