#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/AtlasAttachmentLoader.h"
#include "engine/skeleton/RegionAttachment.h"
#include "framework/core/KQBase.h"
#include "framework/scene/KQSkeletonData.h"
#include "framework/scene/KQSkeletonNode.h"

namespace engine {
class Image;
class Texture2D;
}  // namespace engine

/// A picture that setSlotTexture made: a one-page atlas over the whole texture, the region
/// attachment made from it and the loader that made it, disposed together.
struct SlotAttachmentInfo {
    engine::RefPtr<engine::skeleton::Atlas> atlas;
    engine::RefPtr<engine::skeleton::RegionAttachment> attachment;
    std::unique_ptr<engine::skeleton::AtlasAttachmentLoader> loader;
};

/// A node that follows a bone (or a region attachment of a slot) every frame. The node is held
/// weakly: a record whose node is gone is dropped.
struct BoneBindInfo {
    engine::WeakPtr<engine::Node> node;
    engine::skeleton::Bone* rootBone = nullptr;  ///< the bone named "root"; null when there is none
    engine::skeleton::Bone* bone = nullptr;
    engine::Vec2 offset;  ///< points, in skeleton space
    bool followRotation = false;
    float rotationOffset = 0;  ///< degrees
    bool followScale = false;
    float scaleFactor = 0;
    engine::RefPtr<engine::skeleton::RegionAttachment> attachment;  ///< set when bound to a slot attachment
};

/// A running fade of a slot's alpha.
struct SlotFadeInfo {
    engine::skeleton::Slot* slot = nullptr;
    float speed = 0;   ///< alpha (0..1) per second, negative when fading out
    float target = 0;  ///< alpha 0..1
};

/// The framework's skeleton node: KQSkeletonNode with the touch mix-in, shared loading through
/// KQSkeletonDataCache, animation control by name and track, slot and bone geometry, nodes bound to
/// bones and slots, slot opacity and fades, and two ways to change a slot's picture at run time.
/// Main thread only. Slot alpha bytes map b to b/255 and back by truncating alpha * 255.
class KQSkeletonAnimation : public KQSkeletonNode, public KQBase {
public:
    // ---- Creation (autoreleased; null when the data cannot be had)

    /// The cached data of the JSON path (loaded with the atlas once per path); the scale has no
    /// effect and the file paths stay empty.
    static KQSkeletonAnimation* createWithFile(const char* skeletonJson, const char* atlas, float scale);
    /// The same with path + ".json" and path + ".atlas".
    static KQSkeletonAnimation* createWithFile(const char* path, float scale);
    /// Reads the JSON with the given atlas at the given scale; the node owns that data.
    static KQSkeletonAnimation* createWithFile(const char* skeletonJson, engine::skeleton::Atlas* atlas,
                                               float scale);
    /// Over the holder's data, retaining the holder for the node's life.
    static KQSkeletonAnimation* createWithData(KQSkeletonData* data);
    /// Over that skeleton data, without a holder.
    static KQSkeletonAnimation* createWithData(engine::skeleton::SkeletonData* data);

    KQSkeletonAnimation();

    /// The node reads and owns the pair itself and records both paths (no create function uses it).
    bool initWithFile(const char* skeletonJson, const char* atlas, float scale);

    const std::string& getSkeletonDataFile() const { return _skeletonDataFile; }
    void setSkeletonDataFile(const std::string& path) { _skeletonDataFile = path; }
    const std::string& getAtlasFile() const { return _atlasFile; }
    void setAtlasFile(const std::string& path) { _atlasFile = path; }
    /// True when the node read skeleton data of its own; false when it shows shared data.
    bool isOwnsSkeletonData() const { return _ownsSkeletonData; }
    KQSkeletonData* getSkeletonDataHolder() const { return _holder.get(); }

    // ---- Cloning

    /// A copy from the holder (or, for owned data with recorded paths, through the cache; else from
    /// the same skeleton data) with the mix-in properties, opacity, colour and framework children.
    KQBase* clone(bool copyAll, bool copyPlainChildren) override;
    /// A copy from the same skeleton data with the two paths; with withProperties also the mix-in
    /// properties (callbacks with withCallbacks), opacity and colour. No children.
    virtual KQSkeletonAnimation* cloneWithSkeletonData(bool withProperties, bool withCallbacks);

    // ---- Animation control (track 0 is the usual track)

    using KQSkeletonNode::addAnimation;

