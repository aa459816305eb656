/*
 * Builds a layer from a parsed 2.x scene file. initFromJson refuses a file that is already being
 * read further out, reads the node objects below the layer itself, then creates the action
 * timeline and puts it at frame 0. For each object a header with kind, name and children is read
 * once; the node is made by the factory or by its option reader, takes the options of its kind and
 * then the general ones, is registered by name and receives its children recursively. Nested scene
 * files run through the same path, so thread-local state shared by all the layers bounds the
 * recursion.
 */
#include "framework/scene/KQLayerJson2x.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TMXTiledMap.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/scene/NodeCast.h"
#include "framework/core/KQButton.h"
#include "framework/core/KQScrollLayer.h"
#include "framework/core/KQSpriteImageView.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQActionTimeline.h"
#include "framework/scene/KQSkeletonAnimation.h"

namespace {

/// The scene files being read on this thread, outermost first: a nested file already on it would
/// include itself.
thread_local std::vector<std::string> t_filesBeingRead;

/// How deep node objects nest on this thread, nested files included: deeper ones are left out so
/// that no file can exhaust the stack.
thread_local int t_nodeDepth = 0;
// Counted in node objects and not in files: a nested file goes on from the depth of the node that
// includes it.
constexpr int kMaxNodeDepth = 128;

// Keeps a file's key on the thread's list for as long as the object lives, so that every return
// path takes it off again. The keys form a stack, which is why the destructor can simply pop the
// last one; a copy would pop twice.
class FileBeingRead {
public:
    explicit FileBeingRead(std::string key) { t_filesBeingRead.push_back(std::move(key)); }
    ~FileBeingRead() { t_filesBeingRead.pop_back(); }
    FileBeingRead(const FileBeingRead&) = delete;
    FileBeingRead& operator=(const FileBeingRead&) = delete;
};

/// The file's full path when it is found, so that two spellings of one file match; else the name.
std::string fileKey(const char* fileName) {
    // A null name becomes an empty key, so it can still be compared and stored.
    const std::string name = fileName ? fileName : "";
    const std::string full = engine::FileUtils::instance().fullPathForFilename(name);
    return full.empty() ? name : full;
}

/// A member's number to two decimals; def when it is absent.
float rounded(const Json& member, float def) {
    return KQLayerJson::truncateToHundredths(member.asFloatOr(def));
}

float rounded(const Json& object, const char* key, float def) {
    return rounded(object[key], def);
}

// Null text matches nothing, so a missing member can be passed straight in.
bool equals(const char* text, const char* literal) {
    return text && std::strcmp(text, literal) == 0;
}

// Holds file values in range instead of letting the cast wrap: 300 gives 255 and -5 gives 0.
uint8_t byteOf(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

/// The rectangle of "Scale9OriginX", "Scale9OriginY", "Scale9Width", "Scale9Height".
engine::Rect capInsetsOf(const Json& json) {
    return engine::Rect(json.getFloat("Scale9OriginX", 0), json.getFloat("Scale9OriginY", 0),
                        json.getFloat("Scale9Width", 0), json.getFloat("Scale9Height", 0));
}

/// A layer background: centred in the layer's size, in its protected node at z 0 with the
/// background tag.
void addBackground(KQLayer* layer, engine::Node* background, const engine::Size& size) {
    // While the anchor is ignored a layer is placed by its corner, so this has to be switched off
    // for the middle anchor to count. A size of 200 by 100 then puts the background's centre at
    // 100, 50.
    background->setIgnoreAnchorPointForPosition(false);
    background->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    background->setPosition(size.width / 2, size.height / 2);
    layer->getProtectedNode()->addChild(background, 0, KQLayerJson2x::kBackgroundTag);
}

// These kinds share one option reader that makes the node itself, and they need a further setup
// call once their children are in.
bool isScrollKind(int kind) {
    return kind == kJsonNodeScrollView || kind == kJsonNodeListView || kind == kJsonNodePageView;
}

/// The kind that a "ctype" text names (compared exactly); unknown for null or any other text.
JsonNodeType nodeKindOf(const char* type) {
    // A string_view cannot be made from null, so this test has to come before the comparison
    // below.
    if (!type) return kJsonNodeUnknown;
    static constexpr struct {
        std::string_view ctype;
        JsonNodeType kind;
    } kKinds[] = {
        {"SpriteObjectData", kJsonNodeSprite},
        {"ZDSpriteObjectData", kJsonNodeSprite},
        {"ImageViewObjectData", kJsonNodeImageView},
        {"PanelObjectData", kJsonNodeLayer},
        {"LayerObjectData", kJsonNodeLayer},
        {"SingleNodeObjectData", kJsonNodeLayer},
        {"ZDSpineObjectData", kJsonNodeSkeleton},
        {"ButtonObjectData", kJsonNodeButton},
        {"TextObjectData", kJsonNodeLabel},
        {"TextBMFontObjectData", kJsonNodeBMFontLabel},
        {"ListViewObjectData", kJsonNodeListView},
        {"ScrollViewObjectData", kJsonNodeScrollView},
        {"PageViewObjectData", kJsonNodePageView},
        {"ParticleObjectData", kJsonNodeParticle},
        {"ProjectNodeObjectData", kJsonNodeLayerJson},
        {"GameMapObjectData", kJsonNodeTMXTiledMap},
    };
    // The text up to its first NUL, as a C string compares; lengths first, then the bytes.
    const std::string_view ctype(type);
    // A new "ctype" needs a row in the table and, when it maps to a new kind, also a case in
    // readJsonNodeOptions; without the case the node gets only the general options.
    for (const auto& entry : kKinds)
        if (ctype == entry.ctype) return entry.kind;
    return kJsonNodeUnknown;
}

}  // namespace

// On failure the layer is deleted directly, which is right only because it has not been given to
// the autorelease pool yet.
KQLayerJson2x* KQLayerJson2x::create(const char* path) {
    KQLayerJson2x* layer = new KQLayerJson2x();
    if (layer->initFromJsonFile(path)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

KQLayerJson2x::KQLayerJson2x() = default;

KQLayerJson2x::~KQLayerJson2x() = default;

// The document is held here until initFromJson returns, so the tree stays alive during the whole
// read. A file that cannot be read gives false without initialising the layer.
bool KQLayerJson2x::initFromJsonFile(const char* fileName) {
    std::unique_ptr<JsonDocument> document = readJsonFromFile(fileName);
    return document && initFromJson(document->root(), fileName);
}

bool KQLayerJson2x::initFromJson(const Json& json, const char* fileName) {
    std::string key = fileKey(fileName);
    // Checked before this file's own key is added, or every file would match itself. If a.json
    // includes b.json and b.json includes a.json, the second a.json is refused here, before it
    // reads any nodes.
    if (std::find(t_filesBeingRead.begin(), t_filesBeingRead.end(), key) != t_filesBeingRead.end()) {
        engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: %s", "scene file includes itself",
                         fileName ? fileName : "");
        return false;
    }
    // Lives to the end of the function, because nested files are read from inside readJsonNode
    // below. The key is moved only now, after its last comparison.
    const FileBeingRead guard(std::move(key));
    if (!init()) return false;
    KQLayerJson::initFromJson(json, fileName);
    // Dropped first, so that a layer read again from a file without a timeline does not keep the
    // old one.
    _master.reset();

    const Json content = json["Content"]["Content"];
    const Json object = content["ObjectData"];
    // The root object's options go to this layer rather than to a new node. A file without the
    // object still succeeds and gives a layer with no nodes from it.
    if (object) readJsonNode(object, this);

    // Made after the tree, so that the nodes are in place when gotoFrame is called on the layer.
    _master = KQActionTimeline::createActionTimeline(content);
    if (_master) {
        _master->setTag(kTimelineActionTag);
        _master->gotoFrame(this, 0);
    }
    return true;
}

JsonNodeType KQLayerJson2x::getJsonNodeType(const Json& object) {
    return nodeKindOf(object.getString("ctype"));
}

// Fetches the three members that the whole read of a node needs in one pass, so the overloads
// taking a header do not search the object for them again.
KQLayerJson2x::NodeHeader KQLayerJson2x::readNodeHeader(const Json& object) {
    // The enumerators index the array that findEach fills, so their order must match that of the
    // key set below.
    enum Key { kCtype, kName, kChildren, kKeyCount };
    static const JsonKeySet keys({"ctype", "Name", "Children"});
    Json member[kKeyCount];
    object.findEach(keys, member);
    return NodeHeader{nodeKindOf(member[kCtype].asStringOr(nullptr)), member[kName].asText(),
                      member[kChildren]};
}

// ---- the tree

engine::Node* KQLayerJson2x::createAndReadJsonNode(const Json& object, int* kind) {
    // Returns null when the node is to be left out, and its subtree is then left out with it. The
    // caller has to take a reference to the result at once, as the one held here ends with the
    // function.
    const NodeHeader header = readNodeHeader(object);
    const int type = header.kind;
    // Written before the first return, so the caller learns the kind even when no node comes back.
    if (kind) *kind = type;
    if (type == kJsonNodeUnknown) return nullptr;
    if (t_nodeDepth >= kMaxNodeDepth) {
        engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: %s", "scene file nests nodes too deep",
                         getJsonFileName().c_str());
        return nullptr;
    }
    ++t_nodeDepth;
    // Lowers the depth on every way out, including the early returns below.
    struct Leave {
        ~Leave() { --t_nodeDepth; }
    } leave;
    engine::RefPtr<engine::Node> node;
    // These kinds need a file name or a scroll direction at creation, which only their option
    // readers know. They therefore go on with a null node and are made there.
    const bool madeByOptions = type == kJsonNodeSkeleton || isScrollKind(type) || type == kJsonNodeParticle ||
                               type == kJsonNodeTMXTiledMap;
    if (!madeByOptions) {
        node = createJsonNodeByType(header.name.c_str(), type, nullptr, nullptr, false);
        if (!node) return nullptr;
    }
    // The result can be another node than the one passed in: a "LayoutOnly" sprite is replaced by
    // a plain node, and the sprite is let go with its reference.
    engine::Node* read = readJsonNode(object, header, node.get());
    if (!read) return nullptr;
    readJsonNodeCompleted(header.name.c_str(), read);
    return read;
}

engine::Node* KQLayerJson2x::readJsonNode(const Json& object, engine::Node* node) {
    return readJsonNode(object, readNodeHeader(object), node);
}

engine::Node* KQLayerJson2x::readJsonNode(const Json& object, const NodeHeader& header, engine::Node* node) {
    const int kind = header.kind;
    // Holds the node while its children are read, since it has no parent yet that would keep it.
    engine::RefPtr<engine::Node> read(readJsonNodeOptions(object, header, node));
    if (!read) return nullptr;

    const Json& children = header.children;
    // Children get z orders 10, 20, 30 in file order, with gaps between neighbours. One that is
    // left out uses up no step: of three children without the second, the others get 10 and 20.
    int zOrder = 10;
    for (int i = 0; i < children.size(); ++i) {
        int childKind = kJsonNodeUnknown;
        engine::RefPtr<engine::Node> child(createAndReadJsonNode(children.itemAt(i), &childKind));
        if (!child) continue;
        read->addChild(child.get(), zOrder);
        zOrder += 10;
        // Saved after the options are applied and the child is in its parent, so the stored state
        // is the one laid out by the file.
        if (KQBase* base = KQBase::convertToKQBase(child.get())) base->saveCurrentProperties();
        // Done here and not in the scroll node's own option reader, because its children have to
        // be read first. The clip setting it already has is passed on.
        if (isScrollKind(childKind))
            if (auto* scroll = engine::nodeCast<KQScrollLayer>(child.get()))
                scroll->initWithSubNodes(scroll->isClipAreaEnabled());
    }

    // A vertical list lays its items out from its top: the editor's first item may stand above it.
    auto* list = kind == kJsonNodeListView ? engine::nodeCast<KQScrollLayer>(read.get()) : nullptr;
    if (list && !list->isHScrollbox() && read->getChildrenCount() > 0) {
        const engine::Node* first = read->getChildren().front();
        // How far the first item's top edge stands above the list. For a list 300 high and an item
        // 40 high at y 320 with a middle anchor, the top is at 340 and the overflow is 40.
        const float overflow = first->getPositionY() +
                               first->getContentSize().height * (1 - first->getAnchorPoint().y) -
                               read->getContentSize().height;
        if (overflow > 0) {
            // Every child moves down by the same amount, which keeps the spacing. The position
            // saved when the child was added is out of date after this, so it is saved again.
            for (engine::Node* child : read->getChildren()) {
                child->setPositionY(child->getPositionY() - overflow);
                if (KQBase* base = KQBase::convertToKQBase(child)) base->saveCurrentPosition();
            }
        }
    }
    return read.get();
}

engine::Node* KQLayerJson2x::readJsonNodeOptions(const Json& object, engine::Node* node, int* kindOut) {
    const NodeHeader header = readNodeHeader(object);
    if (kindOut) *kindOut = header.kind;
    return readJsonNodeOptions(object, header, node);
}

engine::Node* KQLayerJson2x::readJsonNodeOptions(const Json& object, const NodeHeader& header,
                                                 engine::Node* node) {
    const int kind = header.kind;
    // An object of unknown kind leaves the node as it is: no name, no general options and no
    // registration.
    if (kind == kJsonNodeUnknown) return node;
    const std::string& name = header.name;
    engine::Node* read = node;
    if (node == this) {
        // The file's root is the layer itself: only the layer options can apply to it.
        if (kind == kJsonNodeLayer) readJsonNodeOptionsLayer(object, this);
    } else {
        // The readers given node fill it in and may hand back a replacement or null; those given
        // only a name create the node themselves.
        switch (kind) {
            case kJsonNodeLayer:
                read = readJsonNodeOptionsLayer(object, node);
                break;
            case kJsonNodeSprite:
                read = readJsonNodeOptionsSprite(object, node);
                break;
            case kJsonNodeImageView:
                read = readJsonNodeOptionsImageView(object, node);
                break;
            case kJsonNodeButton:
                read = readJsonNodeOptionsButton(object, node);
                break;
            case kJsonNodeLabel:
                read = readJsonNodeOptionsLabel(object, node);
                break;
            case kJsonNodeBMFontLabel:
                read = readJsonNodeOptionsBMFont(object, node);
                break;
            case kJsonNodeSkeleton:
                read = readJsonNodeOptionsSpine(object, name.c_str());
                break;
            case kJsonNodeScrollView:
            case kJsonNodeListView:
            case kJsonNodePageView:
                read = readJsonNodeOptionsScrollLayer(object, name.c_str(), kind);
                break;
            case kJsonNodeParticle:
                read = readJsonNodeOptionsParticle(object, name.c_str());
                break;
            case kJsonNodeLayerJson:
                read = readJsonNodeOptionsLayerJson(object, node);
                break;
            case kJsonNodeTMXTiledMap:
                read = readJsonNodeOptionsTMXTiledMap(object, name.c_str());
                break;
            default:
                break;
        }
    }
    // Null means the node is left out, so it is neither named nor registered and readJsonNode does
    // not go on to its children.
    if (!read) return nullptr;
    read->setName(name);
    // Runs after the options of the kind, because the touch rectangle set there is taken from the
    // node's final content size.
    readJsonNodeOptionsGeneral(object, read, kind);
    // The layer does not enter itself into its own table of nodes by name.
    if (read != this) addSubNode(name.c_str(), read);
    return read;
}

// ---- value readers

engine::Vec2 KQLayerJson2x::parseJsonPosition(const Json& object) {
    return engine::Vec2(rounded(object, "X", 0), rounded(object, "Y", 0));
}

// An absent member and an explicit size of 0 by 0 give the same result, so callers that must keep
// a node's own size need the present flag.
engine::Size KQLayerJson2x::parseJsonSize(const Json& object, bool* present) {
    if (present) *present = !object.isAbsent();
    return engine::Size(rounded(object, "X", 0), rounded(object, "Y", 0));
}

// A missing factor means 1, which leaves the size unchanged.
engine::Vec2 KQLayerJson2x::parseJsonScale(const Json& object) {
    return engine::Vec2(rounded(object, "ScaleX", 1), rounded(object, "ScaleY", 1));
}

// Anchors use the same member names as scales, but a missing one means 0, so the two readers
// cannot be swapped.
engine::Vec2 KQLayerJson2x::parseJsonAnchorPoint(const Json& object) {
    return engine::Vec2(rounded(object, "ScaleX", 0), rounded(object, "ScaleY", 0));
}

// Each missing channel counts as 255, so an absent colour object gives white, which does not tint.
engine::Color3B KQLayerJson2x::parseJsonColor(const Json& object) {
    return engine::Color3B(byteOf(object.getInt("R", 255)), byteOf(object.getInt("G", 255)),
                           byteOf(object.getInt("B", 255)));
}

const char* KQLayerJson2x::parseJsonFilePath(const Json& object) {
    const char* path = object.getString("Path");
    // An empty path is reported like a missing one, so callers need only a null test.
    return path && *path ? path : nullptr;
}

engine::BlendFunc KQLayerJson2x::parseJsonBlendFunc(const Json& object) {
    return engine::BlendFunc{static_cast<GLenum>(object.getInt("Src", 1)),
                             static_cast<GLenum>(object.getInt("Dst", 771))};
}

engine::TextHAlignment KQLayerJson2x::parseJsonTextHAlignment(const Json& node) {
    const Json member = node["HorizontalAlignmentType"];
    // An absent member means left, "HT_Center" means centre and any other value means right.
    if (!member) return engine::TextHAlignment::Left;
    return equals(member.asString(), "HT_Center") ? engine::TextHAlignment::Center
                                                  : engine::TextHAlignment::Right;
}

engine::TextVAlignment KQLayerJson2x::parseJsonTextVAlignment(const Json& node) {
    const Json member = node["VerticalAlignmentType"];
    // The same scheme as for the horizontal alignment: absent means top, "VT_Center" means centre
    // and any other value means bottom.
    if (!member) return engine::TextVAlignment::Top;
    return equals(member.asString(), "VT_Center") ? engine::TextVAlignment::Center
                                                  : engine::TextVAlignment::Bottom;
}

// ---- option readers

engine::Node* KQLayerJson2x::readJsonNodeOptionsGeneral(const Json& json, engine::Node* node, int kind) {
    // Every member read here found in one pass over the node's members.
    enum Key {
        kTag,
        kAnchorPoint,
        kPosition,
        kScale,
        kRotation,
        kRotationSkewX,
        kRotationSkewY,
        kColor,
        kVisible,
        kAlpha,
        kActionTag,
        kUserData,
        kCallBackName,
        kKeyCount
    };
    // Must list the names in the order of the enumerators above, as a member's place in the array
    // is its only link to its key. The set is built once and reused for all nodes.
    static const JsonKeySet keys({"Tag", "AnchorPoint", "Position", "Scale", "Rotation", "RotationSkewX",
                                  "RotationSkewY", "CColor", "VisibleForFrame", "Alpha", "ActionTag",
                                  "UserData", "CallBackName"});
    Json member[kKeyCount];
    json.findEach(keys, member);

    node->setTag(member[kTag].asIntOr(-1));
    const engine::Vec2 anchor = parseJsonAnchorPoint(member[kAnchorPoint]);
    node->setAnchorPoint(anchor);
    // Only a layer with an anchor other than 0, 0 is switched to placement by its anchor; at 0, 0
    // its setting is left alone.
    if (kind == kJsonNodeLayer && anchor != engine::Vec2::ZERO) node->setIgnoreAnchorPointForPosition(false);
    node->setPosition(parseJsonPosition(member[kPosition]));
    const engine::Vec2 scale = parseJsonScale(member[kScale]);
    node->setScaleX(scale.x);
    node->setScaleY(scale.y);
    node->setRotation(rounded(member[kRotation], 0));
    // Shear skews: a y skew within a quarter degree of the x skew is the editor's rounding of it.
    const float skewX = rounded(member[kRotationSkewX], 0);
    const float skewY = rounded(member[kRotationSkewY], 0);
    node->setSkewX(skewX);
    // Skews of 30 and 30.2 both become 30, while 30 and 30.25 stay apart because the limit itself
    // is excluded.
    node->setSkewY(skewY - skewX > -0.25f && skewY - skewX < 0.25f ? skewX : skewY);
    // A label takes the same "CColor" as its text colour in its own reader; set here as well, it
    // would tint the text a second time.
    if (kind != kJsonNodeLabel) node->setColor(parseJsonColor(member[kColor]));
    node->setVisible(member[kVisible].asBoolOr(true));
    node->setOpacity(byteOf(member[kAlpha].asIntOr(255)));

    const int actionTag = member[kActionTag].asIntOr(0);
    KQBase* base = KQBase::convertToKQBase(node);
    if (!base) {
        // The user data of such a node holds the action tag as a number in pointer form, so it
        // must never be followed or freed.
        node->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(actionTag)));
        return node;
    }
    base->setUserString(member[kUserData].asText());
    base->setAnimationActionTag(actionTag);
    // Only the presence of the name matters here: it makes the node clickable over its whole
    // content area.
    if (member[kCallBackName].asStringOr(nullptr)) {
        base->setTouchSwallowsTouches(true);
        base->setClickAble(true);
        base->noClickMoveEffect();
        base->setCustomizeTouchRect(engine::Rect(engine::Vec2::ZERO, node->getContentSize()), true);
    }
    return node;
}

