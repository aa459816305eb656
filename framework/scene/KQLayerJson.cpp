/*
 * Loads a scene file from JSON into a layer and keeps a table from names to nodes. create() reads
 * and parses the file, picks the 1.x or 2.x subclass by the root object and hands the root to its
 * initFromJson(). Lookups by name go through getSubNodeIndexByKey() and share its first-match
 * rule; the typed getters are casts on top of getSubNode(). Adding and removing entries change the
 * same table, so an index holds only until the next such change. The animation calls are plain
 * defaults here.
 */
#include "framework/scene/KQLayerJson.h"

#include <cstdint>
#include <utility>

#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/TMXTiledMap.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "framework/core/KQButton.h"
#include "framework/core/KQHScrollLayer.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQVScrollLayer.h"
#include "framework/scene/KQLayerJson1x.h"
#include "framework/scene/KQLayerJson2x.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "framework/scene/KQSkeletonDataCache.h"

namespace {

const char* orEmpty(const char* s) {
    return s ? s : "";
}

}  // namespace

KQLayerJson::KQLayerJson() = default;

KQLayerJson::~KQLayerJson() = default;

// ---- files and JSON

KQLayerJson* KQLayerJson::create(const char* path) {
    std::unique_ptr<JsonDocument> document = readJsonFromFile(path);
    if (!document) return nullptr;
    KQLayerJson* layer =
        isJson1x(document->root()) ? static_cast<KQLayerJson*>(new KQLayerJson1x()) : new KQLayerJson2x();
    if (!layer->initFromJson(document->root(), path)) {
        // Not yet autoreleased, so a failed layer is deleted directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

std::vector<uint8_t> KQLayerJson::readJsonFileData(const char* path) {
    return engine::FileUtils::instance().getDataFromFile(orEmpty(path));
}

std::unique_ptr<JsonDocument> KQLayerJson::readJsonFromFile(const char* path) {
    const std::vector<uint8_t> data = readJsonFileData(path);
    // An empty file is treated like one that cannot be read.
    if (data.empty()) {
        engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: %s", "read json file failed",
                         orEmpty(path));
        return nullptr;
    }
    return JsonDocument::parse(reinterpret_cast<const char*>(data.data()), data.size(), orEmpty(path));
}

bool KQLayerJson::isJson1x(const Json& root) {
    // Only the key's presence counts, not its value; create() picks the subclass by it.
    return root.has("widgetTree");
}

Json KQLayerJson::Json_getItemAt(const Json& json, int index) {
    return json.itemAt(index);
}

bool KQLayerJson::Json_getBool(const Json& json, const char* key, bool def) {
    return json.getBool(key, def);
}

// The base step of reading: it empties the layer and its table, so that no old entries remain when
// a layer is filled again. The JSON itself is not read here.
bool KQLayerJson::initFromJson(const Json&, const char* fileName) {
    _jsonFileName = orEmpty(fileName);
    removeAllChildrenWithCleanup(true);
    _subNodes.clear();
    return true;
}

// ---- name table

int KQLayerJson::getSubNodeIndexByKey(const char* name) const {
    // A linear search in which the first match wins: a later entry of the same name is found by
    // index, not by name. A null name looks for an entry named "".
    const std::string key = orEmpty(name);
    for (size_t i = 0; i < _subNodes.size(); ++i)
        if (_subNodes[i].name == key) return static_cast<int>(i);
    return -1;
}

engine::Node* KQLayerJson::getSubNodeByIndex(int index) const {
    if (index < 0 || index >= getSubNodeCount()) return nullptr;
    return _subNodes[static_cast<size_t>(index)].node.get();
}

std::string KQLayerJson::getSubKeyByIndex(int index) const {
    if (index < 0 || index >= getSubNodeCount()) return "";
    return _subNodes[static_cast<size_t>(index)].name;
}

std::string KQLayerJson::getSubKeyByNode(const engine::Node* node) const {
    if (!node) return "";
    for (const SubNode& entry : _subNodes)
        if (entry.node.get() == node) return entry.name;
    return "";
}

namespace {
// One observer shared by all layers. The local static is built on first use, so it exists no
// matter how early it is set.
KQLayerJson::MissingNodeObserver& missingNodeObserver() {
    static KQLayerJson::MissingNodeObserver observer;
    return observer;
}
}  // namespace

void KQLayerJson::setMissingNodeObserver(MissingNodeObserver observer) {
    missingNodeObserver() = std::move(observer);
}

engine::Node* KQLayerJson::getSubNode(const char* name) const {
    const int index = getSubNodeIndexByKey(name);
    // Reports an unknown name only; an entry whose node is gone gives null without a report. The
    // index is not looked up again, so a node the observer adds is found by the next call.
    if (index < 0 && missingNodeObserver()) missingNodeObserver()(*this, orEmpty(name));
    return getSubNodeByIndex(index);
}

// The pointer leads into the vector, so it holds only until an entry is added or removed.
KQLayerJson::SubNode* KQLayerJson::findSubNode(const char* name) {
    const int index = getSubNodeIndexByKey(name);
    return index < 0 ? nullptr : &_subNodes[static_cast<size_t>(index)];
}

// Appends without checking for the name; setSubNode() is the call that reuses an existing entry.
void KQLayerJson::addSubNode(const char* name, engine::Node* node) {
    _subNodes.push_back(SubNode{orEmpty(name), node});
}

void KQLayerJson::setSubNode(const char* name, engine::Node* node) {
    if (SubNode* entry = findSubNode(name)) {
        entry->node = node;
        return;
    }
    addSubNode(name, node);
}

void KQLayerJson::replaceSubNode(const char* name, engine::Node* node, bool copyProperties) {
    SubNode* entry = findSubNode(name);
    if (!entry && missingNodeObserver()) missingNodeObserver()(*this, orEmpty(name));
    if (!entry || !node) return;
    engine::RefPtr<engine::Node> old(entry->node.get());
    // Replacing a node by itself would add it a second time and then take it out of the tree.
    if (old.get() == node) return;
    engine::RefPtr<engine::Node> replacement(node);
    entry->node = node;
    if (!old) return;  // the registered node is gone: only the entry can change
    node->setName(old->getName());
    if (copyProperties) {
        node->setPosition(old->getPosition());
        node->setScale(old->getScale());
        node->setRotation(old->getRotation());
        node->setOpacity(old->getOpacity());
        node->setColor(old->getColor());
    }
    // The new node takes over the old one's parent, z-order and tag. When the old node has no
    // parent, the new one is registered but attached nowhere, so the caller must keep it alive.
    if (engine::Node* parent = old->getParent()) parent->addChild(node, old->getLocalZOrder(), old->getTag());
    old->removeFromParentAndCleanup(true);
}

void KQLayerJson::removeSubNode(const char* name, bool cleanup) {
    const int index = getSubNodeIndexByKey(name);
    if (index < 0) return;
    // Held because the parent may own the last reference; the entry is gone before the node leaves
    // the tree.
    engine::RefPtr<engine::Node> node(_subNodes[static_cast<size_t>(index)].node.get());
    _subNodes.erase(_subNodes.begin() + index);
    if (node) node->removeFromParentAndCleanup(cleanup);
}

KQBase* KQLayerJson::setSubNodeOnClick(const char* name, const KQBase::TouchCallback& callback,
                                       int clickEffect, int touchPriority, bool swallowsTouches) {
    // Null comes back for a missing name, which getSubNode() reports, and for a node that is no
    // KQBase, which it does not report.
    KQBase* base = KQBase::convertToKQBase(getSubNode(name));
    if (!base) return nullptr;
    base->setOnClick(callback);
    // 0 and 1 choose the effect; another value leaves the present one as it is.
    if (clickEffect == 0) base->noClickMoveEffect();
    if (clickEffect == 1) base->defaultClickMoveEffect();
    base->setTouchSwallowsTouches(swallowsTouches);
    base->setTouchPriority(touchPriority);
    return base;
}

// ---- typed lookups

KQBase* KQLayerJson::getSubBase(const char* name) const {
    return KQBase::convertToKQBase(getSubNode(name));
}

// As with the typed getters below, null means either no such node or a node of another type; the
// observer hears only of the missing name.
KQSprite* KQLayerJson::getSubSprite(const char* name) const {
    return dynamic_cast<KQSprite*>(getSubNode(name));
}

KQSpriteImageView* KQLayerJson::getSubImageView(const char* name) const {
    return dynamic_cast<KQSpriteImageView*>(getSubNode(name));
}

KQButton* KQLayerJson::getSubButton(const char* name) const {
    return dynamic_cast<KQButton*>(getSubNode(name));
}

KQLayer* KQLayerJson::getSubLayer(const char* name) const {
    return dynamic_cast<KQLayer*>(getSubNode(name));
}

engine::Label* KQLayerJson::getSubLabel(const char* name) const {
    return dynamic_cast<engine::Label*>(getSubNode(name));
}

KQScrollLayer* KQLayerJson::getSubScrollLayer(const char* name) const {
    return dynamic_cast<KQScrollLayer*>(getSubNode(name));
}

KQSkeletonAnimation* KQLayerJson::getSubSkeleton(const char* name) const {
    return dynamic_cast<KQSkeletonAnimation*>(getSubNode(name));
}

engine::ParticleSystemQuad* KQLayerJson::getSubParticle(const char* name) const {
    return dynamic_cast<engine::ParticleSystemQuad*>(getSubNode(name));
}

KQLayerJson* KQLayerJson::getSubLayerJson(const char* name) const {
    return dynamic_cast<KQLayerJson*>(getSubNode(name));
}

engine::TMXTiledMap* KQLayerJson::getSubTMXTiledMap(const char* name) const {
    return dynamic_cast<engine::TMXTiledMap*>(getSubNode(name));
}

// ---- reading

engine::Node* KQLayerJson::createJsonNodeByType(const char*, int type, const char* file,
                                                const char* secondFile, bool horizontal) {
    // The file names matter only to skeletons, and horizontal only to the scrolling types.
    switch (type) {
        case kJsonNodeLayer:
            return KQLayer::create();
        case kJsonNodeSprite:
            return KQSprite::create();
        case kJsonNodeButton:
            return KQButton::create();
        case kJsonNodeLabel:
        case kJsonNodeBMFontLabel:
            return engine::Label::create();
        case kJsonNodeSkeleton: {
            if (!file || !*file) return nullptr;
            // Data from the cache comes first. The file names are then set by hand, since
            // createWithData() is given neither.
            if (KQSkeletonData* data = KQSkeletonDataCache::getInstance()->getSkeletonData(file)) {
                KQSkeletonAnimation* skeleton = KQSkeletonAnimation::createWithData(data);
                if (!skeleton) return nullptr;
                skeleton->setSkeletonDataFile(file);
                skeleton->setAtlasFile(orEmpty(secondFile));
                return skeleton;
            }
            return KQSkeletonAnimation::createWithFile(file, orEmpty(secondFile), 1.0f);
        }
        case kJsonNodeScrollView:
        case kJsonNodeListView:
        case kJsonNodePageView:
            if (horizontal) return KQHScrollLayer::create();
            return KQVScrollLayer::create();
        // An unknown type gives null, as does a skeleton without a file, so callers must test the
        // result.
        default:
            return nullptr;
    }
}

void KQLayerJson::readJsonNodeCompleted(const char*, engine::Node*) {}

// ---- animations

KQActionTimeline* KQLayerJson::playAnimationOnly(const char*, bool, bool, engine::Node*,
                                                 const AnimationStartedCallback&) {
    // The base has no timeline to play: the result is null and the started callback is not called.
    // The two variants below do the same.
    return nullptr;
}

KQActionTimeline* KQLayerJson::playAnimationFramesOnly(const char*, bool, bool, engine::Node*,
                                                       const AnimationStartedCallback&) {
    return nullptr;
}

KQActionTimeline* KQLayerJson::playAnimationRelative(engine::Node*, const char*, bool, bool,
                                                     const AnimationStartedCallback&) {
    return nullptr;
}
