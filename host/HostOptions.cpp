/*
 * Turns the command line into HostOptions and supplies the usage text. parseHostOptions() walks
 * the arguments once, storing values as it goes, and checks combinations of options only after the
 * walk, so their order does not matter. The first problem ends parsing with false and a message in
 * error; options may then be partly filled and should not be used.
 */
#include "host/HostOptions.h"

#include <cstdlib>
#include <cstring>

namespace {

// Writes out only on success. Text without digits, or with anything after them such as "60x", is
// refused. strtol clamps a number too large for long, and the upper bound then rejects it, so the
// cast to int cannot overflow.
bool parsePositiveInt(const char* text, int& out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > 1000000000) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

bool parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Null for the last argument. Otherwise the next argument is taken as the value whatever
        // it looks like, and the branch that uses it steps i past it.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto needsValue = [&]() {
            if (value) return true;
            error = arg + " needs a value";
            return false;
        };
        if (arg == "--help") {
            // Parsing goes on after this, so a wrong argument later in the line still fails.
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            if (!needsValue()) return false;
            if (!parsePositiveInt(value, options.frames)) {
                error = "--frames takes a whole number of at least 1, not \"" + std::string(value) + "\"";
                return false;
            }
            ++i;
        } else if (arg == "--screenshot") {
            if (!needsValue()) return false;
            options.screenshot = value;
            ++i;
        } else if (arg == "--size") {
            if (!needsValue()) return false;
            // Splits at the first x: "768x1363" gives 768 and 1363. A second x stays in the
            // height's text and makes it fail, and the frame size is set only when both numbers
            // are good.
            const char* x = std::strchr(value, 'x');
            int width = 0, height = 0;
            if (!x || !parsePositiveInt(std::string(value, x).c_str(), width) ||
                !parsePositiveInt(x + 1, height)) {
                error = "--size takes WIDTHxHEIGHT in pixels, not \"" + std::string(value) + "\"";
                return false;
            }
            options.frameSize = engine::Size(width, height);
            ++i;
        } else if (arg == "--resources") {
            if (!needsValue()) return false;
            options.resources = value;
            ++i;
        } else if (arg == "--writable") {
            if (!needsValue()) return false;
            options.writable = value;
            ++i;
        } else if (arg == "--layout") {
            if (!needsValue()) return false;
            options.layout = value;
            ++i;
        } else if (arg == "--animation") {
            if (!needsValue()) return false;
            options.animation = value;
            ++i;
        } else if (arg == "--saved") {
            if (!needsValue()) return false;
            // The first equals sign splits, so "a=b=c" stores "b=c" under "a". "a=" stores an
            // empty value, while "=b" is refused for its missing key.
            const char* equals = std::strchr(value, '=');
            if (!equals || equals == value) {
                error = "--saved takes KEY=VALUE, not \"" + std::string(value) + "\"";
                return false;
            }
            options.savedValues.emplace_back(std::string(value, equals), std::string(equals + 1));
            ++i;
        } else if (arg == "--input") {
            if (!needsValue()) return false;
            options.input = value;
            ++i;
        } else {
            error = "unknown argument \"" + arg + "\"";
            return false;
        }
    }
    // An option counts as given when its text is not empty, so an empty --layout value is treated
    // like none here and below.
    if (!options.animation.empty() && options.layout.empty()) {
        error = "--animation needs --layout";
        return false;
    }
    if (!options.input.empty() && (!options.headless || !options.layout.empty())) {
        error = "--input plays the game headless: it needs --headless and no --layout";
        return false;
    }
    return true;
}

// The text is kept by hand, so a new branch in parseHostOptions() needs its own entry here, as
// does a changed default.
std::string hostUsage(const std::string& program) {
    return "usage: " + program +
           " [--headless [--input SCRIPT]] [--frames N] [--screenshot out.png] [--size WIDTHxHEIGHT] "
           "[--resources DIR] [--writable DIR] [--saved KEY=VALUE ...] [--layout FILE [--animation NAME]] "
           "[--help]\n"
           "  Runs the game: in a window in real time until it is closed (Escape is the back key, F1 the\n"
           "  menu key, minimising the window sends the game to the background), or with --headless for\n"
           "  N frames (default 60) of 1/60 s offscreen. The screenshot is the last frame.\n"
           "  --writable is the folder of the saved progress (default: the user's data folder).\n"
           "  --saved writes a value into the saved progress's store before the start, as an earlier run\n"
           "  of the game would have left it (such as levels won); it may be given any number of times.\n"
           "  --input plays a replay script on the headless game first (then N more frames when given);\n"
           "  the program ends with exit code 4 and the script's line when a step fails.\n"
           "  --layout shows a scene file of the resources (such as game/json/showroom.json) instead of\n"
           "  the game, playing its animation NAME from the first frame.\n";
}