    /// Makes a negative time scale positive first, then sets the animation on the track.
    engine::skeleton::TrackEntry* playAnimation(const char* name, bool loop, int trackIndex);
    /// Queues after what the track plays, delay in seconds (see AnimationState::addAnimation).
    engine::skeleton::TrackEntry* addAnimation(const char* name, bool loop, int trackIndex, float delay);
    void stopAnimation(int trackIndex);
    void stopAllAnimation();
    void pauseAllAnimation() { setTimeScale(0); }
    void resumeAllAnimation(float timeScale) { setTimeScale(timeScale); }
    void pauseAnimation(engine::skeleton::TrackEntry* entry);
    void resumeAnimation(engine::skeleton::TrackEntry* entry, float timeScale);
    /// Sets the entry's time in seconds.
    void seekAnimation(engine::skeleton::TrackEntry* entry, float time);
    /// Plays the animation backwards on track 0: one step of this node's update to 0.01 s before its
    /// end (of its 10000th pass when looping), then time scale -1. Null for an unknown name.
    engine::skeleton::TrackEntry* playAnimationReverse(const char* name, bool loop);
    /// The cross-fade time between two animations; the last argument has no effect.
    void setAnimationMix(const char* from, const char* to, float duration, int unused);
    /// The same mix time for every ordered pair of distinct names; the last argument has no effect.
    void setAnimationMix(const char** names, int count, float duration, int unused);

    // ---- Queries

    /// True when the track has no entry or the entry's time has reached its duration.
    bool isSkeletonAniCompleted(int trackIndex) const;
    /// The loop flag of the track's entry; false for an empty or unknown track.
    bool isAnimationLoop(int trackIndex) const;
    const engine::skeleton::Animation* getAnimation(const char* name) const;
    const engine::skeleton::EventData* getEvent(const char* name) const;
    /// The animation of the track's current entry, or "".
    std::string getPlayingAnimationName(int trackIndex) const;
    /// The animation most recently started on the track (kept after the track is cleared), or "".
    std::string getAnimationName(int trackIndex) const;
    /// Seconds of the first key of the event (with that string value when one is given) in the
    /// animation's timeline at that index, or in every timeline for -1; -1 when there is none or the
    /// index is out of range.
    float getAnimationEventTime(const char* animation, const char* event, const char* stringValue,
                                int timeline) const;

    // ---- Slot and bone geometry (node space unless named world; zero for unknown slots or bones)

    /// Where the slot's bone origin lies in its region attachment, in the attachment's 0..1 units.
    engine::Vec2 getSlotAnchorPoint(const char* slot) const;
    engine::Vec2 getSlotAnchorPoint(const engine::skeleton::Slot* slot) const;
    /// Anchor, node position + root bone + slot bone world position, the attachment's unscaled size
    /// and the slot bone's local rotation; false (outputs untouched) without a region attachment.
    bool getSlotInfo(const char* slot, engine::Vec2& anchor, engine::Vec2& position, engine::Size& size,
                     float& rotation) const;
    bool getSlotInfo(const engine::skeleton::Slot* slot, engine::Vec2& anchor, engine::Vec2& position,
                     engine::Size& size, float& rotation) const;
    /// Root bone world position + the slot bone's (the bone's) world position.
    engine::Vec2 getSlotPosition(const char* slot) const;
    engine::Vec2 getSlotPosition(const engine::skeleton::Slot* slot) const;
    engine::Vec2 getBonePosition(const char* bone) const;
    engine::Vec2 getBonePosition(const engine::skeleton::Bone* bone) const;
    engine::Vec2 getSlotWorldPosition(const char* slot) const;
    engine::Vec2 getBoneWorldPosition(const char* bone) const;

    // ---- Slot opacity and fades

    /// Nothing for an unknown slot.
    void setSlotOpacity(const char* slot, uint8_t value);
    /// 255 for an unknown slot.
    uint8_t getSlotOpacity(const char* slot) const;
    /// Fades the slot's alpha to value/255 over duration seconds, replacing a running fade of the
    /// slot; nothing for an unknown slot, a duration of 0 or less, or the byte the slot shows now.
    void slotFadeTo(const char* slot, float duration, uint8_t value);
    void slotFadeIn(const char* slot, float duration) { slotFadeTo(slot, duration, 255); }
    void slotFadeOut(const char* slot, float duration) { slotFadeTo(slot, duration, 0); }
    /// Stops the slot's fade where it is.
    void stopSlotFadeTo(const char* slot);
    void stopSlotFadeTo(const engine::skeleton::Slot* slot);
    void clearSlotFadeTo() { _fades.clear(); }

    // ---- Bound nodes: each frame a bound node (with a parent) takes the bone's place

    /// False for an unknown bone.
    bool bindNodeToBone(engine::Node* node, const std::string& bone, const engine::Vec2& offset,
                        bool followRotation, float rotationOffset, bool followScale, float scaleFactor);
    /// Follows a region attachment of the slot: the named one when given and found, else the slot's
    /// current one, else its setup one. False without slot or region attachment.
    bool bindNodeToSlotAttachment(engine::Node* node, const std::string& slot, const char* attachment,
                                  bool followRotation, bool followScale, const engine::Vec2& offset,
                                  float rotationOffset, float scaleFactor);
    bool bindNodeToSlotAttachment(engine::Node* node, const std::string& slot, bool followRotation,
                                  bool followScale, const engine::Vec2& offset, float rotationOffset,
                                  float scaleFactor);
    /// Removes the node's first record.
    void removeBindNode(engine::Node* node);

