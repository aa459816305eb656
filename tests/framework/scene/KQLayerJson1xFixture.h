#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Ref.h"
#include "framework/scene/KQLayerJson1x.h"
#include "framework/scene/KQSkeletonDataCache.h"
#include "tests/framework/scene/KQLayerJsonFixture.h"

namespace kqtest {

/// A 1.x widget: "classname" (repeated in the options, as the editor writes it), "name", further
/// option members (JSON text without braces) and child widgets.
inline std::string widget1x(const std::string& classname, const std::string& name,
                            const std::string& options = "", const std::string& children = "") {
    return R"({"classname": ")" + classname + R"(", "options": {"classname": ")" + classname +
           R"(", "name": ")" + name + "\"" + (options.empty() ? "" : ", " + options) + R"(}, "children": [)" +
           children + "]}";
}

/// A 1.x scene file: a root panel "root" of the given options over the children, the animation list
/// and further root members.
inline std::string scene1x(const std::string& children, const std::string& actions = "",
                           const std::string& rootOptions = R"("width": 200, "height": 100)",
                           const std::string& rootMembers = "") {
    return "{" + rootMembers + (rootMembers.empty() ? "" : ", ") + R"("widgetTree": )" +
           widget1x("Panel", "root", rootOptions, children) + R"(, "animation": {"actionlist": [)" + actions +
           "]}}";
}

/// A 1.x animation: name, loop flag, seconds per frame and node entries.
inline std::string animation1x(const std::string& name, bool loop, float unitTime,
                               const std::string& entries) {
    return R"({"name": ")" + name + R"(", "loop": )" + (loop ? "true" : "false") + R"(, "unittime": )" +
           std::to_string(unitTime) + R"(, "actionnodelist": [)" + entries + "]}";
}

/// A node entry of an animation: the node's name, its action tag and keyframes (JSON objects).
inline std::string nodeEntry1x(const std::string& name, int actionTag, const std::string& keyframes) {
    return R"({"name": ")" + name + R"(", "ActionTag": )" + std::to_string(actionTag) +
           R"(, "actionframelist": [)" + keyframes + "]}";
}

/// A keyframe at frame: the position and further members (JSON text without braces).
inline std::string keyframe1x(int frame, float x, float y, const std::string& members = "") {
    return R"({"frameid": )" + std::to_string(frame) + R"(, "positionx": )" + std::to_string(x) +
           R"(, "positiony": )" + std::to_string(y) + (members.empty() ? "" : ", " + members) + "}";
}

/// A scene-file test on Base for 1.x files, with an empty skeleton data cache before and after.
template <typename Base>
class SceneFile1xTestOn : public SceneFileTestOn<Base> {
protected:
    void SetUp() override {
        SceneFileTestOn<Base>::SetUp();
        KQSkeletonDataCache::getInstance()->removeAllSkeletonData();
    }
    void TearDown() override {
        KQSkeletonDataCache::getInstance()->removeAllSkeletonData();
        SceneFileTestOn<Base>::TearDown();
    }

    /// Reads text through KQLayerJson::create, failing the test unless the 1.x reader made a layer.
    engine::RefPtr<KQLayerJson1x> load1x(const std::string& text) {
        engine::RefPtr<KQLayerJson> layer = this->load(text);
        auto* reader = dynamic_cast<KQLayerJson1x*>(layer.get());
        EXPECT_TRUE(reader) << text;
        return reader;
    }
};

using SceneFile1xTest = SceneFile1xTestOn<enginetest::EngineTest>;

}  // namespace kqtest