engine::Node* KQLayerJson2x::readJsonNodeOptionsLayer(const Json& json, engine::Node* node) {
    auto* layer = engine::nodeCast<KQLayer>(node);
    if (!layer) return node;
    bool hasSize = false;
    const engine::Size size = parseJsonSize(json["Size"], &hasSize);
    // Without a "Size" member the layer keeps the content size it has.
    if (hasSize) layer->setContentSize(size);
    if (json.getBool("ClipAble", false)) layer->setClipArea(engine::Rect(engine::Vec2::ZERO, size), false);

    const uint8_t alpha = byteOf(json.getInt("BackColorAlpha", 255));
    // 1 fills the layer with one colour and 2 with a gradient; any other value adds no fill.
    switch (json.getInt("ComboBoxIndex", 0)) {
        case 1:
            addBackground(
                layer,
                engine::LayerColor::create(engine::Color4B(parseJsonColor(json["SingleColor"]), alpha),
                                           size.width, size.height),
                size);
            break;
        case 2: {
            // The direction is read with the scale reader, so a missing component of "ColorVector"
            // counts as 1.
            engine::LayerGradient* gradient =
                engine::LayerGradient::create(engine::Color4B(parseJsonColor(json["FirstColor"]), alpha),
                                              engine::Color4B(parseJsonColor(json["EndColor"]), alpha),
                                              parseJsonScale(json["ColorVector"]));
            gradient->setContentSize(size);
            addBackground(layer, gradient, size);
            break;
        }
        default:
            break;
    }

    // Independent of the colour fill. Both stand at z 0, and the picture is added later, so it is
    // drawn over the fill.
    if (const char* file = parseJsonFilePath(json["FileData"])) {
        engine::Node* picture = nullptr;
        if (json.getBool("Scale9Enable", false)) {
            if (engine::Scale9Sprite* nine = engine::Scale9Sprite::create(file)) {
                nine->setScale9Enabled(true);
                nine->setContentSize(size);
                nine->setCapInsets(capInsetsOf(json));
                picture = nine;
            }
        } else {
            // Without nine-slice the picture keeps its own size and is only centred; it is not
            // stretched to the layer.
            picture = engine::Sprite::create(file);
        }
        if (picture) addBackground(layer, picture, size);
    }
    return node;
}

