#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/scene/KQJsonAnimation.h"
#include "framework/scene/KQLayerJson.h"

namespace engine {
class Action;
class ActionInterval;
}  // namespace engine

struct PreloadJsonResourceInfo;

/// The reader of the UI editor's older scene files, whose root object has a "widgetTree" member.
/// It adds the file's sprite sheets to the sprite-frame cache (image names are then frame names),
/// builds the widget tree (panels, image views as sprites, buttons, labels, bitmap-font labels,
/// skeleton nodes, scroll, list and page views) with positions counted from the parent's anchor
/// point, and turns the file's animation list into named animations of engine actions.
///
/// The format has no timelines: the play operations return null, and playAnimationOnly,
/// playAnimationFramesOnly, playAnimationRelative and getActionTimeline do nothing.
class KQLayerJson1x : public KQLayerJson {
public:
    /// Reads a 1.x file; autoreleased, or null (with a log line) when the file is missing, not valid
    /// JSON or not of this format.
    static KQLayerJson1x* create(const char* path);
    /// Builds a layer from a parsed 1.x file; fileName places its sprite sheets. Autoreleased, or
    /// null (with a log line) when root is not of this format.
    static KQLayerJson1x* createWithJson(const Json& root, const char* fileName);

    KQLayerJson1x();
    ~KQLayerJson1x() override;

    /// The layer's initialisation, the shared step, the sheets, the widget tree and the animations.
    /// False when the layer cannot be initialised or "widgetTree" is not an object (with a log line).
    bool initFromJson(const Json& json, const char* fileName) override;
    /// Reads and parses the file, then initFromJson. False when there is no tree.
    virtual bool initFromJsonFile(const char* fileName);

    /// The kind by "classname": "ImageView" 2, "Panel" 1, "Button" 3, "Label" 4, "ZDSpineView" 5,
    /// "LabelBMFont" 6, "ScrollView" 7, "ListView" 8, "PageView" 9, anything else 0.
    static JsonNodeType getJsonNodeType(const Json& widgetOrOptions);
    /// The "path" of the options' member key; null when the member or its "path" is missing.
    static const char* getJsonOptionsPath(const Json& options, const char* key);

    // ---- Preload parser (any thread: reads only the tree, writes only info; KQLayerJson1xPreload.cpp)

    /// Adds to info what showing the file needs: its existing sprite-sheet pictures (in the folder of
    /// info's request file; the widgets' own pictures are then frame names and are not listed) or
    /// else the existing pictures of its image views, buttons and bitmap-font labels, and its
    /// skeletons whose atlas can be read.
    static void parseJsonPreloadRoot(PreloadJsonResourceInfo* info, const Json& root);
    static void parseJsonPreloadNode(const Json& widget, PreloadJsonResourceInfo* info, bool skipImages);

    /// Whether the file's sprite sheets were loaded (image names are frame names).
    bool isSheetsLoaded() const { return _sheetsLoaded; }

    /// The factory of every scene-file layer, with cascading colour and opacity on what it makes.
    engine::Node* createJsonNodeByType(const char* name, int type, const char* file, const char* secondFile,
                                       bool horizontal) override;

    // ---- Animations by name (an unknown name does nothing and answers false or 0)

    /// Plays every animation in name order, each looping only by its own flag; null.
    KQActionTimeline* playAllAnimation(bool stopOthers, bool loop, engine::Node* target,
                                       const AnimationStartedCallback& onStarted) override;
    /// Plays the animation: stopOthers stops all actions of its nodes first, else only its own. The
    /// loop flag, target and callback are not used; null.
    KQActionTimeline* playAnimation(const char* name, bool stopOthers, bool loop, engine::Node* target,
                                    const AnimationStartedCallback& onStarted) override;
    void stopAllAnimation() override;
    /// Seconds of the animation's longest node action.
    float getAnimationDuration(const char* name) override;
    virtual void stopAnimation(const char* name);
    virtual bool isAnimationLoop(const char* name);
    virtual bool isAnimationPlaying(const char* name);
    /// The animation of that name, or null.
    const KQJsonAnimation* getAnimation(const char* name) const;
    int getAnimationCount() const { return static_cast<int>(_animations.size()); }

protected:
    /// A child widget with its subtree; null when it is left out.
    engine::Node* createAndReadJsonNode(const Json& widget);
    /// Applies the widget's options to node (or makes it) and adds its children; null when the node
    /// is left out.
    engine::Node* readJsonNode(const Json& widget, engine::Node* node);
    /// The options of the kind named by their "classname", then the general ones and the
    /// registration; kind receives that kind. Null when the node is left out.
    engine::Node* readJsonNodeOptions(const Json& options, engine::Node* node, int& kind);

    void readAllJsonAnimation(const Json& animation);
    void readJsonAnimation(const Json& animation);
    /// The node's keyframes in sequence (repeated forever with loop), tagged by "ActionTag"; longest
    /// becomes at least the last keyframe's end time. Null without keyframes.
    engine::Action* readJsonNodeAnimation(engine::Node* node, const Json& entry, bool loop, float unitTime,
                                          float& longest);
    /// Moves, turns, scales and fades node to the keyframe over duration, eased by its "tweenType".
    engine::ActionInterval* readJsonNodeAnimationFrame(engine::Node* node, const Json& keyframe,
                                                       float duration);

private:
    engine::Node* readSpriteOptions(const Json& options, engine::Node* node, int kind);
    engine::Node* readLayerOptions(const Json& options, engine::Node* node);
    engine::Node* readScrollOptions(const Json& options, const char* name, int kind);
    engine::Node* readLabelOptions(const Json& options, engine::Node* node);
    engine::Node* readBMFontOptions(const Json& options, engine::Node* node);
    engine::Node* readSkeletonOptions(const Json& options, const char* name);
    void readGeneralOptions(const Json& options, engine::Node* node, int kind);
    /// Shows an image file, or with the sheets loaded the sprite frame of that name.
    void showImage(KQSprite* sprite, const char* path) const;
    KQJsonAnimation* findAnimation(const char* name) const;

    /// Widgets nested deeper than this are left out, so that no file can exhaust the stack.
    static constexpr int kMaxWidgetDepth = 128;

    bool _sheetsLoaded = false;
    std::map<std::string, std::unique_ptr<KQJsonAnimation>> _animations;
    /// How deep the widget being read lies below the root.
    int _widgetDepth = 0;
};
