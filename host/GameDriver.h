#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/events/InputInjector.h"
#include "game/shell/GameGlobals.h"

namespace engine {
class Node;
}
class ReplayRecorder;

/// Plays the running game as a child would, for the host's replay scripts and the game tests: runs
/// frames of a fixed 1/60 s, names the screen, finds nodes of the current layouts by their editor
/// names and touches them at their world positions. Main thread only; the director and the game's
/// application must exist.
///
/// Node paths: "name" is the first node registered under that name in a layout of the running scene
/// (layouts in scene order, each in file order); "parent/child" is the first node registered as
/// "child" that has an ancestor registered as "parent" (any number of levels up), and so on for
/// longer paths, so a path tells apart nodes whose names repeat.
class GameDriver {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;
    /// The finger of every one-finger gesture.
    static constexpr int kTouchId = 1;
    /// The longest step of a finger between two frames of a drag, design points.
    static constexpr float kDragStep = 24;
    /// Frames a swipe takes.
    static constexpr int kSwipeFrames = 6;

    enum class Direction { Left, Right, Up, Down };

    /// One frame: the director's frame of kFrameSeconds, or while its frame loop is stopped (the app
    /// is in the background) the clock alone moves on by that much. Then the frame observer runs.
    /// Before it, the preloader's workers and the texture cache's loader thread finish the work they
    /// have (real time, the clock stands still), so loads end at the same frame on every run.
    void runFrame();
    void runFrames(int frames);
    /// Frames until seconds have passed (rounded up to whole frames).
    void runFor(double seconds);
    /// Runs frames until condition holds (tested before every frame); false when frameLimit frames ran
    /// without it.
    bool runUntil(const std::function<bool()>& condition, int frameLimit);
    /// Called after every frame (the host prints scene changes there).
    void setFrameObserver(std::function<void()> observer) { _observer = std::move(observer); }

    /// The running scene's name: "Splash", "Loading", a scene name such as "P002Main", "transition to
    /// <name>" during a transition, "" for none or an unnamed scene.
    static std::string screenName();
    /// The GameNumber of the running game scene; 0 during transitions and on the splash and loading
    /// screens.
    static GameNumber runningGameNumber();

    /// The node of a path (see above) in the running scene, or in the incoming scene of a transition;
    /// null when there is none.
    static engine::Node* findNode(const std::string& path);
    /// The node is part of the running scene and it and its ancestors are visible.
    static bool isShown(const engine::Node* node);
    /// Where a finger touches the node, world points: the middle of its touch area (a framework node's
    /// custom touch rectangle or content rectangle), else of its bounding box.
    static engine::Vec2 touchPoint(engine::Node* node);

    /// A finger down and up at a world point, a frame after each.
    void tap(engine::Vec2 point);
    /// A finger held at a point for seconds, then lifted.
    void longPress(engine::Vec2 point, double seconds);
    /// A finger down at the first point, moved through the others in steps of at most kDragStep a
    /// frame, lifted at the last.
    void drag(const std::vector<engine::Vec2>& points);
    /// A quick stroke of distance points from a point, over kSwipeFrames frames.
    void swipe(engine::Vec2 from, Direction direction, float distance);
    /// The hardware back key, then a frame.
    void pressBack();
    /// The application's background and foreground hooks, as the system calls them.
    static void background();
    static void foreground();

    engine::InputInjector& input() { return _input; }

    /// Records every input injected through input() (this driver's gestures included) and every frame
    /// into recorder from now on; null stops. The recorder must outlive the recording.
    void setRecorder(ReplayRecorder* recorder);

private:
    engine::InputInjector _input;
    std::function<void()> _observer;
    ReplayRecorder* _recorder = nullptr;
};