engine::Node* KQLayerJson2x::readJsonNodeOptionsSprite(const Json& json, engine::Node* node) {
    auto* sprite = engine::nodeCast<KQSprite>(node);
    if (!sprite) return node;
    // An editor-only node is dropped with its subtree, while a layout-only one becomes an empty
    // node that still takes general options, a name and children.
    if (json.getBool("EditorOnly", false)) return nullptr;
    if (json.getBool("LayoutOnly", false)) return engine::Node::create();
    if (const char* file = parseJsonFilePath(json["FileData"])) sprite->initWithFile(file, true);
    sprite->setFlippedX(json.getBool("FlipX", false));
    sprite->setFlippedY(json.getBool("FlipY", false));
    const engine::BlendFunc blend = parseJsonBlendFunc(json["BlendFunc"]);
    // The cast makes the call go through the image view's own type when the sprite is one.
    if (auto* view = engine::nodeCast<KQSpriteImageView>(sprite))
        view->setBlendFunc(blend);
    else
        sprite->setBlendFunc(blend);
    return node;
}

engine::Node* KQLayerJson2x::readJsonNodeOptionsImageView(const Json& json, engine::Node* node) {
    // The readers build on each other: a button runs the image view's step, which runs the
    // sprite's.
    engine::Node* read = readJsonNodeOptionsSprite(json, node);
    auto* view = engine::nodeCast<KQSpriteImageView>(read);
    // A changed or null result means the node was replaced or dropped, so nothing more may be
    // applied to the original.
    if (read != node || !view) return read;
    bool hasSize = false;
    const engine::Size size = parseJsonSize(json["Size"], &hasSize);
    // Set after the sprite step, so the size given in the file has the last word over the one that
    // comes with loading a picture.
    if (hasSize) view->setContentSize(size);
    if (json.getBool("Scale9Enable", false)) {
        view->setCapInsets(capInsetsOf(json));
        view->setScale9Enabled(true);
    }
    return node;
}

