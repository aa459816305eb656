/*
 * Walks a parsed scene tree without building any nodes and collects into one info object the
 * pictures, skeletons and nested scene files it refers to. The root step first descends the node
 * tree recursively, then scans the animation timelines for pictures swapped in by keyframes.
 * Pictures pass an existence check before they are recorded, while nested scene files are only
 * noted by path and not opened here. The sole state outside the arguments is a per-thread depth
 * counter that bounds the recursion.
 */
#include <cstring>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson2x.h"
#include "framework/scene/KQLayerJsonPreload.h"

namespace {

// As deep as the reader builds nodes: deeper ones are not shown, and a worker's stack stays bounded.
constexpr int kMaxNodeDepth = 128;
// Being thread-local, it lets several workers parse at once without counting each other's levels.
thread_local int t_depth = 0;

/// The path of a file member; empty when there is none.
std::string filePath(const Json& object, const char* key) {
    const char* path = KQLayerJson2x::parseJsonFilePath(object[key]);
    return path ? path : "";
}

// The empty path is ruled out first, so a missing file member never reaches the file system.
bool exists(const std::string& path) {
    return !path.empty() && engine::FileUtils::instance().isFileExist(path);
}

}  // namespace

void KQLayerJson2x::parseJsonPreloadRoot(PreloadJsonResourceInfo* info, const Json& root) {
    const Json content = root["Content"]["Content"];
    parseJsonPreloadNode(content["ObjectData"], info, false);
    parseJsonPreloadNodeAnimations(content["Animation"]["Timelines"], info);
}

void KQLayerJson2x::parseJsonPreloadNode(const Json& object, PreloadJsonResourceInfo* info, bool skipImages) {
    if (!object.isObject()) return;
    // The root is tested at depth 0, so nodes at depth 128 are still read and those at 129 are
    // dropped with their subtrees.
    if (t_depth > kMaxNodeDepth) {
        engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s",
                         "preload: scene file nests nodes too deep");
        return;
    }
    const JsonNodeType kind = getJsonNodeType(object);
    // Returning here skips the children as well, not just the node's own picture or skeleton.
    if ((kind == kJsonNodeSprite || kind == kJsonNodeSkeleton) &&
        (object.getBool("EditorOnly", false) || object.getBool("LayoutOnly", false)))
        return;
    switch (kind) {
        case kJsonNodeLayer:
        case kJsonNodeSprite:
        case kJsonNodeImageView:
            parseJsonPreloadNodeFilePath(object, "FileData", info, skipImages);
            break;
        case kJsonNodeButton:
            for (const char* key : {"NormalFileData", "PressedFileData", "DisabledFileData"})
                parseJsonPreloadNodeFilePath(object, key, info, skipImages);
            break;
        case kJsonNodeSkeleton: {
            const std::string skeleton = filePath(object, "JsonFile");
            if (skeleton.empty()) break;
            // The atlas is found by name alone: "hero.json" leads to "hero.atlas". The skeleton is
            // recorded only if that atlas parses.
            const std::string atlas = KQUtils::replace(skeleton.c_str(), ".json", ".atlas");
            if (KQLayerJsonPreload::parseAtlasFile(atlas.c_str(), info))
                info->skeletons.emplace(skeleton, atlas);
            break;
        }
        case kJsonNodeBMFontLabel: {
            const std::string font = filePath(object, "LabelBMFontFile_CNB");
            if (font.empty()) break;
            // The picture is expected beside the font under the same name, so "digits.fnt" gives
            // "digits.png"; the font file itself is not read.
            const std::string picture = KQUtils::replace(font.c_str(), ".fnt", ".png");
            if (exists(picture)) info->images.insert(picture);
            break;
        }
        case kJsonNodeLayerJson: {
            const std::string nested = filePath(object, "FileData");
            if (!nested.empty()) info->nestedFiles.insert(nested);
            break;
        }
        default:
            break;
    }
    // The early returns all lie above this line, so each increment meets its decrement and the
    // counter is back at 0 after the root call.
    ++t_depth;
    const Json children = object["Children"];
    for (int i = 0; i < children.size(); ++i) parseJsonPreloadNode(children.itemAt(i), info, skipImages);
    --t_depth;
}

void KQLayerJson2x::parseJsonPreloadNodeFilePath(const Json& object, const char* key,
                                                 PreloadJsonResourceInfo* info, bool skipImages) {
    if (skipImages) return;
    const std::string path = filePath(object, key);
    if (exists(path)) info->images.insert(path);
}

void KQLayerJson2x::parseJsonPreloadNodeAnimations(const Json& timelines, PreloadJsonResourceInfo* info) {
    for (int i = 0; i < timelines.size(); ++i) {
        const Json timeline = timelines.itemAt(i);
        const char* property = timeline.getString("Property");
        // Timelines of other properties carry no pictures to load; strcmp must not see a null,
        // hence the test before it.
        if (!property || std::strcmp(property, "FileData") != 0) continue;
        const Json frames = timeline["Frames"];
        for (int j = 0; j < frames.size(); ++j) {
            const std::string path = filePath(frames.itemAt(j), "TextureFile");
            if (exists(path)) info->images.insert(path);
        }
    }
}
