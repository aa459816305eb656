#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/BlendFunc.h"
#include "engine/text/TextLayout.h"
#include "framework/scene/KQLayerJson.h"

struct PreloadJsonResourceInfo;

/// The reader of the UI editor's 2.x scene files (root "Content" / "Content" / "ObjectData"): it turns
/// the node objects into framework nodes by "ctype", applies their options, registers them in the
/// name table in file pre-order, and keeps the file's timeline as the master timeline, which is
/// never run itself: every play runs a fresh copy of it (action tag 32019) on the layer or on a
/// target node.
///
/// Positions, sizes, scales, anchors and rotations are truncated to two decimals when read
/// (KQLayerJson::truncateToHundredths). A nested scene file that includes itself, directly or
/// through others, is refused with a log line and stays empty.
class KQLayerJson2x : public KQLayerJson {
public:
    /// The engine action tag of the master timeline and of every copy the layer plays.
    static constexpr int kTimelineActionTag = 32019;
    /// The tag of a layer's colour and picture backgrounds in its protected node.
    static constexpr int kBackgroundTag = 32020;

    /// Reads a 2.x file (without looking at its format); autoreleased, or null when the file cannot
    /// be read or parsed.
    static KQLayerJson2x* create(const char* path);

    KQLayerJson2x();
    ~KQLayerJson2x() override;

    /// Initialises the layer, then the shared step, then reads the tree and the master timeline, which
    /// is bound to the layer's nodes and shows frame 0. False when the layer cannot be initialised or
    /// fileName is already being read further up (a file that includes itself).
    bool initFromJson(const Json& json, const char* fileName) override;
    /// Reads and parses the file, then initFromJson.
    virtual bool initFromJsonFile(const char* fileName);

    /// The kind of a node object by its "ctype" (exact comparison); unknown for any other value.
    static JsonNodeType getJsonNodeType(const Json& object);

    /// Reads one child node object with its subtree; null when it is left out. kind receives its kind.
    engine::Node* createAndReadJsonNode(const Json& object, int* kind);
    /// Applies the options to node (or makes it, for the kinds whose option readers do), then reads
    /// and adds the children at z orders 10, 20, ... Null when the node is left out.
    engine::Node* readJsonNode(const Json& object, engine::Node* node);
    /// The kind's option reader, the engine name, the general options and the registration (the
    /// layer itself is not registered). Null when the node is left out.
    engine::Node* readJsonNodeOptions(const Json& object, engine::Node* node, int* kind);

    // ---- Value readers (each reads one member object; absent gives the default)

    /// "X", "Y", rounded; (0, 0).
    static engine::Vec2 parseJsonPosition(const Json& object);
    /// "X", "Y", rounded; (0, 0). present tells whether the object was there.
    static engine::Size parseJsonSize(const Json& object, bool* present);
    /// "ScaleX", "ScaleY", rounded; (1, 1).
    static engine::Vec2 parseJsonScale(const Json& object);
    /// "ScaleX", "ScaleY", rounded; (0, 0).
    static engine::Vec2 parseJsonAnchorPoint(const Json& object);
    /// "R", "G", "B" (255 each); white.
    static engine::Color3B parseJsonColor(const Json& object);
    /// "Path"; null when absent, not a string or empty.
    static const char* parseJsonFilePath(const Json& object);
    /// "Src" (1), "Dst" (771).
    static engine::BlendFunc parseJsonBlendFunc(const Json& object);
    /// The node object's "HorizontalAlignmentType": absent left, "HT_Center" centre, else right.
    static engine::TextHAlignment parseJsonTextHAlignment(const Json& node);
    /// The node object's "VerticalAlignmentType": absent top, "VT_Center" centre, else bottom.
    static engine::TextVAlignment parseJsonTextVAlignment(const Json& node);

    // ---- Preload parser (any thread: reads only the tree, writes only info; KQLayerJson2xPreload.cpp)

    /// Adds to info what showing the file needs: the existing pictures of its sprites, image views,
    /// panels, buttons, bitmap-font labels and picture timelines, its skeletons whose atlas can be
    /// read, and its nested scene files.
    static void parseJsonPreloadRoot(PreloadJsonResourceInfo* info, const Json& root);
    /// The node and its children; an editor-only or layout-only sprite or skeleton node adds nothing.
    static void parseJsonPreloadNode(const Json& object, PreloadJsonResourceInfo* info, bool skipImages);
    /// The file member's path, when it names an existing file and images are not skipped.
    static void parseJsonPreloadNodeFilePath(const Json& object, const char* key, PreloadJsonResourceInfo* info,
                                             bool skipImages);
    /// The existing "TextureFile" pictures of the "FileData" node timelines.
    static void parseJsonPreloadNodeAnimations(const Json& timelines, PreloadJsonResourceInfo* info);

    // ---- Option readers: each returns the node to keep, a replacement, or null (left out)