engine::Node* KQLayerJson2x::readJsonNodeOptionsButton(const Json& json, engine::Node* node) {
    engine::Node* read = readJsonNodeOptionsImageView(json, node);
    auto* button = engine::nodeCast<KQButton>(read);
    if (read != node || !button) return read;
    const char* normal = parseJsonFilePath(json["NormalFileData"]);
    if (normal) {
        button->initWithFile(normal, true);
        button->setNormalFileName(normal);
    }
    if (const char* disabled = parseJsonFilePath(json["DisabledFileData"]))
        button->setDisabledFileName(disabled);
    if (const char* pressed = parseJsonFilePath(json["PressedFileData"])) {
        button->setSelectedFileName(pressed);
        // The click move effect is turned off only when the pressed picture differs from the
        // normal one; with equal pictures, or no normal one, it is left as it is.
        if (normal && std::strcmp(normal, pressed) != 0) button->noClickMoveEffect();
    }
    const std::string text = json.getText("ButtonText");
    const engine::Color3B color = parseJsonColor(json["TextColor"]);
    const float fontSize = json.getFloat("FontSize", 14);
    // With a font file everything goes in one call; without one the size and colour are set
    // separately and the button's font is left alone.
    if (const char* font = parseJsonFilePath(json["FontResource"])) {
        button->setTitle(text.c_str(), font, fontSize, color);
    } else {
        button->setTitle(text.c_str());
        button->setTitleFontSize(fontSize);
        button->setTitleColor(color);
    }
    button->setEnabled(json.getBool("DisplayState", true), true);
    return node;
}

