/*
 * Feeds hand-built SDL events to the translator and compares what reaches the input sink with an
 * ordered list of strings. Because whole lists are compared, an event that should be swallowed
 * fails the test if it adds an entry. The return value of handle() is a separate signal: false
 * asks the caller to stop, while ignored events still return true.
 */
#include "engine/render/sdl/SdlInputTranslator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enginetest {
namespace {

using engine::Vec2;

// Flattens each callback into one string, so order, touch id and position are checked in a single
// comparison. Coordinates are cut to whole numbers.
class RecordingSink : public engine::InputSink {
public:
    void touchBegan(int id, Vec2 p) override { record("began", id, p); }
    void touchMoved(int id, Vec2 p) override { record("moved", id, p); }
    void touchEnded(int id, Vec2 p) override { record("ended", id, p); }
    void keyReleased(int keyCode) override { events.push_back("key " + std::to_string(keyCode)); }
    void windowHidden() override { events.push_back("hidden"); }
    void windowShown() override { events.push_back("shown"); }

    std::vector<std::string> events;

private:
    void record(const char* what, int id, Vec2 p) {
        events.push_back(std::string(what) + " " + std::to_string(id) + " " + std::to_string(int(p.x)) + "," +
                         std::to_string(int(p.y)));
    }
};

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    // SDL_Event is a union, so type tells the reader which member is valid; callers must pass a
    // mouse button type to match the fields set here.
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

TEST(SdlInputTranslatorTest, LeftButtonDragIsTouchZeroInFramePixels) {
    engine::SdlInputTranslator translator;
    // Mouse positions are scaled by this ratio before they reach the sink: the press at 10,20
    // arrives as 20,40.
    translator.setPixelRatio(2, 2);
    RecordingSink sink;
    // Only motion between the left press and its release counts. The motions before and after, the
    // right press during the drag and the second left release add nothing to the list.
    for (const SDL_Event& e :
         {mouseMotion(1, 1), mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), mouseMotion(11, 22),
          mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 11, 22),
          mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 24), mouseMotion(13, 26),
          mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 13, 26)})
        EXPECT_TRUE(translator.handle(e, &sink));
    EXPECT_EQ(sink.events, (std::vector<std::string>{"began 0 20,40", "moved 0 22,44", "ended 0 24,48"}));
}

TEST(SdlInputTranslatorTest, EscapeIsBackAndF1IsMenuOnRelease) {
    engine::SdlInputTranslator translator;
    RecordingSink sink;
    for (const SDL_Event& e : {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE),
                               key(SDL_KEYUP, SDLK_F1), key(SDL_KEYUP, SDLK_a)})
        EXPECT_TRUE(translator.handle(e, &sink));
    // Only releases are reported, so the Escape press is silent and its release gives 6; F1 gives
    // 18, and the release of the letter key gives nothing.
    EXPECT_EQ(sink.events, (std::vector<std::string>{"key 6", "key 18"}));
}

TEST(SdlInputTranslatorTest, MinimisingAndRestoringTheWindowHideAndShowItOnce) {
    engine::SdlInputTranslator translator;
    RecordingSink sink;
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    // Repeats are deliberate: a restore without an earlier minimise is ignored, the second
    // minimise adds no second "hidden", and the last restore no second "shown".
    for (Uint8 what : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED,
                       SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_RESTORED})
        EXPECT_TRUE(translator.handle(window(what), &sink));
    EXPECT_EQ(sink.events, (std::vector<std::string>{"hidden", "shown"}));
}

TEST(SdlInputTranslatorTest, QuitAndWindowCloseAskToStop) {
    engine::SdlInputTranslator translator;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_RESIZED;
    // No sink is needed for these events; the answer lies in the return value alone, and a resize
    // does not count as a request to stop.
    EXPECT_FALSE(translator.handle(quit, nullptr));
    EXPECT_FALSE(translator.handle(close, nullptr));
    EXPECT_TRUE(translator.handle(resize, nullptr));
}

}  // namespace
}  // namespace enginetest
