#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "framework/scene/Json.h"
#include "framework/scene/KQActionTimeline.h"
#include "framework/scene/KQLayerJson.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FramePixels.h"
#include "tests/support/SceneRenderTest.h"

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

/// A stable, readable test-case name from a text (null reads "null", empty "empty"): letters,
/// digits, "-" and "." kept, everything else "_", at most 60 characters. Parameter structs print
/// through it so that the listed test names do not carry pointer bytes.
inline std::string caseName(const char* text) {
    if (!text) return "null";
    std::string name;
    for (const char* c = text; *c && name.size() < 60; ++c) {
        const bool kept = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') ||
                          *c == '-' || *c == '.';
        name += kept ? *c : '_';
    }
    return name.empty() ? "empty" : name;
}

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

/// A 2.x node object: "ctype", "Name", further members (JSON text without braces) and children.
inline std::string node2x(const std::string& ctype, const std::string& name, const std::string& members = "",
                          const std::string& children = "") {
    return R"({"ctype": ")" + ctype + R"(", "Name": ")" + name + "\"" +
           (members.empty() ? "" : ", " + members) + R"(, "Children": [)" + children + "]}";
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

/// A test on Base (an engine test fixture) whose writable folder is on the search paths, for scene
/// files and pictures written by the test.
template <typename Base>
class SceneFileTestOn : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure()) return;
        engine::FileUtils::instance().addSearchPath(this->writablePath());
    }

    /// Writes text as a scene file and reads it with KQLayerJson::create.
    engine::RefPtr<KQLayerJson> load(const std::string& text, const std::string& name = "scene.json") {
        return KQLayerJson::create(writeFile(name, text).c_str());
    }

    /// Writes text to name in the writable folder; returns name.
    std::string writeFile(const std::string& name, const std::string& text) {
        const std::string path = this->writablePath() + name;
        const size_t slash = path.rfind('/');
        engine::FileUtils::instance().createDirectory(path.substr(0, slash));
        EXPECT_TRUE(engine::FileUtils::instance().writeStringToFile(text, path));
        return name;
    }

    /// A 4 x 4 picture of one colour in the writable folder; returns name.
    std::string picture(const std::string& name, engine::Color4B color = engine::Color4B(255, 0, 0, 255)) {
        EXPECT_TRUE(enginetest::writeTestPng(this->writablePath() + name, 4, 4,
                                             std::vector<engine::Color4B>(16, color)));
        return name;
    }
};

/// Without drawing: pictures get no textures.
using SceneFileTest = SceneFileTestOn<enginetest::EngineTest>;
/// With a 64 x 64 headless GL frame (the design size) that the director draws.
using SceneFileDrawTest = SceneFileTestOn<enginetest::SceneRenderTest>;

}  // namespace kqtest
