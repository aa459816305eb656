#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "framework/scene/Json.h"
#include "framework/scene/KQActionTimeline.h"
#include "framework/scene/KQLayerJson.h"
#include "tests/support/EngineTest.h"

namespace kqtest {

/// The layer's shared part alone, with an optional master timeline: a stand-in for a nested
/// scene-file layer where a test builds the tree by hand.
class TableLayer : public KQLayerJson {
public:
    static TableLayer* create() { return engine::createAutoreleased<TableLayer>(); }

    KQActionTimeline* playAllAnimation(bool, bool, engine::Node*, const AnimationStartedCallback&) override {
        return nullptr;
    }
    KQActionTimeline* playAnimation(const char*, bool, bool, engine::Node*,
                                    const AnimationStartedCallback&) override {
        return nullptr;
    }
    void stopAllAnimation() override {}
    float getAnimationDuration(const char*) override { return 0; }
    KQActionTimeline* getActionTimeline() const override { return master.get(); }

    engine::RefPtr<KQActionTimeline> master;
};

/// Parses text, failing the test when it is not valid JSON.
inline std::unique_ptr<JsonDocument> parseJson(const std::string& text) {
    auto document = JsonDocument::parse(text.data(), text.size(), "fixture");
    EXPECT_TRUE(document) << text;
    return document;
}

/// A 2.x scene file: the root object (a "LayerObjectData" of the given members and children) and,
/// when given, the content's "Animation" and "AnimationList" members.
inline std::string scene2x(const std::string& children, const std::string& animation = "",
                           const std::string& rootMembers = "") {
    std::string content = R"("ObjectData": {"ctype": "LayerObjectData", "Name": "root", )" + rootMembers +
                          (rootMembers.empty() ? "" : ", ") + R"("Children": [)" + children + "]}";
    if (!animation.empty()) content += ", " + animation;
    return R"({"Content": {"Content": {)" + content + "}}}";
}

/// The content's timeline members: a duration in frames, node timelines and named ranges.
inline std::string animation2x(int duration, const std::string& timelines, const std::string& ranges = "",
                               float speed = 1) {
    return R"("Animation": {"Duration": )" + std::to_string(duration) + R"(, "Speed": )" +
           std::to_string(speed) + R"(, "Timelines": [)" + timelines + R"(]}, "AnimationList": [)" + ranges +
           "]";
}

/// A node timeline of one property with keyframes (JSON objects).
inline std::string timeline2x(int actionTag, const std::string& property, const std::string& frames) {
    return R"({"ActionTag": )" + std::to_string(actionTag) + R"(, "Property": ")" + property +
           R"(", "Frames": [)" + frames + "]}";
}

/// A position keyframe at frame index (x, y), tweened linearly.
inline std::string positionFrame(int frameIndex, float x, float y) {
    return R"({"FrameIndex": )" + std::to_string(frameIndex) + R"(, "X": )" + std::to_string(x) +
           R"(, "Y": )" + std::to_string(y) + "}";
}

/// A named range.
inline std::string range2x(const std::string& name, int start, int end) {
    return R"({"Name": ")" + name + R"(", "StartIndex": )" + std::to_string(start) + R"(, "EndIndex": )" +
           std::to_string(end) + "}";
}

/// An engine test whose writable folder is on the search paths, for scene files written by a test.
class SceneFileTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::instance().addSearchPath(writablePath());
    }

    /// Writes text to name in the writable folder; returns name.
    std::string writeFile(const std::string& name, const std::string& text) {
        const std::string path = writablePath() + name;
        const size_t slash = path.rfind('/');
        engine::FileUtils::instance().createDirectory(path.substr(0, slash));
        EXPECT_TRUE(engine::FileUtils::instance().writeStringToFile(text, path));
        return name;
    }
};

}  // namespace kqtest
