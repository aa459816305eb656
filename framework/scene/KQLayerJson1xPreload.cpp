/*
 * Walks a parsed 1.x widget tree and records the pictures and skeletons it needs, without building
 * any nodes. The root step decides whether the sprite sheets are in use, lists their pictures if
 * so, and passes that choice down as skipImages. The node step then adds each widget's own
 * resources and recurses into its children. The nesting depth is counted per thread, so parallel
 * walks do not disturb each other's count as long as each has its own info.
 */
#include <cstring>
#include <memory>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson1x.h"
#include "framework/scene/KQLayerJsonPreload.h"

namespace {

// Bounds a worker's stack; no real layout nests widgets this deep.
constexpr int kMaxWidgetDepth = 128;
// Raised and lowered in pairs around the child loop, so it is back at 0 after a finished walk.
thread_local int t_depth = 0;

/// The "path" of a file member of the options; empty when there is none.
std::string optionsPath(const Json& options, const char* key) {
    const char* path = KQLayerJson1x::getJsonOptionsPath(options, key);
    return path ? path : "";
}

// An empty path means the widget names no such picture; a missing file is left out without a log
// line.
void addWhenExists(const std::string& path, PreloadJsonResourceInfo* info) {
    if (!path.empty() && engine::FileUtils::instance().isFileExist(path)) info->images.insert(path);
}

/// The skeleton pair named by a skeleton widget's "customProperty", a JSON text.
void addSkeleton(const Json& options, PreloadJsonResourceInfo* info) {
    const char* text = options.getString("customProperty");
    if (!text) return;
    std::unique_ptr<JsonDocument> property = JsonDocument::parse(text, std::strlen(text), "customProperty");
    if (!property) return;
    const char* skeleton = property->root().getString("JsonFile");
    const char* atlas = property->root().getString("AtlasFile");
    // The atlas is parsed only when both names are present, and the pair is recorded only when
    // that succeeds.
    if (skeleton && atlas && KQLayerJsonPreload::parseAtlasFile(atlas, info))
        info->skeletons.emplace(skeleton, atlas);
}

}  // namespace

void KQLayerJson1x::parseJsonPreloadRoot(PreloadJsonResourceInfo* info, const Json& root) {
    const Json sheets = root["textures"];
    const Json pictures = root["texturesPng"];
    // The two lists run in parallel. With 3 sheets but 2 pictures the sheets count as unused, and
    // the widgets' own pictures are listed instead.
    const bool sheetsUsed = sheets.size() > 0 && pictures.size() == sheets.size();
    if (sheetsUsed) {
        const std::string folder = KQUtils::getFilePath(info->request ? info->request->file.c_str() : "");
        for (int i = 0; i < pictures.size(); ++i) {
            const char* picture = pictures.itemAt(i).asString();
            if (picture) addWhenExists(folder + picture, info);
        }
    }
    parseJsonPreloadNode(root["widgetTree"], info, sheetsUsed);
}

void KQLayerJson1x::parseJsonPreloadNode(const Json& widget, PreloadJsonResourceInfo* info, bool skipImages) {
    if (!widget.isObject()) return;
    if (t_depth > kMaxWidgetDepth) {
        engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s",
                         "preload: scene file nests widgets too deep");
        return;
    }
    const Json options = widget["options"];
    const JsonNodeType kind = getJsonNodeType(widget);
    if (!skipImages) {
        if (kind == kJsonNodeSprite) addWhenExists(optionsPath(options, "fileNameData"), info);
        if (kind == kJsonNodeBMFontLabel) {
            const std::string font = optionsPath(options, "fileNameData");
            // The font file names no picture here; it is taken to lie beside it, so "num.fnt"
            // leads to "num.png".
            if (!font.empty()) addWhenExists(KQUtils::replace(font.c_str(), ".fnt", ".png"), info);
        }
        if (kind == kJsonNodeButton)
            for (const char* key : {"normalData", "pressedData", "disabledData"})
                addWhenExists(optionsPath(options, key), info);
    }
    // Skeletons are collected even with skipImages, because the sheets only stand in for widget
    // pictures.
    if (kind == kJsonNodeSkeleton) addSkeleton(options, info);
    ++t_depth;
    const Json children = widget["children"];
    for (int i = 0; i < children.size(); ++i) parseJsonPreloadNode(children.itemAt(i), info, skipImages);
    --t_depth;
}
