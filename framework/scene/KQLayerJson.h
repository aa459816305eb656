#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "framework/core/KQLayer.h"
#include "framework/scene/Json.h"

namespace engine {
class Label;
class Node;
class ParticleSystemQuad;
class TMXTiledMap;
}  // namespace engine

class KQActionTimeline;
class KQButton;
class KQScrollLayer;
class KQSkeletonAnimation;
class KQSprite;
class KQSpriteImageView;

/// The kind of one node of a scene file, as the readers map class names to it.
enum JsonNodeType {
    kJsonNodeUnknown = 0,
    kJsonNodeLayer = 1,
    kJsonNodeSprite = 2,
    kJsonNodeButton = 3,
    kJsonNodeLabel = 4,
    kJsonNodeSkeleton = 5,
    kJsonNodeBMFontLabel = 6,
    kJsonNodeScrollView = 7,
    kJsonNodeListView = 8,
    kJsonNodePageView = 9,
    kJsonNodeImageView = 10,
    kJsonNodeParticle = 11,
    kJsonNodeLayerJson = 12,
    kJsonNodeTMXTiledMap = 13,
};

/// The framework's layer for scene files of the UI editor. `create` reads a file of either format
/// generation into a tree of framework nodes under a new layer, through the reader of that format,
/// records every node it made in a name table (the layer itself excepted), and keeps the file's
/// animations ready to play.
///
/// The name table is an ordered list of (editor name, node) entries in pre-order of the file; names
/// may repeat and are compared exactly; lookups return the first match. Entries hold their nodes
/// weakly: an entry whose node was destroyed reads as null.
class KQLayerJson : public KQLayer {
public:
    /// Receives a timeline copy right after it started on its target, before playback is positioned.
    using AnimationStartedCallback = std::function<void(KQActionTimeline*)>;
    /// Told of a lookup by name that found no node: the layout asked and the name.
    using MissingNodeObserver = std::function<void(const KQLayerJson& layout, const std::string& name)>;

    /// Who is told of every lookup by name that finds nothing (getSubNode, the typed lookups,
    /// setSubNodeOnClick, replaceSubNode), for checks that a pack's layouts hold what code asks of
    /// them; empty (the default) tells no one. The walk by index tells no one. Main thread only.
    static void setMissingNodeObserver(MissingNodeObserver observer);

    // ---- Files and JSON (the static functions may run on any thread)

    /// The layer of the file's format, built from the file: the 1.x reader for a root with
    /// "widgetTree", else the 2.x reader; autoreleased, or null (with a log line) when the file is
    /// missing, empty or not valid JSON, or the reader fails.
    static KQLayerJson* create(const char* path);
    /// The whole file found through the search paths; empty (with a log line) when it is missing.
    static std::vector<uint8_t> readJsonFileData(const char* path);
    /// The parsed file; null (with a log line) when it is missing, empty or not valid JSON.
    static std::unique_ptr<JsonDocument> readJsonFromFile(const char* path);
    /// Whether root is a 1.x scene file: it has a member "widgetTree".
    static bool isJson1x(const Json& root);
    /// json.itemAt(index).
    static Json Json_getItemAt(const Json& json, int index);
    /// json.getBool(key, def).
    static bool Json_getBool(const Json& json, const char* key, bool def);
    /// How 2.x files read positions, sizes, scales, anchors and rotations: value x 100 in single
    /// precision, truncated toward zero, / 100 (12.349 gives 12.34, -0.057 gives -0.05).
    static float truncateToHundredths(float value) {
        // Below 2^23 a float truncates exactly through an int (the sign kept for -0); from there on
        // every float is whole, and infinities and NaN pass unchanged.
        const float hundredths = value * 100.0f;
        const float whole =
            std::fabs(hundredths) < 8388608.0f
                ? std::copysign(static_cast<float>(static_cast<int32_t>(hundredths)), hundredths)
                : hundredths;
        return whole / 100.0f;
    }

    /// The path as it was given to create or initFromJson.
    const std::string& getJsonFileName() const { return _jsonFileName; }

    // ---- Name table

