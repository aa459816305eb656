#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/events/InputInjector.h"

/// Writes what is injected into the running game as the lines of a replay script, with the frames
/// between the injections as waits, so that the script played from the same start repeats the road
/// frame by frame. A finger down and lifted at one point a frame later, then a frame, is a "tap"; the
/// back key pressed and released, then a frame, is "back"; every other touch is a "down", "move" or
/// "up" line of its finger at its point. GameDriver::setRecorder feeds it.
class ReplayRecorder {
public:
    /// An injection, as the driver's injector saw it.
    void input(const engine::InjectedInput& input);
    /// A frame has run.
    void frame();
    /// A comment line ("# text") at this point of the script.
    void comment(const std::string& text);
    /// Lines of a script played at this point without being recorded (such as a script the recording
    /// began with), written as they stand.
    void verbatim(const std::string& lines);

    /// The script so far.
    std::string script() const;
    /// What the script language cannot say (a cancelled touch, a key other than back, the back key
    /// held over a frame or followed by an input before a frame), one description each; the script is exact
    /// only while this is empty.
    const std::vector<std::string>& unrecorded() const { return _unrecorded; }

    /// A point as a script writes it: the shortest text that reads back as the same two floats.
    static std::string pointText(engine::Vec2 point);

private:
    struct Entry {
        enum class Kind { Down, Move, Up, BackKey, Frames, Text };
        Kind kind;
        engine::Vec2 point;
        int finger = 0;
        int frames = 0;
        std::string text;
    };
    void add(Entry entry);

    std::vector<Entry> _entries;
    std::vector<std::string> _unrecorded;
    /// The back key is down (pressed, not yet released).
    bool _backDown = false;
    /// The back key was pressed and released and no frame has run since ("back" runs one).
    bool _backWithoutFrame = false;
};
