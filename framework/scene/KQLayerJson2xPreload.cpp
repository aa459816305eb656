#include "framework/scene/KQLayerJson2xPreload.h"

#include <cstring>
#include <string>

#include "engine/platform/FileUtils.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQLayerJsonPreload.h"

namespace {

JsonNodeType nodeType(const Json& node) {
    static const struct {
        const char* ctype;
        JsonNodeType type;
    } kTypes[] = {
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
    const char* ctype = node.getString("ctype");
    if (!ctype) return kJsonNodeUnknown;
    for (const auto& entry : kTypes)
        if (std::strcmp(ctype, entry.ctype) == 0) return entry.type;
    return kJsonNodeUnknown;
}

/// The "Path" of a file member; empty when there is none.
std::string filePath(const Json& node, const char* key) {
    return node[key].getText("Path");
}

bool exists(const std::string& path) {
    return !path.empty() && engine::FileUtils::instance().isFileExist(path);
}

}  // namespace

void KQLayerJson2xPreload::parseJsonPreloadRoot(PreloadJsonResourceInfo* info, const Json& root) {
    const Json content = root["Content"]["Content"];
    parseJsonPreloadNode(content["ObjectData"], info, false);
    parseJsonPreloadNodeAnimations(content["Animation"]["Timelines"], info);
}

void KQLayerJson2xPreload::parseJsonPreloadNode(const Json& node, PreloadJsonResourceInfo* info,
                                                bool skipImages) {
    if (!node.isObject()) return;
    const JsonNodeType type = nodeType(node);
    if ((type == kJsonNodeSprite || type == kJsonNodeSkeleton) &&
        (node.getBool("EditorOnly", false) || node.getBool("LayoutOnly", false)))
        return;
    switch (type) {
        case kJsonNodeLayer:
        case kJsonNodeSprite:
        case kJsonNodeImageView:
            parseJsonPreloadNodeFilePath(node, "FileData", info, skipImages);
            break;
        case kJsonNodeButton:
            for (const char* key : {"NormalFileData", "PressedFileData", "DisabledFileData"})
                parseJsonPreloadNodeFilePath(node, key, info, skipImages);
            break;
        case kJsonNodeSkeleton: {
            const std::string skeleton = filePath(node, "JsonFile");
            if (skeleton.empty()) break;
            const std::string atlas = KQUtils::replace(skeleton.c_str(), ".json", ".atlas");
            if (KQLayerJsonPreload::parseAtlasFile(atlas.c_str(), info))
                info->skeletons.emplace(skeleton, atlas);
            break;
        }
        case kJsonNodeBMFontLabel: {
            const std::string font = filePath(node, "LabelBMFontFile_CNB");
            if (font.empty()) break;
            const std::string picture = KQUtils::replace(font.c_str(), ".fnt", ".png");
            if (exists(picture)) info->images.insert(picture);
            break;
        }
        case kJsonNodeLayerJson: {
            const std::string nested = filePath(node, "FileData");
            if (!nested.empty()) info->nestedFiles.insert(nested);
            break;
        }
        default:
            break;
    }
    const Json children = node["Children"];
    for (int i = 0; i < children.size(); ++i) parseJsonPreloadNode(children.itemAt(i), info, skipImages);
}

void KQLayerJson2xPreload::parseJsonPreloadNodeFilePath(const Json& node, const char* key,
                                                        PreloadJsonResourceInfo* info, bool skipImages) {
    if (skipImages) return;
    const std::string path = filePath(node, key);
    if (exists(path)) info->images.insert(path);
}

void KQLayerJson2xPreload::parseJsonPreloadNodeAnimations(const Json& timelines,
                                                          PreloadJsonResourceInfo* info) {
    for (int i = 0; i < timelines.size(); ++i) {
        const Json timeline = timelines.itemAt(i);
        const char* property = timeline.getString("Property");
        if (!property || std::strcmp(property, "FileData") != 0) continue;
        const Json frames = timeline["Frames"];
        for (int j = 0; j < frames.size(); ++j) {
            const std::string path = filePath(frames.itemAt(j), "TextureFile");
            if (exists(path)) info->images.insert(path);
        }
    }
}