engine::Node* KQLayerJson2x::readJsonNodeOptionsParticle(const Json& json, const char* name) {
    engine::Node* node =
        createJsonNodeByType(name, kJsonNodeParticle, parseJsonFilePath(json["FileData"]), nullptr, false);
    auto* particle = engine::nodeCast<engine::ParticleSystemQuad>(node);
    if (!particle) return nullptr;
    particle->setBlendFunc(parseJsonBlendFunc(json["BlendFunc"]));
    return node;
}

engine::Node* KQLayerJson2x::readJsonNodeOptionsSpine(const Json& json, const char* name) {
    if (json.getBool("EditorOnly", false)) return nullptr;
    if (json.getBool("LayoutOnly", false)) return engine::Node::create();
    const char* file = parseJsonFilePath(json["JsonFile"]);
    if (!file) return nullptr;
    // The atlas is expected beside the skeleton under the same name: "hero.json" goes with
    // "hero.atlas".
    const std::string atlas = KQUtils::replace(file, ".json", ".atlas");
    auto* skeleton = dynamic_cast<KQSkeletonAnimation*>(
        createJsonNodeByType(name, kJsonNodeSkeleton, file, atlas.c_str(), false));
    if (!skeleton) return nullptr;
    const std::string skin = json.getText("Skin");
    if (!skin.empty()) skeleton->setSkin(skin.c_str());
    const std::string animation = json.getText("Animation");
    // "AutoPlay" and "Loop" count as true when absent, so naming an animation is enough to start
    // it repeating.
    if (json.getBool("AutoPlay", true) && !animation.empty())
        skeleton->playAnimation(animation.c_str(), json.getBool("Loop", true), 0);
    return skeleton;
}

