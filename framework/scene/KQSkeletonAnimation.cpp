/*
 * Builds skeleton nodes from files, an atlas object or shared data, and adds playback control,
 * cloning, event lookup and touch rectangles to KQSkeletonNode. How a node was made is recorded in
 * _holder, _ownsSkeletonData and the two file names, and clone reads these to choose where its
 * copy gets the skeleton data. Playback direction is the sign of the node's time scale, which
 * playAnimation and playAnimationReverse both set. Start events fill _trackAnimationNames for
 * getAnimationName to read later. An update advances the skeleton first, then the bound nodes and
 * slot fades.
 */
#include "framework/scene/KQSkeletonAnimation.h"

#include <cmath>

#include "engine/render/GLProgramState.h"
#include "engine/skeleton/EventTimeline.h"
#include "engine/skeleton/SkeletonJson.h"
#include "framework/core/KQGrayProgram.h"
#include "framework/scene/KQSkeletonDataCache.h"
#include "framework/scene/KQSkeletonTextureLoader.h"

using engine::RefPtr;
using namespace engine::skeleton;

namespace {

/// Skeleton nodes are made on the main thread: the first one installs the page loader there, so that
/// atlases read on the main thread get their textures at once.
void ensurePageTextureLoader() {
    static const bool installed = (KQSkeletonTextureLoader::install(), true);
    (void)installed;
}

}  // namespace

// ---- creation

