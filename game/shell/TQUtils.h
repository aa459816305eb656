#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class ParticleSystemQuad;
class RenderTexture;
}  // namespace engine

class KQLayerJson;
class KQSprite;

/// The game's static helpers on engine nodes and data: moving a node to another parent in place, the
/// breathing button style, canned animations with fixed timings and tags, one-shot particles, the
/// star-won animation, common button labels, saved number lists, a shuffled range, an alpha hit test,
/// week days, a file test and a quick full-window blur. No state; main thread only.
class TQUtils {
public:
    TQUtils() = delete;

    /// The tags of the actions the helpers start, for callers that stop actions by tag.
    static constexpr int kJumpActionTag = 2333;
    static constexpr int kPulseActionTag = 2334;
    static constexpr int kBreathingActionTag = 4561;

    // ---- Node geometry and placement

    /// The product of the node's and its ancestors' x (y) scales.
    static float getNodeToWorldScaleX(const engine::Node* node);
    static float getNodeToWorldScaleY(const engine::Node* node);
    static engine::Vec2 getNodeToWorldScale(const engine::Node* node);
    /// The sum of the node's and its ancestors' rotations, degrees.
    static float getNodeToWorldRotation(const engine::Node* node);
    /// Moves node under newParent keeping its place on screen: its world position, its world scale as
    /// the new local scale, its world rotation less newParent's; its actions and touch handlers stay.
    /// Nothing when either is null.
    static void reorderNodeToOtherParent(engine::Node* node, engine::Node* newParent);
    /// The middle of the window.
    static engine::Vec2 getWinSizeMidPos();

    // ---- Buttons, labels and animations

    /// Makes a sprite a button that squashes while pressed and bounces on release, then runs
    /// callback (0.6 s after the touch ends, also when it slid off); it never drags.
    static void changeSpriteToButtonClickQBreathingAniStyle(KQSprite* sprite,
                                                            const std::function<void()>& callback);
    /// Moves the label "<key>Lable" of "game/json/commonButton.json" onto button where it sits beside
    /// the layout's sprite key, with text and (when above 0) scale; logs when the layout has no such
    /// button.
    static void addLabelToCommonButton(engine::Node* button, const std::string& key, const std::string& text,
                                       float scale);
    /// Scales to toScale (ease in), then back to backScale (ease out), each in time; count times,
    /// for ever when count <= 0. Tag kPulseActionTag.
    static void playAniWithBigSmallScale(engine::Node* node, float backScale, float toScale, float time,
                                         int count);
    static void stopAniWithAllBigSmallScale(engine::Node* node);
    /// Shows the node from transparent: fade in 0.3 s, 2 s, fade out 0.3 s, then callback.
    static void playBannerTipsAni(engine::Node* node, const std::function<void()>& callback);
    /// Up by distance and back down, each in time with ease in-out; for ever when repeat.
    static void playAniWithFloating(engine::Node* node, bool repeat, float time, float distance);
    /// Sideways by direction x distance and back, each in time; for ever when repeat.
    static void playAniWithLeftAndRightMove(engine::Node* node, int direction, bool repeat, float time,
                                            float distance);
    /// A shake about the place: count times (for ever below 1), then with fadeOut a 0.2 s fade.
    static void playAniWithLeftAndRightMove(engine::Node* node, int count, float time, float distance,
                                            bool fadeOut);
    /// Places the node and jumps it on the spot (0.8 s, height 30, 2 jumps); with repeat 0.5 s later
    /// again, for ever. Tag kJumpActionTag.
    static void playAniWithJump(engine::Node* node, engine::Vec2 position, bool stopFirst, bool repeat);
    /// Stops the node's actions, places it and jumps it on the spot, then callback (when set); with
    /// repeat delay seconds later again, for ever. Tag kJumpActionTag.
    static void playAniWithJump(engine::Node* node, engine::Vec2 position,
                                const std::function<void()>& callback, bool repeat, float delay, float time,
                                float height, int jumps);
    /// Jumps the node to target, then callback (when set). Tag kJumpActionTag.
    static void playAniWithJumpToPostion(engine::Node* node, engine::Vec2 target,
                                         const std::function<void()>& callback, float time, float height,
                                         int jumps);
    static void stopAniWithAllJump(engine::Node* node);
    /// The star-won animation: scale to 1 with a back-out and two turns in 0.3 s, "Common:015", and
    /// the star particles beside the star.
    static void playGetStarAniWithProgress(engine::Node* star);

    // ---- Particles

    /// A self-removing particle system of plist at position on parent, its particles following the
    /// emitter; soundKey (when not null) played. Null for plist "" or a system that cannot be made.
    static engine::ParticleSystemQuad* playPartilce(const char* plist, engine::Node* parent,
                                                    engine::Vec2 position, int zOrder, const char* soundKey);
    /// A particle system of plist on parent under the name plist, at position or the parent's centre,
    /// scaled and turned; soundKey (when not null) played. Null (logged) when it cannot be made.
    static engine::ParticleSystemQuad* playPartilce(const char* plist, engine::Node* parent,
                                                    const char* soundKey, int zOrder, bool autoRemove,
                                                    bool centreOnParent, engine::Vec2 position, float scale,
                                                    float rotation);
    /// Restarts, stops or toggles the layout's particle node of that name; nothing without one.
    static void playParticleWithScene(KQLayerJson* layout, const char* name);
    static void stopParticleWithScene(KQLayerJson* layout, const char* name);
    static void autoPlayOrStopParticleWithScene(KQLayerJson* layout, const char* name);

    // ---- Data

    /// The integers of a text cut at the separator (a saved list reads as its values; "" as {0}).
    static std::vector<int> getIntVertorByString(const std::string& text, const char* separator);
    /// Stores the values under key, each "%03d" followed by the separator, and flushes.
    static void savedUserDefaultStringByIntVector(const std::string& key, const std::vector<int>& values,
                                                  const char* separator);
    /// first to last in random order (from the engine's generator); empty, logged, unless first < last.
    static std::vector<int> getShuffleIntVector(int first, int last);
    /// The characters from to to (both included, to held to the text's end); "" when to < from or
    /// from < 0.
    static std::string getSubString(const std::string& text, int from, int to);
    /// 1 (Monday) to 7 (Sunday) of a Gregorian date.
    static int weekDay(unsigned year, unsigned month, unsigned day);
    /// weekday (1 to 7) minus today's week day, Sunday counted 0; -1 for a weekday outside 1 to 7.
    static int getWeekDayDifferWithSystemYMD(int weekday);
    /// Whether the engine's file utilities find the file (search paths apply).
    static bool isFileExists(const char* path);

    // ---- Further helpers

    /// Whether the pixel of the sprite's image file (read afresh) under the world point has an alpha
    /// above threshold; false (logged) for no sprite, an unreadable file or a point off the image.
    static bool isAlphaWithThisPos(KQSprite* sprite, engine::Vec2 worldPoint, int threshold);
    /// Plays the sound key and has callback (audio id, file) run when that sound ends.
    static void setFinishCallBackWithSound(const char* soundKey,
                                           const std::function<void(int, const std::string&)>& callback);
    /// A full-window render texture added to parent at zOrder that shows node blurred; null (logged)
    /// when it cannot be made.
    static engine::RenderTexture* shaderBlurQuickWithNode(engine::Node* parent, engine::Node* node,
                                                          int zOrder);
};