engine::Node* KQLayerJson2x::readJsonNodeOptionsLabel(const Json& json, engine::Node* node) {
    auto* label = engine::nodeCast<engine::Label>(node);
    if (!label) return node;
    bool hasSize = false;
    const engine::Size size = parseJsonSize(json["Size"], &hasSize);
    // Fixed dimensions need both the flag and a size; otherwise the label goes on measuring itself
    // by its text.
    if (json.getBool("IsCustomSize", false) && hasSize) label->setDimensions(size.width, size.height);
    label->setAlignment(parseJsonTextHAlignment(json), parseJsonTextVAlignment(json));
    const float fontSize = json.getFloat("FontSize", 14);
    if (const char* font = parseJsonFilePath(json["FontResource"])) {
        // The label's present configuration is changed and set back, so the fields not touched
        // here keep their values. Outlines are applied only in this branch, with a font file.
        engine::TTFConfig config = label->getTTFConfig();
        config.fontFilePath = font;
        config.fontSize = fontSize;
        label->setTTFConfig(config);
        if (json.getBool("OutlineEnabled", false))
            label->enableOutline(engine::Color4B(parseJsonColor(json["OutlineColor"]), 255),
                                 json.getInt("OutlineSize", 1));
    } else {
        label->setSystemFontSize(fontSize);
    }
    if (json.getBool("ShadowEnabled", false))
        label->enableShadow(
            engine::Color4B(parseJsonColor(json["ShadowColor"]), 255),
            engine::Size(json.getFloat("ShadowOffsetX", 2), json.getFloat("ShadowOffsetY", -2)), 0);
    // Here "CColor" becomes the text colour; the general options skip their node colour for labels
    // for that reason.
    label->setTextColor(engine::Color4B(parseJsonColor(json["CColor"]), 255));
    // An absent text leaves the label's string alone, while an empty one clears it.
    if (const char* text = json.getString("LabelText")) label->setString(text);
    return node;
}

