/*
 * Builds a node tree from a parsed "widgetTree" scene file. initFromJson checks the root,
 * registers the sprite sheets and hands the root widget to readJsonNode with the layer itself as
 * its node. From there readJsonNode and createAndReadJsonNode call each other down the tree. A
 * widget's options are read before its children, because a child's final position depends on its
 * parent's size and anchor. The flag _sheetsLoaded decides how image names are resolved for the
 * whole file, and _widgetDepth bounds the recursion.
 */
#include "framework/scene/KQLayerJson1x.h"

#include <algorithm>
#include <cstring>

#include "engine/nodes/Label.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Log.h"
#include "framework/core/KQButton.h"
#include "framework/core/KQScrollLayer.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQSkeletonAnimation.h"

namespace {

struct ClassKind {
    const char* classname;
    JsonNodeType kind;
};

// Names are compared exactly, case included. An "ImageView" widget becomes a plain sprite node
// here, not kJsonNodeImageView.
constexpr ClassKind kClassKinds[] = {
    {"ImageView", kJsonNodeSprite},      {"Panel", kJsonNodeLayer},
    {"Button", kJsonNodeButton},         {"Label", kJsonNodeLabel},
    {"ZDSpineView", kJsonNodeSkeleton},  {"LabelBMFont", kJsonNodeBMFontLabel},
    {"ScrollView", kJsonNodeScrollView}, {"ListView", kJsonNodeListView},
    {"PageView", kJsonNodePageView},
};

void logLine(const char* what, const char* detail) {
    // A null detail is printed as empty text, since passing null to %s is undefined.
    engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: %s", what, detail ? detail : "");
}

// Clamps before narrowing: 300 gives 255 and -5 gives 0, where a bare cast would wrap 300 to 44.
uint8_t byteOf(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// A missing channel counts as 255, so options without any colour give white, which leaves a
// picture untinted.
engine::Color3B colorOf(const Json& options, const char* r, const char* g, const char* b) {
    return engine::Color3B(byteOf(options.getInt(r, 255)), byteOf(options.getInt(g, 255)),
                           byteOf(options.getInt(b, 255)));
}

engine::Size sizeOf(const Json& options) {
    return engine::Size(options.getFloat("width", 0), options.getFloat("height", 0));
}

/// 0 left (or top), 2 right (or bottom), anything else the centre.
engine::TextHAlignment horizontalAlignmentOf(int value) {
    if (value == 0) return engine::TextHAlignment::Left;
    if (value == 2) return engine::TextHAlignment::Right;
    return engine::TextHAlignment::Center;
}

engine::TextVAlignment verticalAlignmentOf(int value) {
    if (value == 0) return engine::TextVAlignment::Top;
    if (value == 2) return engine::TextVAlignment::Bottom;
    return engine::TextVAlignment::Center;
}

// Kinds whose node cannot be made before its options are read: a skeleton needs its file names and
// a scroll layer its direction. Their option readers make the node, so this list has to match the
// cases in readJsonNodeOptions that take no node.
bool madeByOptions(int kind) {
    return kind == kJsonNodeSkeleton || kind == kJsonNodeScrollView || kind == kJsonNodeListView ||
           kind == kJsonNodePageView;
}

/// The new layer autoreleased when init succeeds on it, else destroyed.
template <typename Init>
KQLayerJson1x* createWith(Init init) {
    KQLayerJson1x* layer = new KQLayerJson1x();
    if (!init(layer)) {
        delete layer;
        return nullptr;
    }
    // Autoreleased only after init has succeeded; the failure path can then delete the layer
    // directly without the pool still holding it.
    layer->autorelease();
    return layer;
}

}  // namespace

KQLayerJson1x::KQLayerJson1x() = default;

KQLayerJson1x::~KQLayerJson1x() = default;

KQLayerJson1x* KQLayerJson1x::create(const char* path) {
    return createWith([&](KQLayerJson1x* layer) { return layer->initFromJsonFile(path); });
}

// fileName matters although the JSON is already parsed: sprite sheets are looked up in its folder.
KQLayerJson1x* KQLayerJson1x::createWithJson(const Json& root, const char* fileName) {
    return createWith([&](KQLayerJson1x* layer) { return layer->initFromJson(root, fileName); });
}

bool KQLayerJson1x::initFromJsonFile(const char* fileName) {
    // The document is held until reading has finished. If it is null, initFromJson is not called
    // and the result is false.
    const std::unique_ptr<JsonDocument> document = readJsonFromFile(fileName);
    return document && initFromJson(document->root(), fileName);
}

// The root is checked before anything on the layer changes, so a file of another format leaves it
// untouched. Once the tree is being read the result is true, even if single widgets, sheets or
// images fail; those are logged and passed over.
bool KQLayerJson1x::initFromJson(const Json& json, const char* fileName) {
    const Json root = json["widgetTree"];
    if (!root.isObject()) {
        logLine("not a 1.x scene file (no widget tree)", fileName);
        return false;
    }
    if (!init()) return false;
    KQLayerJson::initFromJson(json, fileName);
    _animations.clear();
    // Reset for a layer that is read a second time: otherwise a file without sheets would have its
    // image names looked up as sprite frames.
    _sheetsLoaded = false;

    // Sheets and their pictures lie beside the scene file; with both lists of one length the
    // file's image names are sprite-frame names.
    const Json textures = json["textures"];
    const Json pictures = json["texturesPng"];
    if (textures.size() > 0 && textures.size() == pictures.size()) {
        // Set before any sheet is loaded and kept when one fails, so showImage goes by frame name
        // for the whole file as soon as the lists match.
        _sheetsLoaded = true;
        const std::string folder = KQUtils::getFilePath(fileName);
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        for (int i = 0; i < textures.size(); ++i) {
            const char* sheet = textures.itemAt(i).asString();
            const char* picture = pictures.itemAt(i).asString();
            if (!sheet || !picture || !frames->addSpriteFramesWithFile(folder + sheet, folder + picture))
                logLine("scene file sprite sheet not loaded", (folder + (sheet ? sheet : "")).c_str());
        }
    }

    // The layer serves as the root widget's node, so no extra node is made for the root.
    // Animations are read afterwards, when the name table is already filled.
    readJsonNode(root, this);
    readAllJsonAnimation(json["animation"]);
    return true;
}

// Takes either a widget or its options, as both carry a "classname". createAndReadJsonNode uses
// the widget's to make the node; readJsonNodeOptions uses the options' to choose the reader. If
// the two disagree, for example a Panel widget with Button options, the reader's cast fails and
// the widget is left out.
JsonNodeType KQLayerJson1x::getJsonNodeType(const Json& widgetOrOptions) {
    const char* classname = widgetOrOptions.getString("classname");
    if (!classname) return kJsonNodeUnknown;
    for (const ClassKind& entry : kClassKinds)
        if (std::strcmp(entry.classname, classname) == 0) return entry.kind;
    return kJsonNodeUnknown;
}

// Callers take null as "not given" and skip that picture or font.
const char* KQLayerJson1x::getJsonOptionsPath(const Json& options, const char* key) {
    return options[key].getString("path");
}

// Cascading is switched on for each node made here, including those the option readers ask for, so
// that tinting or fading a panel reaches its subtree.
engine::Node* KQLayerJson1x::createJsonNodeByType(const char* name, int type, const char* file,
                                                  const char* secondFile, bool horizontal) {
    engine::Node* node = KQLayerJson::createJsonNodeByType(name, type, file, secondFile, horizontal);
    if (node) {
        node->setCascadeColorEnabled(true);
        node->setCascadeOpacityEnabled(true);
    }
    return node;
}

// ---- the widget tree

engine::Node* KQLayerJson1x::createAndReadJsonNode(const Json& widget) {
    const int kind = getJsonNodeType(widget);
    if (kind == kJsonNodeUnknown) {
        logLine("scene file widget of unknown class left out", widget.getString("classname"));
        return nullptr;
    }
    // Limits the recursion, so that a deeply nested file cannot exhaust the call stack. The root
    // widget is not counted, because initFromJson calls readJsonNode directly.
    if (_widgetDepth >= kMaxWidgetDepth) {
        logLine("scene file nests widgets too deep", getJsonFileName().c_str());
        return nullptr;
    }
    ++_widgetDepth;
    // Lowers the depth again on every way out of the function. It is declared after the increment,
    // so the early returns above leave the count alone.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{_widgetDepth};
    const std::string name = widget["options"].getText("name");
    engine::Node* node = nullptr;
    if (!madeByOptions(kind)) node = createJsonNodeByType(name.c_str(), kind, nullptr, nullptr, false);
    // The result replaces node: for the kinds in madeByOptions it is null until this call makes
    // it, and for the others it turns null when the options do not fit.
    node = readJsonNode(widget, node);
    if (!node) logLine("scene file widget left out", name.c_str());
    // Also called with null for a failed widget, but not after the two early returns above. The
    // node has no parent yet, and its position is still the one from the file.
    readJsonNodeCompleted(name.c_str(), node);
    return node;
}

engine::Node* KQLayerJson1x::readJsonNode(const Json& widget, engine::Node* node) {
    int kind = kJsonNodeUnknown;
    // Has to come before the children: it sets the size and anchor their positions are shifted by,
    // and it puts the parent ahead of them in the name table. When it fails, the whole subtree is
    // skipped.
    node = readJsonNodeOptions(widget["options"], node, kind);
    if (!node) return nullptr;

    const Json children = widget["children"];
    engine::Node* firstChild = nullptr;
    for (int i = 0; i < children.size(); ++i) {
        engine::Node* child = createAndReadJsonNode(children.itemAt(i));
        if (!child) continue;
        if (!firstChild) firstChild = child;
        node->addChild(child, child->getLocalZOrder());
        // Positions in the file count from the parent's anchor point.
        const engine::Size& size = node->getContentSize();
        const engine::Vec2& anchor = node->getAnchorPoint();
        // In a 200 x 100 parent with anchor (0.5, 0.5), a child at (-30, 10) in the file ends up
        // at (70, 60).
        child->setPosition(size.width * anchor.x + child->getPositionX(),
                           size.height * anchor.y + child->getPositionY());
        // readGeneralOptions saved the position before this shift, so it is saved again.
        if (KQBase* base = KQBase::convertToKQBase(child)) base->saveCurrentPosition();
        // A scroll layer is set up only here, once its own children have been read and it has its
        // place in the parent.
        if (auto* scroll = dynamic_cast<KQScrollLayer*>(child))
            scroll->initWithSubNodes(scroll->isClipAreaEnabled());
    }

    // A vertical list whose first item reaches above its top moves its items down to start there.
    auto* list = dynamic_cast<KQScrollLayer*>(node);
    if (kind == kJsonNodeListView && list && !list->isHScrollbox() && firstChild) {
        // The distance from the list's top edge to the first item's top edge. With the item at y
        // 380, height 60, anchor y 0.5 and a list 400 high, the top is at 380 + 30 = 410, so every
        // item moves down by 10. A negative result, an item below the edge, changes nothing.
        const float overflow = firstChild->getPositionY() +
                               firstChild->getContentSize().height * (1 - firstChild->getAnchorPoint().y) -
                               list->getContentSize().height;
        if (overflow > 0) {
            for (engine::Node* child : list->getChildren()) {
                child->setPositionY(child->getPositionY() - overflow);
                if (KQBase* base = KQBase::convertToKQBase(child)) base->saveCurrentPosition();
            }
        }
    }
    return node;
}

// Returns the node to go on with, which for scroll layers and skeletons is made here. kind reports
// the class found in the file, even where the layer itself ignores that class's options.
engine::Node* KQLayerJson1x::readJsonNodeOptions(const Json& options, engine::Node* node, int& kind) {
    kind = getJsonNodeType(options);
    const std::string name = options.getText("name");
    // The layer itself stays what it is: of the kinds' own options only a panel's apply to it.
    const int optionsKind = node == this && kind != kJsonNodeLayer ? kJsonNodeUnknown : kind;
    switch (optionsKind) {
        case kJsonNodeSprite:
        case kJsonNodeButton:
            node = readSpriteOptions(options, node, optionsKind);
            break;
        case kJsonNodeLayer:
            node = readLayerOptions(options, node);
            break;
        case kJsonNodeScrollView:
        case kJsonNodeListView:
        case kJsonNodePageView:
            node = readScrollOptions(options, name.c_str(), optionsKind);
            break;
        case kJsonNodeLabel:
            node = readLabelOptions(options, node);
            break;
        case kJsonNodeBMFontLabel:
            node = readBMFontOptions(options, node);
            break;
        case kJsonNodeSkeleton:
            node = readSkeletonOptions(options, name.c_str());
            break;
        default:
            break;
    }
    if (!node) return nullptr;

    // Runs after the kind's own reader, when the node is sure to exist.
    readGeneralOptions(options, node, optionsKind);
    if (node != this) {
        addSubNode(name.c_str(), node);
        node->setName(name);
    }
    return node;
}

// A null path leaves the sprite as it is. A picture that cannot be shown is only logged, and the
// sprite stays in the tree. With sheets loaded there is no second try as a single file.
void KQLayerJson1x::showImage(KQSprite* sprite, const char* path) const {
    if (!path) return;
    const bool shown =
        _sheetsLoaded ? sprite->initWithSpriteFrameName(path) : sprite->initWithFile(path, true);
    if (!shown) logLine("scene file image not found", path);
}

engine::Node* KQLayerJson1x::readSpriteOptions(const Json& options, engine::Node* node, int kind) {
    auto* sprite = dynamic_cast<KQSprite*>(node);
    if (!sprite) return nullptr;
    if (kind == kJsonNodeSprite) {
        showImage(sprite, getJsonOptionsPath(options, "fileNameData"));
    } else {
        if (const char* normal = getJsonOptionsPath(options, "normalData")) {
            sprite->setNormalFileName(normal);
            showImage(sprite, normal);
        }
        // Only a button with a pressed picture gives up the click move effect.
        if (const char* pressed = getJsonOptionsPath(options, "pressedData")) {
            sprite->setSelectedFileName(pressed);
            sprite->noClickMoveEffect();
        }
        if (const char* disabled = getJsonOptionsPath(options, "disabledData"))
            sprite->setDisabledFileName(disabled);
        const char* text = options.getString("text");
        const char* font = options.getString("fontName");
        auto* button = dynamic_cast<KQButton*>(node);
        // A title needs both a text and a font name; with either missing the button stays without
        // one.
        if (button && text && font) {
            const float size = options.getFloat("fontSize", 20);
            const engine::Color3B color = colorOf(options, "textColorR", "textColorG", "textColorB");
            button->setTitle(text, font, size, color);
            // As with labels, a font that is no readable file gives the system font.
            if (!button->getTitleControl()) button->setTitleSystemFont(text, font, size, color);
        }
    }
    sprite->setColor(colorOf(options, "colorR", "colorG", "colorB"));
    sprite->setOpacity(byteOf(options.getInt("opacity", 255)));
    sprite->setFlippedX(options.getBool("flipX", false));
    sprite->setFlippedY(options.getBool("flipY", false));
    // Applied after the picture is set. By default ignoreSize is true and the size the sprite
    // already has stays.
    if (!options.getBool("ignoreSize", true)) sprite->setContentSize(sizeOf(options));
    return sprite;
}

engine::Node* KQLayerJson1x::readLayerOptions(const Json& options, engine::Node* node) {
    auto* layer = dynamic_cast<KQLayer*>(node);
    if (!layer) return nullptr;
    const engine::Size size = sizeOf(options);
    layer->setContentSize(size);
    // The clip rectangle covers the panel's size from its lower left corner. The layer itself gets
    // one too when the root widget is a clipping panel.
    if (options.getBool("clipAble", false))
        layer->setClipArea(engine::Rect(0, 0, size.width, size.height), false);
    return layer;
}

engine::Node* KQLayerJson1x::readScrollOptions(const Json& options, const char* name, int kind) {
    // Only 1 means vertical; any other value, or none, gives a horizontal layer. The direction has
    // to be known when the node is made, which is why it is made here.
    const bool horizontal = options.getInt("direction", 2) != 1;
    auto* scroll =
        dynamic_cast<KQScrollLayer*>(createJsonNodeByType(name, kind, nullptr, nullptr, horizontal));
    if (!scroll) return nullptr;
    scroll->setContentSize(sizeOf(options));
    // An empty clip rectangle: initWithSubNodes clips to the scroll rectangle.
    if (options.getBool("editorClipAble", false)) scroll->setClipArea(engine::Rect(), false);
    scroll->setPageMode(kind == kJsonNodePageView);
    return scroll;
}

engine::Node* KQLayerJson1x::readLabelOptions(const Json& options, engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    if (!label) return nullptr;
    // A copy that is changed below and handed back at the end; without a "fontName" it keeps the
    // font path the label already had.
    engine::TTFConfig config = label->getTTFConfig();
    const float areaWidth = options.getFloat("areaWidth", 0);
    const float areaHeight = options.getFloat("areaHeight", 0);
    // Both sides must be set: an area of 200 x 0 leaves the label's dimensions unchanged.
    if (areaWidth != 0 && areaHeight != 0) label->setDimensions(areaWidth, areaHeight);
    const engine::Color3B color = colorOf(options, "colorR", "colorG", "colorB");
    // The text colour stays fully opaque, so transparency comes from setOpacity alone.
    label->setTextColor(engine::Color4B(color.r, color.g, color.b, 255));
    label->setOpacity(byteOf(options.getInt("opacity", 255)));
    config.fontSize = options.getFloat("fontSize", 20);
    if (const char* font = options.getString("fontName")) config.fontFilePath = font;
    label->setAlignment(horizontalAlignmentOf(options.getInt("hAlignment", 1)),
                        verticalAlignmentOf(options.getInt("vAlignment", 1)));
    if (const char* text = options.getString("text")) label->setString(text);
    // A font name that is no readable font file (often a family name) keeps the system font, at the
    // file's size.
    if (!label->setTTFConfig(config)) label->setSystemFontSize(config.fontSize);
    return label;
}

engine::Node* KQLayerJson1x::readBMFontOptions(const Json& options, engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    if (!label) return nullptr;
    label->setColor(colorOf(options, "colorR", "colorG", "colorB"));
    label->setOpacity(byteOf(options.getInt("opacity", 255)));
    if (const char* font = getJsonOptionsPath(options, "fileNameData")) label->setBMFontFilePath(font);
    if (const char* text = options.getString("text")) label->setString(text);
    if (!options.getBool("ignoreSize", true)) label->setContentSize(sizeOf(options));
    return label;
}

engine::Node* KQLayerJson1x::readSkeletonOptions(const Json& options, const char* name) {
    // The property is a string that itself holds JSON text, so it is parsed as a document of its
    // own. That document stays in scope until the function returns, past the last use of the names
    // read from it. A missing or unparsable property ends in the same refusal as missing file
    // names.
    const char* property = options.getString("customProperty");
    const std::unique_ptr<JsonDocument> document =
        property ? JsonDocument::parse(property, std::strlen(property), getJsonFileName().c_str()) : nullptr;
    const Json properties = document ? document->root() : Json();
    const char* skeletonFile = properties.getString("JsonFile");
    const char* atlasFile = properties.getString("AtlasFile");
    if (!skeletonFile || !atlasFile) {
        logLine("scene file skeleton without JsonFile and AtlasFile left out", name);
        return nullptr;
    }
    auto* skeleton = dynamic_cast<KQSkeletonAnimation*>(
        createJsonNodeByType(name, kJsonNodeSkeleton, skeletonFile, atlasFile, false));
    if (!skeleton) {
        logLine("scene file skeleton not made", skeletonFile);
        return nullptr;
    }
    if (const char* skin = properties.getString("Skin")) skeleton->setSkin(skin);
    if (const char* animation = properties.getString("Animation"))
        skeleton->playAnimation(animation, properties.getBool("AniLoop", false), 0);
    return skeleton;
}

// Applies to the layer as well as to its widgets. The z order set here is what readJsonNode later
// passes to addChild, and x and y are still relative to the parent's anchor point until it shifts
// them.
void KQLayerJson1x::readGeneralOptions(const Json& options, engine::Node* node, int kind) {
    node->setLocalZOrder(options.getInt("ZOrder", 0));
    node->setPosition(options.getFloat("x", 0), options.getFloat("y", 0));
    node->setScaleX(options.getFloat("scaleX", 1));
    node->setScaleY(options.getFloat("scaleY", 1));
    node->setAnchorPoint(
        engine::Vec2(options.getFloat("anchorPointX", 0.5f), options.getFloat("anchorPointY", 0.5f)));
    node->setRotation(options.getFloat("rotation", 0));
    node->setTag(options.getInt("tag", 0));
    node->setVisible(options.getBool("visible", true));
    // For a skeleton the file's size sets the touchable area, not the content size.
    if (kind == kJsonNodeSkeleton && !options.getBool("ignoreSize", true))
        if (auto* skeleton = dynamic_cast<KQSkeletonAnimation*>(node))
            skeleton->setTouchAbleSize(sizeOf(options));
    // Comes last so that the saved state includes everything set above.
    if (KQBase* base = KQBase::convertToKQBase(node)) base->saveCurrentProperties();
}
