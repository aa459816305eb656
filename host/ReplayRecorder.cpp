/*
 * Turns a live stream of injected input and frame ticks into replay script text. Touches, finished
 * back presses and frames are appended to one ordered list, and script() later folds that list
 * into lines, looking ahead to recognise taps. Since input and frames share the list, their calls
 * must arrive in the order in which they happened. Input that the script cannot express is
 * described in a separate list.
 */
#include "host/ReplayRecorder.h"

#include <charconv>
#include <sstream>

#include "engine/events/EventKeyboard.h"

namespace {

// Without a precision, to_chars writes the shortest digits that read back as the same float,
// whatever the locale: 0.1f gives "0.1". The buffer has room for any float, so the result's error
// code is not looked at.
std::string floatText(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

// There is no space after the comma, because the script reader splits lines at whitespace and a
// point must stay one word.
std::string ReplayRecorder::pointText(engine::Vec2 point) {
    return floatText(point.x) + "," + floatText(point.y);
}

void ReplayRecorder::add(Entry entry) {
    _entries.push_back(std::move(entry));
}

void ReplayRecorder::input(const engine::InjectedInput& input) {
    using Kind = engine::InjectedInput::Kind;
    // A replayed "back" runs a frame itself, so input that came before that frame would be played
    // too late. Key releases are let through, as they add no touch.
    if (_backWithoutFrame && input.kind != Kind::KeyReleased) {
        _unrecorded.push_back("an input after the back key before a frame");
        _backWithoutFrame = false;
    }
    switch (input.kind) {
        case Kind::TouchesBegan:
        case Kind::TouchesMoved:
        case Kind::TouchesEnded: {
            const Entry::Kind kind = input.kind == Kind::TouchesBegan   ? Entry::Kind::Down
                                     : input.kind == Kind::TouchesMoved ? Entry::Kind::Move
                                                                        : Entry::Kind::Up;
            for (const engine::TouchPoint& point : input.points) add({kind, point.location, point.id, 0, {}});
            return;
        }
        case Kind::TouchesCancelled:
            _unrecorded.push_back("a cancelled touch");
            return;
        case Kind::KeyPressed:
            if (input.keyCode == engine::KeyCode::BACK)
                _backDown = true;
            else
                _unrecorded.push_back("the key " + std::to_string(input.keyCode));
            return;
        case Kind::KeyReleased:
            if (input.keyCode != engine::KeyCode::BACK) return;
            // The step is written on release, and only if the press is still pending. After
            // frame() has dropped a held press, its late release adds nothing.
            if (_backDown) add({Entry::Kind::BackKey, {}, 0, 0, {}});
            _backWithoutFrame = _backDown;
            _backDown = false;
            return;
    }
}

void ReplayRecorder::frame() {
    if (_backDown) {
        _unrecorded.push_back("the back key held over a frame");
        _backDown = false;
    }
    _backWithoutFrame = false;
    // Consecutive frames share one entry, so three frames in a row become a single "wait 3".
    if (!_entries.empty() && _entries.back().kind == Entry::Kind::Frames)
        ++_entries.back().frames;
    else
        add({Entry::Kind::Frames, {}, 0, 1, {}});
}

void ReplayRecorder::comment(const std::string& text) {
    add({Entry::Kind::Text, {}, 0, 0, "# " + text + "\n"});
}

void ReplayRecorder::verbatim(const std::string& lines) {
    if (lines.empty()) return;
    // The added line break keeps the next step from joining the last of these lines.
    add({Entry::Kind::Text, {}, 0, 0, lines.back() == '\n' ? lines : lines + "\n"});
}

std::string ReplayRecorder::script() const {
    using Kind = Entry::Kind;
    std::ostringstream out;
    // Frames the step just written runs of its own, taken from the wait that follows it.
    int framesTaken = 0;
    auto fingerLine = [&out](const char* verb, const Entry& entry) {
        out << verb << ' ' << pointText(entry.point);
        if (entry.finger != 1) out << ' ' << entry.finger;
        out << '\n';
    };
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& entry = _entries[i];
        auto at = [this, i](size_t offset) -> const Entry* {
            return i + offset < _entries.size() ? &_entries[i + offset] : nullptr;
        };
        switch (entry.kind) {
            case Kind::Frames:
                // A wait that the step before has used up entirely is left out: a tap followed by
                // one frame needs no wait line.
                if (entry.frames > framesTaken) out << "wait " << entry.frames - framesTaken << '\n';
                framesTaken = 0;
                break;
            case Kind::Down: {
                // A tap: down, one frame, up at the same point, then at least one frame.
                const Entry *held = at(1), *up = at(2), *after = at(3);
                // Only finger 1 can form a tap, since the tap step takes no finger number. The
                // frame after the lift is required because replaying a tap runs it.
                if (entry.finger == 1 && held && held->kind == Kind::Frames && held->frames == 1 && up &&
                    up->kind == Kind::Up && up->finger == 1 && up->point == entry.point && after &&
                    after->kind == Kind::Frames) {
                    out << "tap " << pointText(entry.point) << '\n';
                    framesTaken = 1;
                    // Skips the held frame and the lift; the loop's own step then lands on the
                    // frames after them. Down, 1 frame, up, 4 frames gives "tap" and "wait 3".
                    i += 2;
                } else {
                    fingerLine("down", entry);
                    framesTaken = 0;
                }
                break;
            }
            case Kind::Move:
                fingerLine("move", entry);
                framesTaken = 0;
                break;
            case Kind::Up:
                fingerLine("up", entry);
                framesTaken = 0;
                break;
            case Kind::BackKey:
                out << "back\n";
                framesTaken = 1;
                break;
            case Kind::Text:
                // The frames taken are kept here, so a comment between "back" and its frames does
                // not lengthen the wait.
                out << entry.text;
                break;
        }
    }
    return out.str();
}