engine::Node* KQLayerJson2x::readJsonNodeOptionsBMFont(const Json& json, engine::Node* node) {
    auto* label = engine::nodeCast<engine::Label>(node);
    if (!label) return node;
    if (const char* font = parseJsonFilePath(json["LabelBMFontFile_CNB"]))
        label->setBMFontFilePath(font, engine::Vec2::ZERO);
    if (const char* text = json.getString("LabelText")) label->setString(text);
    return node;
}

engine::Node* KQLayerJson2x::readJsonNodeOptionsScrollLayer(const Json& json, const char* name, int kind) {
    // A scroll view stores its direction under another member name than lists and pages do.
    const char* direction =
        json.getString(kind == kJsonNodeScrollView ? "ScrollDirectionType" : "DirectionType");
    // Anything but "Vertical", including an absent member, means horizontal. It has to be known
    // now, because the factory takes it at creation.
    const bool horizontal = !equals(direction, "Vertical");
    auto* scroll =
        dynamic_cast<KQScrollLayer*>(createJsonNodeByType(name, kind, nullptr, nullptr, horizontal));
    if (!scroll) return nullptr;
    // A scroll node takes its size, clipping and backgrounds from the same members as a plain
    // layer.
    readJsonNodeOptionsLayer(json, scroll);
    // Asked after the layer options, since adding a background goes through the protected node.
    if (scroll->hasProtectedNode()) scroll->lockLayerJsonBackground();
    scroll->setPageMode(kind == kJsonNodePageView);
    return scroll;
}