    // ---- Slot pictures

    /// Shows the whole texture (a file, or a name in the slot-texture map) in place of the slot's
    /// attachment, placed as the slot's setup attachment (else its current one) is, upside down with
    /// flipY. Nothing without such a slot or placement, or when the texture cannot be had (logged).
    void setSlotTexture(const char* slot, const char* textureFile, const char* pixelFormat, bool flipY);
    /// The same with a texture, registered under "_slotTextureKey_" for the length of the call.
    void setSlotTexture(const char* slot, engine::Texture2D* texture, bool flipY);
    /// Disposes the slot's run-time picture (when it is one of this node's) and empties the slot.
    void clearSlotTexture(const char* slot);
    /// Disposes the slot's current attachment when it is one of this node's run-time pictures; the
    /// slot still shows it until a new one is set.
    void disposeSlotAttachment(engine::skeleton::Slot* slot);
    /// Writes the image (RGBA8888, the region's width, at least its height; null: transparent) over
    /// the attachment's rectangle of its page texture, which every node sharing the page shows. The
    /// attachment is chosen as bindNodeToSlotAttachment does. False when nothing was written.
    bool setSlotAttachmentTexture(const char* slot, const char* attachment, const engine::Image* image);
    /// The same with an image file; false when it cannot be read.
    bool setSlotAttachmentTexture(const char* slot, const char* attachment, const std::string& imageFile);

    // ---- Touch and size

    /// The skeleton's box (KQSkeletonNode) while the node is not rotated; otherwise the node-space
    /// content rectangle through the node-to-parent transform.
    engine::Rect getBoundingBox() const override;
    /// The skeleton's box taken back into the node's own space (mirroring undone).
    engine::Rect getContentRectInNode() override { return contentRectInNode(); }
    engine::Size getContentScaleSize() override { return getBoundingBox().size; }
    /// The bounding box through the parent's node-to-world transform; zero without a parent.
    engine::Rect getContentRectInWorld() override;
    /// A custom hit rectangle of that size around the node's anchor point.
    void setTouchAbleSize(const engine::Size& size);

    // ---- Node and mix-in hooks

    void onEnter() override;
    void onExit() override;
    /// The animation step, then bound nodes, then slot fades (only when dt > 0).
    void update(float dt) override;
    /// Skeletons have no texture file of their own to load, unload or swap.
    void loadSpriteTexture(bool) override {}
    void unloadSpriteTexture() override {}
    void loadSpriteTextureAddSuffix(const char*, const std::string&, bool) override {}
    void loadSpriteTextureRemoveSuffix(const char*, bool) override {}

protected:
    int instanceType() const override { return kSkeletonAnimation; }
    void applyGrayProgram(bool gray) override;
    /// Also records the animation that a start made current on its track.
    void onAnimationStateEvent(engine::skeleton::TrackEntry& entry, engine::skeleton::EventType type,
                               const engine::skeleton::Event* event, int loopCount) override;

private:
    /// A new node initialised by init(node), autoreleased; null when init fails.
    template <typename Init>
    static KQSkeletonAnimation* createWith(Init init);
    bool initWithHolder(KQSkeletonData* holder);
    bool initWithSharedData(engine::skeleton::SkeletonData* data);
    bool initWithAtlas(const char* skeletonJson, engine::skeleton::Atlas* atlas, float scale);
    /// The node's own data read from the JSON with the atlas.
    bool initOwned(const char* skeletonJson, engine::RefPtr<engine::skeleton::Atlas> atlas, float scale);

    engine::Rect contentRectInNode() const;
    engine::Vec2 rootBoneWorldPosition() const;
    /// The named attachment of the slot when a name is given and found, else its current one, else
    /// its setup one; null when there is none.
    engine::skeleton::Attachment* chooseAttachment(const engine::skeleton::Slot& slot,
                                                   const char* attachment) const;
    bool bind(engine::Node* node, engine::skeleton::Bone* bone, const engine::Vec2& offset,
              bool followRotation, float rotationOffset, bool followScale, float scaleFactor,
              engine::RefPtr<engine::skeleton::RegionAttachment> attachment);
    void updateBoundNodes();
    void updateSlotFades(float dt);
    /// The index of the run-time picture the slot shows, or -1.
    int slotPictureIndex(const engine::skeleton::Slot& slot) const;

    std::string _skeletonDataFile;
    std::string _atlasFile;
    bool _ownsSkeletonData = true;
    engine::RefPtr<KQSkeletonData> _holder;
    /// The atlas of owned data (its attachments retain it as well).
    engine::RefPtr<engine::skeleton::Atlas> _ownedAtlas;
    std::vector<SlotAttachmentInfo> _slotPictures;
    std::vector<BoneBindInfo> _boundNodes;
    std::vector<SlotFadeInfo> _fades;
    std::map<int, std::string> _trackAnimationNames;
};
