/*
 * Reads a replay script into steps and plays them on a GameDriver. Parsing covers the whole text
 * before anything is played, so a badly formed line is reported without touching the game. Node
 * paths are looked up only when their step runs, which lets a script name nodes that earlier steps
 * bring up. Both phases stop at the first failure and report the line number that parsing stored
 * in the step.
 */
#include "host/ReplayScript.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/nodes/ScreenCapture.h"
#include "game/shell/Common.h"

namespace {

// Runs of spaces and tabs count as one gap, and a carriage return at the end of a line is dropped
// with them. A blank line gives no words.
std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Accepts a whole word from low to 1000000000, which fits an int; "3x" is refused. On failure out
// keeps its value.
bool parseInt(const std::string& text, int low, int& out) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an earlier error would otherwise
    // fail a good number.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The empty text is tested on its own: strtol reads nothing from it, yet end would point at
    // the terminator as after a full read.
    if (text.empty() || *end != '\0' || errno != 0 || value < low || value > 1000000000) return false;
    out = static_cast<int>(value);
    return true;
}

bool parseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused along with negative numbers. Infinity fails the upper limit.
    if (text.empty() || *end != '\0' || !(value >= 0) || value > 1e9) return false;
    out = value;
    return true;
}

/// "x,y" with two numbers.
bool parsePoint(const std::string& text, engine::Vec2& out) {
    // The split is at the first comma, so "1,2,3" fails: its second part "2,3" is not wholly a
    // number. Negative coordinates are accepted.
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    char* end = nullptr;
    const std::string x = text.substr(0, comma), y = text.substr(comma + 1);
    const float px = std::strtof(x.c_str(), &end);
    if (x.empty() || *end != '\0') return false;
    const float py = std::strtof(y.c_str(), &end);
    if (y.empty() || *end != '\0') return false;
    out = engine::Vec2(px, py);
    return true;
}

// Whatever does not read as a point is taken for a node path. A mistyped point such as "12,x"
// therefore passes the parser and fails only when its step runs and finds no such node.
ReplayTarget targetOf(const std::string& word) {
    ReplayTarget target;
    target.isPoint = parsePoint(word, target.point);
    if (!target.isPoint) target.path = word;
    return target;
}

