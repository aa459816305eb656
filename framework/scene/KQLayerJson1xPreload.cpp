#include "framework/scene/KQLayerJson1xPreload.h"

#include <cstring>
#include <memory>
#include <string>

#include "engine/platform/FileUtils.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQLayerJsonPreload.h"

namespace {

JsonNodeType widgetType(const Json& widget) {
    static const struct {
        const char* classname;
        JsonNodeType type;
    } kTypes[] = {
        {"ImageView", kJsonNodeSprite},      {"Panel", kJsonNodeLayer},
        {"Button", kJsonNodeButton},         {"Label", kJsonNodeLabel},
        {"ZDSpineView", kJsonNodeSkeleton},  {"LabelBMFont", kJsonNodeBMFontLabel},
        {"ScrollView", kJsonNodeScrollView}, {"ListView", kJsonNodeListView},
        {"PageView", kJsonNodePageView},
    };
    const char* classname = widget.getString("classname");
    if (!classname) return kJsonNodeUnknown;
    for (const auto& entry : kTypes)
        if (std::strcmp(classname, entry.classname) == 0) return entry.type;
    return kJsonNodeUnknown;
}

/// The "path" of a file member of the options; empty when there is none.
std::string optionsPath(const Json& options, const char* key) {
    return options[key].getText("path");
}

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
    if (skeleton && atlas && KQLayerJsonPreload::parseAtlasFile(atlas, info))
        info->skeletons.emplace(skeleton, atlas);
}

}  // namespace

void KQLayerJson1xPreload::parseJsonPreloadRoot(PreloadJsonResourceInfo* info, const Json& root) {
    const Json sheets = root["textures"];
    const Json pictures = root["texturesPng"];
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

void KQLayerJson1xPreload::parseJsonPreloadNode(const Json& widget, PreloadJsonResourceInfo* info,
                                                bool skipImages) {
    if (!widget.isObject()) return;
    const Json options = widget["options"];
    const JsonNodeType type = widgetType(widget);
    if (!skipImages) {
        if (type == kJsonNodeSprite) addWhenExists(optionsPath(options, "fileNameData"), info);
        if (type == kJsonNodeBMFontLabel) {
            const std::string font = optionsPath(options, "fileNameData");
            if (!font.empty()) addWhenExists(KQUtils::replace(font.c_str(), ".fnt", ".png"), info);
        }
        if (type == kJsonNodeButton)
            for (const char* key : {"normalData", "pressedData", "disabledData"})
                addWhenExists(optionsPath(options, key), info);
    }
    if (type == kJsonNodeSkeleton) addSkeleton(options, info);
    const Json children = widget["children"];
    for (int i = 0; i < children.size(); ++i) parseJsonPreloadNode(children.itemAt(i), info, skipImages);
}