    /// Tag, anchor, position, scale, rotation, shear skews, colour, visibility, opacity, and the
    /// mix-in's user text, animation action tag and click switch ("CallBackName"); a node without
    /// the mix-in keeps its action tag in its user data.
    virtual engine::Node* readJsonNodeOptionsGeneral(const Json& json, engine::Node* node, int kind);
    /// Size, clipping, a colour or gradient background and a picture background.
    virtual engine::Node* readJsonNodeOptionsLayer(const Json& json, engine::Node* node);
    virtual engine::Node* readJsonNodeOptionsSprite(const Json& json, engine::Node* node);
    virtual engine::Node* readJsonNodeOptionsImageView(const Json& json, engine::Node* node);
    virtual engine::Node* readJsonNodeOptionsButton(const Json& json, engine::Node* node);
    virtual engine::Node* readJsonNodeOptionsParticle(const Json& json, const char* name);
    virtual engine::Node* readJsonNodeOptionsSpine(const Json& json, const char* name);
    virtual engine::Node* readJsonNodeOptionsLabel(const Json& json, engine::Node* node);
    virtual engine::Node* readJsonNodeOptionsBMFont(const Json& json, engine::Node* node);
    virtual engine::Node* readJsonNodeOptionsScrollLayer(const Json& json, const char* name, int kind);
    virtual engine::Node* readJsonNodeOptionsTMXTiledMap(const Json& json, const char* name);
    /// Reads the nested file into the nested layer; a file that cannot be read leaves it empty.
    virtual engine::Node* readJsonNodeOptionsLayerJson(const Json& json, engine::Node* node);

    /// Adds the image view, the particle system and tiled map of a file, and the empty nested layer;
    /// every node made gets cascading colour and opacity.
    engine::Node* createJsonNodeByType(const char* name, int type, const char* file, const char* secondFile,
                                       bool horizontal) override;

    // ---- Animations, played from copies of the master timeline

    /// Stops the others first when asked (the layer's copies and every action of the animated
    /// nodes), runs a copy on target (every node timeline animating it) or on the layer, calls
    /// onStarted with it, and plays it from frame 0 to the end. Null without a master timeline.
    KQActionTimeline* playAllAnimation(bool stopOthers, bool loop, engine::Node* target,
                                       const AnimationStartedCallback& onStarted) override;
    /// As playAllAnimation, then plays the named range (an unknown name plays nothing and the copy
    /// ends at once). A null or empty name plays the whole timeline without calling onStarted.
    KQActionTimeline* playAnimation(const char* name, bool stopOthers, bool loop, engine::Node* target,
                                    const AnimationStartedCallback& onStarted) override;
    /// As playAnimation on a copy that keeps only the node timelines whose keyframes span the range.
    KQActionTimeline* playAnimationOnly(const char* name, bool stopOthers, bool loop, engine::Node* target,
                                        const AnimationStartedCallback& onStarted) override;
    /// As playAnimationOnly, the kept timelines also losing their keyframes outside the range.
    KQActionTimeline* playAnimationFramesOnly(const char* name, bool stopOthers, bool loop,
                                              engine::Node* target,
                                              const AnimationStartedCallback& onStarted) override;
    /// The two forms above: framesOnly chooses.
    virtual KQActionTimeline* playAnimationFramesOnly(const char* name, bool stopOthers, bool loop,
                                                      engine::Node* target,
                                                      const AnimationStartedCallback& onStarted,
                                                      bool framesOnly);
    /// Plays on target alone with every position keyframe moved by target's current position
    /// (stopOthers stops target's actions); with a name only its range (and keyframes), with a null
    /// name the whole timeline. Null without a target or a master timeline.
    KQActionTimeline* playAnimationRelative(engine::Node* target, const char* name, bool stopOthers,
                                            bool loop, const AnimationStartedCallback& onStarted) override;
    /// Stops every copy the layer runs (not those run on target nodes).
    void stopAllAnimation() override;
    float getAnimationDuration(const char* name) override;
    KQActionTimeline* getActionTimeline() const override;

private:
    /// What reading a node object starts from: its kind, name and children, found in one pass.
    struct NodeHeader {
        int kind;
        std::string name;
        Json children;
    };
    static NodeHeader readNodeHeader(const Json& object);
    engine::Node* readJsonNode(const Json& object, const NodeHeader& header, engine::Node* node);
    engine::Node* readJsonNodeOptions(const Json& object, const NodeHeader& header, engine::Node* node);

    /// A copy of the master with the timeline action tag; the others stopped first when asked.
    engine::RefPtr<KQActionTimeline> newCopy(bool stopOthers);
    /// Runs copy on target (as its animation target) or on the layer, then calls onStarted.
    void startCopy(KQActionTimeline* copy, engine::Node* target, const AnimationStartedCallback& onStarted);

    engine::RefPtr<KQActionTimeline> _master;
};