/// The step of one line's words; false with the reason in error.
bool parseStep(const std::vector<std::string>& w, ReplayStep& step, std::string& error) {
    using Kind = ReplayStep::Kind;
    // The caller skips blank lines, so there is at least one word.
    const std::string& verb = w[0];
    const size_t n = w.size();
    // Reads the optional end of a wait, where at is the index of the first word after the fixed
    // part. For "wait scene 7 within 90" at is 3 and there are 5 words, so the limit becomes 90;
    // with 3 words the default set first stays.
    auto withLimit = [&](size_t at) {
        step.frames = ReplayStep::kDefaultWaitLimit;
        if (n == at) return true;
        if (n == at + 2 && w[at] == "within" && parseInt(w[at + 1], 1, step.frames)) return true;
        error = "a wait ends with \"within FRAMES\" or nothing";
        return false;
    };
    if (verb == "wait") {
        // The frames field is an exact count here and may be 0, while the scene and node waits use
        // it as their limit. A word that is not a number falls through to the message at the end
        // of this block.
        if (n == 2 && parseInt(w[1], 0, step.frames)) {
            step.kind = Kind::WaitFrames;
            return true;
        }
        if (n >= 3 && w[1] == "scene") {
            step.kind = Kind::WaitScene;
            if (!parseInt(w[2], 1, step.scene)) {
                error = "\"" + w[2] + "\" is not a scene number";
                return false;
            }
            return withLimit(3);
        }
        if (n >= 3 && w[1] == "node") {
            step.kind = Kind::WaitNode;
            step.target.path = w[2];
            return withLimit(3);
        }
        error = "wait takes FRAMES, \"scene NUMBER\" or \"node PATH\"";
        return false;
    }
    if (verb == "tap" && n == 2) {
        step.kind = Kind::Tap;
        step.target = targetOf(w[1]);
        return true;
    }
    if (verb == "longpress" && (n == 2 || n == 3)) {
        step.kind = Kind::LongPress;
        step.target = targetOf(w[1]);
        // Without a third word the step keeps its default duration.
        if (n == 3 && !parseNumber(w[2], step.seconds)) {
            error = "\"" + w[2] + "\" is not a number of seconds";
            return false;
        }
        return true;
    }
    if (verb == "drag" && n >= 4 && (w[2] == "to" || w[2] == "along")) {
        step.target = targetOf(w[1]);
        // Only "to" with exactly one target is handled here. With more words it goes on into the
        // loop below, whose first pass refuses it because the word is not "along".
        if (w[2] == "to" && n == 4) {
            step.kind = Kind::DragTo;
            step.to = targetOf(w[3]);
            return true;
        }
        step.kind = Kind::DragAlong;
        for (size_t i = 3; i < n; ++i) {
            engine::Vec2 point;
            // The points after "along" must be coordinates; only the start of the drag may be a
            // node.
            if (w[2] != "along" || !parsePoint(w[i], point)) {
                error = "drag takes \"to TARGET\" or \"along X,Y ...\"";
                return false;
            }
            step.along.push_back(point);
        }
        return true;
    }
    if (verb == "swipe" && (n == 3 || n == 4)) {
        step.kind = Kind::Swipe;
        step.target = targetOf(w[1]);
        const std::string& way = w[2];
        if (way == "left") {
            step.direction = GameDriver::Direction::Left;
        } else if (way == "right") {
            step.direction = GameDriver::Direction::Right;
        } else if (way == "up") {
            step.direction = GameDriver::Direction::Up;
        } else if (way == "down") {
            step.direction = GameDriver::Direction::Down;
        } else {
            error = "a swipe goes left, right, up or down, not \"" + way + "\"";
            return false;
        }
        // Starts from the step's default, which stays when no distance is given. A negative
        // distance is refused by parseNumber, so the direction word alone decides the way.
        double distance = step.distance;
        if (n == 4 && !parseNumber(w[3], distance)) {
            error = "\"" + w[3] + "\" is not a distance";
            return false;
        }
        step.distance = static_cast<float>(distance);
        return true;
    }
    if ((verb == "down" || verb == "move" || verb == "up") && (n == 2 || n == 3)) {
        step.kind = verb == "down" ? Kind::FingerDown : verb == "move" ? Kind::FingerMove : Kind::FingerUp;
        step.target = targetOf(w[1]);
        if (n == 3 && !parseInt(w[2], 0, step.finger)) {
            error = "\"" + w[2] + "\" is not a finger number";
            return false;
        }
        return true;
    }
    if (n == 1 && (verb == "back" || verb == "background" || verb == "foreground")) {
        step.kind = verb == "back" ? Kind::Back : verb == "background" ? Kind::Background : Kind::Foreground;
        return true;
    }
    if (verb == "screenshot" && n == 2) {
        step.kind = Kind::Screenshot;
        step.file = w[1];
        return true;
    }
    // Known verbs with the wrong number of words end here too, hence the count: a bare "tap" is
    // reported with 0 arguments.
    error = "not a step: \"" + verb + "\" with " + std::to_string(n - 1) + " argument(s)";
    return false;
}

/// The world point of a target; false with the reason when its node is missing or hidden.
bool resolve(const ReplayTarget& target, engine::Vec2& point, std::string& error) {
    // A point is used as it stands, with no check of what lies under it; only node targets must
    // exist and be shown.
    if (target.isPoint) {
        point = target.point;
        return true;
    }
    engine::Node* node = GameDriver::findNode(target.path);
    if (!node) {
        error = "no node \"" + target.path + "\"";
        return false;
    }
    if (!GameDriver::isShown(node)) {
        error = "node \"" + target.path + "\" is hidden";
        return false;
    }
    point = GameDriver::touchPoint(node);
    return true;
}

