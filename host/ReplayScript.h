#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/shell/GameGlobals.h"
#include "host/GameDriver.h"

/// Where a step touches: a design-space point ("384,600") or the node of a layout path.
struct ReplayTarget {
    bool isPoint = false;
    engine::Vec2 point;
    std::string path;
};

/// One line of a replay script.
struct ReplayStep {
    enum class Kind {
        WaitFrames,
        WaitScene,
        WaitNode,
        Tap,
        LongPress,
        DragTo,
        DragAlong,
        Swipe,
        FingerDown,
        FingerMove,
        FingerUp,
        Back,
        Background,
        Foreground,
        Screenshot,
    };
    static constexpr int kDefaultWaitLimit = 600;

    Kind kind = Kind::WaitFrames;
    /// The script's line number, from 1.
    int line = 0;
    /// Frames to wait, or the frame limit of a wait for a scene or a node.
    int frames = 0;
    GameNumber scene = 0;
    ReplayTarget target;
    /// The end of a drag to a target.
    ReplayTarget to;
    /// The points of a drag along a path.
    std::vector<engine::Vec2> along;
    GameDriver::Direction direction = GameDriver::Direction::Left;
    /// The finger of a down, move or up.
    int finger = GameDriver::kTouchId;
    float distance = 200;
    double seconds = 1.0;
    std::string file;
};

/// The script language, for the usage text.
std::string replayScriptSyntax();

/// Reads a script (one step a line; blank lines and lines starting with "#" are skipped); false, with
/// error naming the first line that is not a step, when it is malformed.
bool parseReplayScript(const std::string& text, std::vector<ReplayStep>& steps, std::string& error);
/// parseReplayScript of a file; false when it cannot be read.
bool readReplayScript(const std::string& path, std::vector<ReplayStep>& steps, std::string& error);

/// Plays the steps on the running game; false, with error naming the line, when a node is not found
/// or hidden, a wait runs past its frame limit or a screenshot cannot be written.
bool runReplayScript(const std::vector<ReplayStep>& steps, GameDriver& driver, std::string& error);