engine::Node* KQLayerJson2x::readJsonNodeOptionsTMXTiledMap(const Json& json, const char* name) {
    // A map without a file is not created, and the null result leaves the node out.
    return createJsonNodeByType(name, kJsonNodeTMXTiledMap, parseJsonFilePath(json["FileData"]), nullptr,
                                false);
}

engine::Node* KQLayerJson2x::readJsonNodeOptionsLayerJson(const Json& json, engine::Node* node) {
    auto* nested = engine::nodeCast<KQLayerJson2x>(node);
    if (!nested) return node;
    // The result is not used: when the file is refused or cannot be read, the node stays in the
    // tree and still gets its name, position and other general options.
    if (const char* file = parseJsonFilePath(json["FileData"])) nested->initFromJsonFile(file);
    return node;
}

// Handles the kinds particular to this format and leaves the others to the base class. Null when a
// particle system or tiled map has no file.
engine::Node* KQLayerJson2x::createJsonNodeByType(const char* name, int type, const char* file,
                                                  const char* secondFile, bool horizontal) {
    engine::Node* node = nullptr;
    switch (type) {
        case kJsonNodeImageView:
            node = KQSpriteImageView::create();
            break;
        case kJsonNodeParticle:
            if (file) node = engine::ParticleSystemQuad::create(file);
            break;
        case kJsonNodeLayerJson:
            // Made bare: its file is read later by readJsonNodeOptionsLayerJson.
            node = engine::createAutoreleased<KQLayerJson2x>();
            break;
        case kJsonNodeTMXTiledMap:
            if (file) node = engine::TMXTiledMap::create(file);
            break;
        default:
            node = KQLayerJson::createJsonNodeByType(name, type, file, secondFile, horizontal);
            break;
    }
    if (node) {
        // Set on nodes from either source, so that fading or tinting a parent carries over to its
        // whole subtree.
        node->setCascadeColorEnabled(true);
        node->setCascadeOpacityEnabled(true);
    }
    return node;
}