// Plays one step, running whatever frames the driver's action needs. False, with the reason in
// error, when a target cannot be resolved, a wait runs out or a screenshot is not written.
bool runStep(const ReplayStep& step, GameDriver& driver, std::string& error) {
    using Kind = ReplayStep::Kind;
    engine::Vec2 point, to;
    switch (step.kind) {
        case Kind::WaitFrames:
            driver.runFrames(step.frames);
            return true;
        case Kind::WaitScene:
            // The condition compares the running scene's number with the wanted one, and frames is
            // the limit after which the wait fails.
            if (driver.runUntil([&step] { return GameDriver::runningGameNumber() == step.scene; },
                                step.frames))
                return true;
            error = "scene " + std::to_string(step.scene) + " (" + Common::getGameName(step.scene) +
                    ") did not come within " + std::to_string(step.frames) + " frames";
            return false;
        case Kind::WaitNode:
            if (driver.runUntil(
                    [&step] { return GameDriver::isShown(GameDriver::findNode(step.target.path)); },
                    step.frames))
                return true;
            error = "node \"" + step.target.path + "\" was not shown within " + std::to_string(step.frames) +
                    " frames";
            return false;
        case Kind::Tap:
            if (!resolve(step.target, point, error)) return false;
            driver.tap(point);
            return true;
        case Kind::LongPress:
            if (!resolve(step.target, point, error)) return false;
            driver.longPress(point, step.seconds);
            return true;
        case Kind::DragTo:
            // Both ends are resolved before the finger goes down, so a missing destination leaves
            // the game untouched. The destination is then a fixed point and does not follow its
            // node during the drag.
            if (!resolve(step.target, point, error) || !resolve(step.to, to, error)) return false;
            driver.drag({point, to});
            return true;
        case Kind::DragAlong: {
            if (!resolve(step.target, point, error)) return false;
            // The target is the first point of the path: "drag 10,20 along 30,40 50,60" passes
            // three points to the driver.
            std::vector<engine::Vec2> points = {point};
            points.insert(points.end(), step.along.begin(), step.along.end());
            driver.drag(points);
            return true;
        }
        case Kind::Swipe:
            if (!resolve(step.target, point, error)) return false;
            driver.swipe(point, step.direction, step.distance);
            return true;
        case Kind::FingerDown:
        case Kind::FingerMove:
        case Kind::FingerUp:
            // Lifting a finger needs a resolvable target as well, so an "up" on a node that has
            // been hidden since the "down" fails and the finger is not lifted.
            if (!resolve(step.target, point, error)) return false;
            if (step.kind == Kind::FingerDown)
                driver.input().touchBegan(step.finger, point);
            else if (step.kind == Kind::FingerMove)
                driver.input().touchMoved(step.finger, point);
            else
                driver.input().touchEnded(step.finger, point);
            return true;
        case Kind::Back:
            driver.pressBack();
            return true;
        case Kind::Background:
            GameDriver::background();
            return true;
        case Kind::Foreground:
            GameDriver::foreground();
            return true;
        case Kind::Screenshot:
            if (engine::saveScreenshot(step.file)) return true;
            error = "the screenshot " + step.file + " could not be written";
            return false;
    }
    // Each case above returns, so this is reached only by a value outside the listed kinds.
    return false;
}

}  // namespace

// This text repeats by hand what parseStep accepts, including the limit of 600 frames that the
// parser takes from ReplayStep::kDefaultWaitLimit. A change to either has to be made in both.
std::string replayScriptSyntax() {
    return "  A replay script has one step a line (\"#\" starts a comment line):\n"
           "    wait FRAMES | wait scene NUMBER [within FRAMES] | wait node PATH [within FRAMES]\n"
           "    tap TARGET | longpress TARGET [SECONDS] | drag TARGET to TARGET | drag TARGET along X,Y ...\n"
           "    swipe TARGET left|right|up|down [DISTANCE] | back | background | foreground | screenshot "
           "FILE\n"
           "    down TARGET [FINGER] | move TARGET [FINGER] | up TARGET [FINGER]: a finger (1 unless told)\n"
           "      put down, moved or lifted, with no frame run (the frames are the waits between them)\n"
           "  TARGET is a design-space point X,Y or a layout node path (\"parent/child\" where names "
           "repeat);\n"
           "  waits for a scene or a node give up after 600 frames unless told otherwise.\n";
}

// Appends to steps without clearing it. On failure the steps of the lines before the bad one are
// already in the list.
bool parseReplayScript(const std::string& text, std::vector<ReplayStep>& steps, std::string& error) {
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines are counted too, so the number matches the line in the script
        // file.
        ++number;
        const std::vector<std::string> words = wordsOf(line);
        // Only a "#" that begins the first word makes a comment. After a step it is read as
        // further words, so "tap 1,2 # note" is refused.
        if (words.empty() || words[0][0] == '#') continue;
        ReplayStep step;
        step.line = number;
        std::string reason;
        if (!parseStep(words, step, reason)) {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
        steps.push_back(step);
    }
    return true;
}

bool readReplayScript(const std::string& path, std::vector<ReplayStep>& steps, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "the replay script " + path + " cannot be read";
        return false;
    }
    std::ostringstream text;
    // An empty file copies nothing and gives an empty text, which parses to no steps and counts as
    // success.
    text << in.rdbuf();
    return parseReplayScript(text.str(), steps, error);
}

// Plays the steps in order and stops at the first that fails, since later ones rely on the state
// it should have reached. An empty list succeeds.
bool runReplayScript(const std::vector<ReplayStep>& steps, GameDriver& driver, std::string& error) {
    for (const ReplayStep& step : steps) {
        std::string reason;
        if (!runStep(step, driver, reason)) {
            // The screen name is taken at the moment of failure, which shows where the game was
            // when the step could not go on.
            error = "line " + std::to_string(step.line) + ": " + reason + " (on screen \"" +
                    GameDriver::screenName() + "\")";
            return false;
        }
    }
    return true;
}