    int getSubNodeCount() const { return static_cast<int>(_subNodes.size()); }
    /// The index of the first entry of that name; -1 when there is none.
    int getSubNodeIndexByKey(const char* name) const;
    /// Null when index is out of range or the entry's node is gone.
    engine::Node* getSubNodeByIndex(int index) const;
    /// "" when index is out of range.
    std::string getSubKeyByIndex(int index) const;
    /// The name of the first entry of node; "" when node has none.
    std::string getSubKeyByNode(const engine::Node* node) const;
    /// The node of the first entry of that name; null for an unknown name.
    engine::Node* getSubNode(const char* name) const;
    /// Appends an entry (no check for an existing name); the tree is not changed.
    void addSubNode(const char* name, engine::Node* node);
    /// Points the first entry of that name at node, or appends one; the tree is not changed.
    void setSubNode(const char* name, engine::Node* node);
    /// Puts node into the tree in place of the first node of that name: node takes its engine name,
    /// parent, local z order and tag (and with copyProperties its position, uniform scale, rotation,
    /// opacity and colour); the old node is removed with cleanup and the entry points at node.
    /// Nothing happens for an unknown name or the node already registered.
    void replaceSubNode(const char* name, engine::Node* node, bool copyProperties);
    /// Removes the first node of that name from its parent and its entry from the table.
    void removeSubNode(const char* name, bool cleanup);
    /// Makes the named node clickable: the click callback, press effect 0 none / 1 the default / any
    /// other value unchanged, then whether it swallows touches and its touch priority. Returns the
    /// node's mix-in, or null when the name is unknown or the node carries none.
    KQBase* setSubNodeOnClick(const char* name, const KQBase::TouchCallback& callback, int clickEffect,
                              int touchPriority, bool swallowsTouches);

    // ---- Typed lookups: the first node of that name when it is of the type, else null

    KQBase* getSubBase(const char* name) const;
    KQSprite* getSubSprite(const char* name) const;
    KQSpriteImageView* getSubImageView(const char* name) const;
    KQButton* getSubButton(const char* name) const;
    KQLayer* getSubLayer(const char* name) const;
    engine::Label* getSubLabel(const char* name) const;
    KQSkeletonAnimation* getSubSkeleton(const char* name) const;
    KQScrollLayer* getSubScrollLayer(const char* name) const;
    engine::ParticleSystemQuad* getSubParticle(const char* name) const;
    KQLayerJson* getSubLayerJson(const char* name) const;
    engine::TMXTiledMap* getSubTMXTiledMap(const char* name) const;

    // ---- Reading

    /// An empty node of a kind (JsonNodeType): file and secondFile are a skeleton node's JSON and
    /// atlas files (and a reader's own kinds' files), horizontal chooses a scroll layer's direction.
    /// Null for a kind it cannot make, or when making the node fails.
    virtual engine::Node* createJsonNodeByType(const char* name, int type, const char* file,
                                               const char* secondFile, bool horizontal);
    /// Called after a node has been read with its options and subtree (node null when the 1.x reader
    /// failed to make it). Does nothing here.
    virtual void readJsonNodeCompleted(const char* name, engine::Node* node);

    // ---- Animations (the readers give the meaning; null or 0 when there is nothing to play)

    virtual KQActionTimeline* playAllAnimation(bool stopOthers, bool loop, engine::Node* target,
                                               const AnimationStartedCallback& onStarted) = 0;
    virtual KQActionTimeline* playAnimation(const char* name, bool stopOthers, bool loop,
                                            engine::Node* target,
                                            const AnimationStartedCallback& onStarted) = 0;
    virtual KQActionTimeline* playAnimationOnly(const char* name, bool stopOthers, bool loop,
                                                engine::Node* target,
                                                const AnimationStartedCallback& onStarted);
    virtual KQActionTimeline* playAnimationFramesOnly(const char* name, bool stopOthers, bool loop,
                                                      engine::Node* target,
                                                      const AnimationStartedCallback& onStarted);
    virtual KQActionTimeline* playAnimationRelative(engine::Node* target, const char* name, bool stopOthers,
                                                    bool loop, const AnimationStartedCallback& onStarted);
    virtual void stopAllAnimation() = 0;
    /// Seconds.
    virtual float getAnimationDuration(const char* name) = 0;
    virtual KQActionTimeline* getActionTimeline() const { return nullptr; }

    /// The shared first step of every reader, after it has initialised the layer: stores the file
    /// name, removes all children (with cleanup) and empties the name table. True.
    virtual bool initFromJson(const Json& json, const char* fileName);

protected:
    KQLayerJson();
    ~KQLayerJson() override;

private:
    struct SubNode {
        std::string name;
        engine::WeakPtr<engine::Node> node;
    };

    /// The first entry of that name, or null.
    SubNode* findSubNode(const char* name);

    std::string _jsonFileName;
    std::vector<SubNode> _subNodes;
};