template <typename Init>
KQSkeletonAnimation* KQSkeletonAnimation::createWith(Init init) {
    ensurePageTextureLoader();
    auto* node = new KQSkeletonAnimation();
    // A node whose init fails is deleted before it reaches the autorelease pool, and the caller
    // gets null.
    if (!init(*node)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

KQSkeletonAnimation* KQSkeletonAnimation::createWithFile(const char* skeletonJson, const char* atlas, float) {
    // Needed here as well as in createWith, which runs only after the cache has been asked for the
    // data and would install the loader too late for an atlas read by that request.
    ensurePageTextureLoader();
    KQSkeletonData* holder = KQSkeletonDataCache::getInstance()->addSkeletonData(skeletonJson, atlas);
    return holder ? createWithData(holder) : nullptr;
}

KQSkeletonAnimation* KQSkeletonAnimation::createWithFile(const char* path, float scale) {
    if (!path) return nullptr;
    // One base path names both files: "hero" gives "hero.json" and "hero.atlas".
    const std::string base(path);
    return createWithFile((base + ".json").c_str(), (base + ".atlas").c_str(), scale);
}

KQSkeletonAnimation* KQSkeletonAnimation::createWithFile(const char* skeletonJson, Atlas* atlas,
                                                         float scale) {
    return createWith(
        [&](KQSkeletonAnimation& node) { return node.initWithAtlas(skeletonJson, atlas, scale); });
}

KQSkeletonAnimation* KQSkeletonAnimation::createWithData(KQSkeletonData* data) {
    return createWith([&](KQSkeletonAnimation& node) { return node.initWithHolder(data); });
}

KQSkeletonAnimation* KQSkeletonAnimation::createWithData(SkeletonData* data) {
    return createWith([&](KQSkeletonAnimation& node) { return node.initWithSharedData(data); });
}

KQSkeletonAnimation::KQSkeletonAnimation() {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

bool KQSkeletonAnimation::initWithHolder(KQSkeletonData* holder) {
    if (!holder || !initWithSkeletonData(holder->getSkeletonData())) return false;
    // Stored only once the skeleton is set up. With a holder present, clone passes the same holder
    // on and does not consult the file names to decide.
    _holder = holder;
    _ownsSkeletonData = false;
    return true;
}

bool KQSkeletonAnimation::initWithSharedData(SkeletonData* data) {
    if (!initWithSkeletonData(data)) return false;
    _ownsSkeletonData = false;
    return true;
}

bool KQSkeletonAnimation::initWithAtlas(const char* skeletonJson, Atlas* atlas, float scale) {
    return initOwned(skeletonJson, atlas, scale);
}

bool KQSkeletonAnimation::initWithFile(const char* skeletonJson, const char* atlas, float scale) {
    ensurePageTextureLoader();
    if (!skeletonJson || !atlas) return false;
    if (!initOwned(skeletonJson, Atlas::createFromFile(atlas), scale)) return false;
    // Recorded on success only. A non-empty skeleton file name on a node that owns its data and
    // has no holder is what sends clone back to the files.
    _skeletonDataFile = skeletonJson;
    _atlasFile = atlas;
    return true;
}

bool KQSkeletonAnimation::initOwned(const char* skeletonJson, RefPtr<Atlas> atlas, float scale) {
    if (!skeletonJson || !atlas) return false;
    AtlasAttachmentLoader loader(atlas);
    SkeletonJson reader(loader);
    reader.setScale(scale);
    RefPtr<SkeletonData> data = reader.readSkeletonDataFile(skeletonJson);
    if (!initWithSkeletonData(data)) return false;
    // The atlas moves into the node last: the loader and reader work with it while the data is
    // read, and a failed init leaves both ownership members unchanged.
    _ownedAtlas = std::move(atlas);
    _ownsSkeletonData = true;
    return true;
}

// ---- cloning

KQBase* KQSkeletonAnimation::clone(bool copyAll, bool copyPlainChildren) {
    // Owned data with recorded files is shared through the cache; a node made from an atlas object
    // has no files to load again and shares its skeleton data.
    const bool reload = !_holder && _ownsSkeletonData && !_skeletonDataFile.empty();
    // A copy made from files comes from the cache with a holder of its own, so cloning that copy
    // takes the first branch.
    KQSkeletonAnimation* copy = _holder  ? createWithData(_holder.get())
                                : reload ? createWithFile(_skeletonDataFile.c_str(), _atlasFile.c_str(), 1.0f)
                                         : createWithData(getSkeletonData());
    if (!copy) return nullptr;
    if (!reload) {
        copy->_skeletonDataFile = _skeletonDataFile;
        copy->_atlasFile = _atlasFile;
    }
    copyProperties(this, copy, copyAll);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    cloneSubNodes(this, copy, copyAll, copyPlainChildren);
    return copy;
}

KQSkeletonAnimation* KQSkeletonAnimation::cloneWithSkeletonData(bool withProperties, bool withCallbacks) {
    // Shares the data object directly, whichever way this node was made, and unlike clone leaves
    // child nodes out. withCallbacks has an effect only together with withProperties.
    KQSkeletonAnimation* copy = createWithData(getSkeletonData());
    if (!copy) return nullptr;
    copy->_skeletonDataFile = _skeletonDataFile;
    copy->_atlasFile = _atlasFile;
    if (withProperties) {
        copyProperties(this, copy, withCallbacks);
        copy->setOpacity(getOpacity());
        copy->setColor(getColor());
    }
    return copy;
}

// ---- animation control

TrackEntry* KQSkeletonAnimation::playAnimation(const char* name, bool loop, int trackIndex) {
    // playAnimationReverse leaves the node's time scale at -1, so a normal play has to turn it
    // round: -1 becomes 1 and -2 becomes 2, while 0 stays 0.
    if (getTimeScale() < 0) setTimeScale(-getTimeScale());
    return setAnimation(trackIndex, name, loop);
}

TrackEntry* KQSkeletonAnimation::addAnimation(const char* name, bool loop, int trackIndex, float delay) {
    return KQSkeletonNode::addAnimation(trackIndex, name, loop, delay);
}

void KQSkeletonAnimation::stopAnimation(int trackIndex) {
    clearTrack(trackIndex);
}

void KQSkeletonAnimation::stopAllAnimation() {
    clearTracks();
}

void KQSkeletonAnimation::pauseAnimation(TrackEntry* entry) {
    // Only this entry stops; the node's time scale and the entries on other tracks are not
    // changed.
    if (entry) entry->setTimeScale(0);
}

void KQSkeletonAnimation::resumeAnimation(TrackEntry* entry, float timeScale) {
    // The given scale replaces the entry's own; the value it had before the pause is not
    // remembered.
    if (entry) entry->setTimeScale(timeScale);
}

void KQSkeletonAnimation::seekAnimation(TrackEntry* entry, float time) {
    if (entry) entry->setTime(time);
}

TrackEntry* KQSkeletonAnimation::playAnimationReverse(const char* name, bool loop) {
    TrackEntry* entry = playAnimation(name, loop, 0);
    if (!entry) return nullptr;
    // One forward step to just before the end (of many passes when looping), then run backwards.
    const float duration = entry->getAnimation().getDuration();
    // The step below must run at plain forward speed to land where intended: a single pass of 2
    // seconds is advanced by 1.99. Only then does the scale turn negative, and as it belongs to
    // the node, it reverses the other tracks too.
    setTimeScale(1);
    update((loop ? duration * 10000 : duration) - 0.01f);
    setTimeScale(-1);
    return entry;
}

void KQSkeletonAnimation::setAnimationMix(const char* from, const char* to, float duration, int) {
    setMix(from, to, duration);
}

void KQSkeletonAnimation::setAnimationMix(const char** names, int count, float duration, int) {
    if (!names) return;
    // Mixes have a direction, so both orders of each pair are set: three names give six calls. A
    // count of 0 or less sets nothing.
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j)
            if (i != j) setMix(names[i], names[j], duration);
}

void KQSkeletonAnimation::onAnimationStateEvent(TrackEntry& entry, EventType type, const Event* event,
                                                int loopCount) {
    KQSkeletonNode::onAnimationStateEvent(entry, type, event, loopCount);
    if (type != EventType::Start) return;
    const int track = entry.getTrackIndex();
    // Read after the base handler, so a change that it made to the track is already visible. The
    // event's own entry supplies the name when the track has no current one.
    const TrackEntry* current = getCurrent(track);
    _trackAnimationNames[track] = (current ? current : &entry)->getAnimation().getName();
}

// ---- queries

bool KQSkeletonAnimation::isSkeletonAniCompleted(int trackIndex) const {
    const TrackEntry* entry = getCurrent(trackIndex);
    // An empty track counts as completed. With a duration of 2, a time of 1.5 gives false and 2
    // gives true.
    return !entry || entry->getTime() >= entry->getAnimation().getDuration();
}

bool KQSkeletonAnimation::isAnimationLoop(int trackIndex) const {
    const TrackEntry* entry = getCurrent(trackIndex);
    return entry && entry->getLoop();
}

const Animation* KQSkeletonAnimation::getAnimation(const char* name) const {
    return name && getSkeletonData() ? getSkeletonData()->findAnimation(name) : nullptr;
}

const EventData* KQSkeletonAnimation::getEvent(const char* name) const {
    return name && getSkeletonData() ? getSkeletonData()->findEvent(name) : nullptr;
}

std::string KQSkeletonAnimation::getPlayingAnimationName(int trackIndex) const {
    const TrackEntry* entry = getCurrent(trackIndex);
    return entry ? entry->getAnimation().getName() : std::string();
}

std::string KQSkeletonAnimation::getAnimationName(int trackIndex) const {
    // Unlike getPlayingAnimationName, this gives the name recorded at the track's last start
    // event, even when the track has since become empty.
    auto found = _trackAnimationNames.find(trackIndex);
    return found == _trackAnimationNames.end() ? std::string() : found->second;
}

float KQSkeletonAnimation::getAnimationEventTime(const char* animation, const char* event,
                                                 const char* stringValue, int timeline) const {
    const Animation* found = getAnimation(animation);
    if (!found || !event) return -1;
    const auto& timelines = found->getTimelines();
    const int count = static_cast<int>(timelines.size());
    // -1 searches all timelines, any other value just that one. With 5 timelines, 4 is the last
    // valid index and 5 returns -1, the same result as for an event that is not found.
    if (timeline < -1 || timeline >= count) return -1;
    const int first = timeline == -1 ? 0 : timeline;
    const int last = timeline == -1 ? count : timeline + 1;
    for (int i = first; i < last; ++i) {
        const Timeline& each = *timelines[static_cast<size_t>(i)];
        if (each.getType() != Timeline::Type::Event) continue;
        for (const Event& key : static_cast<const EventTimeline&>(each).getEvents()) {
            if (key.data->name != event) continue;
            // A null stringValue accepts any key of that event. The first match in timeline order
            // wins, which need not be the earliest time when several event timelines are searched.
            if (!stringValue || key.stringValue == stringValue) return key.time;
        }
    }
    return -1;
}

// ---- touch and size

engine::Rect KQSkeletonAnimation::contentRectInNode() const {
    engine::Rect box = KQSkeletonNode::getBoundingBox();
    const bool mirrorX = _scaleX < 0, mirrorY = _scaleY < 0;
    // Undoes position, mirroring and scale. On a mirrored axis the far edge becomes the near one:
    // content from 10 to 30 at scale -2 and position 100 spans 40 to 80 in the parent; 40 + 40 -
    // 100 = -20, negated 20, divided by 2 gives 10 again, with width 40 / 2 = 20.
    if (mirrorX) box.origin.x += box.size.width;
    if (mirrorY) box.origin.y += box.size.height;
    box.origin = box.origin - _position;
    if (mirrorX) box.origin.x = -box.origin.x;
    if (mirrorY) box.origin.y = -box.origin.y;
    const float scaleX = std::fabs(_scaleX), scaleY = std::fabs(_scaleY);
    return engine::Rect(box.origin.x / scaleX, box.origin.y / scaleY, box.size.width / scaleX,
                        box.size.height / scaleY);
}

engine::Rect KQSkeletonAnimation::getBoundingBox() const {
    if (getRotation() == 0) return KQSkeletonNode::getBoundingBox();
    // The base box is used only for an unrotated node. Otherwise the rectangle goes back to node
    // space first, so that the node's full transform applies position and scale once, together
    // with the rotation.
    return getNodeToParentAffineTransform().apply(contentRectInNode());
}

engine::Rect KQSkeletonAnimation::getContentRectInWorld() {
    const engine::Node* parent = getParent();
    // The bounding box is already in the parent's space, so the parent's transform is the right
    // one; the node's own would count its position and scale twice.
    return parent ? parent->getNodeToWorldAffineTransform().apply(getBoundingBox()) : engine::Rect::ZERO;
}

void KQSkeletonAnimation::setTouchAbleSize(const engine::Size& size) {
    const engine::Vec2& anchor = getAnchorPoint();
    // Places the rectangle so that the node's origin sits at the anchor: a size of 200 x 100 with
    // anchor (0.5, 0) gives x from -100 to 100 and y from 0 to 100.
    setCustomizeTouchRect(
        engine::Rect(-size.width * anchor.x, -size.height * anchor.y, size.width, size.height), true);
}

// ---- node and mix-in hooks

void KQSkeletonAnimation::onEnter() {
    doOnEnter();
    KQSkeletonNode::onEnter();
}

void KQSkeletonAnimation::onExit() {
    doOnExit();
    KQSkeletonNode::onExit();
}

void KQSkeletonAnimation::update(float dt) {
    // A listener may remove the node from the scene that holds its last reference.
    RefPtr<engine::Node> self(this);
    // The skeleton moves on before the bound nodes are updated, so they work from this step's
    // state and not the previous one.
    KQSkeletonNode::update(dt);
    updateBoundNodes();
    // Fades advance only with time that has passed; a call with 0 still updates the skeleton and
    // the bound nodes.
    if (dt > 0) updateSlotFades(dt);
}

void KQSkeletonAnimation::applyGrayProgram(bool gray) {
    // Switching gray off and having no gray program both end in a null program state.
    engine::GLProgram* program = gray ? KQGrayProgram::get() : nullptr;
    setProgramState(program ? engine::GLProgramState::create(program) : nullptr);
}
