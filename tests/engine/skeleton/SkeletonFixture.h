#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/AtlasAttachmentLoader.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

namespace skeletontest {

/// A 128 x 64 page without a texture: a plain 16 x 16 box, a trimmed picture and one stored turned.
inline constexpr const char* kFixtureAtlas = R"(
fixture.png
size: 128, 64
format: RGBA8888
filter: Linear,Linear
repeat: none
box
  rotate: false
  xy: 0, 0
  size: 16, 16
  orig: 16, 16
  offset: 0, 0
  index: -1
trimmed
  rotate: false
  xy: 16, 0
  size: 10, 12
  orig: 16, 16
  offset: 2, 3
  index: -1
turned
  rotate: true
  xy: 32, 0
  size: 8, 16
  orig: 8, 16
  offset: 0, 0
  index: -1
)";

/// One arm bone with one slot; "walk" (1 s, keeps the arm at 0 degrees, "hit" at 0.5 s) and "jump"
/// (0.5 s, holds it at 90 degrees, "hit" with the string "up" at 0.25 s).
inline constexpr const char* kTwoAnimations = R"({
  "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "x": 10 } ],
  "slots": [ { "name": "arm", "bone": "arm", "attachment": "box" } ],
  "skins": { "default": { "arm": { "box": { "width": 16, "height": 16 } } } },
  "events": { "hit": { "int": 3, "float": 1.5, "string": "pow" } },
  "animations": {
    "walk": {
      "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 0 } ] } },
      "events": [ { "time": 0.5, "name": "hit" } ]
    },
    "jump": {
      "bones": { "arm": { "rotate": [ { "time": 0, "angle": 90 }, { "time": 0.5, "angle": 90 } ] } },
      "events": [ { "time": 0.25, "name": "hit", "string": "up" } ]
    }
  }
})";

inline engine::RefPtr<engine::skeleton::Atlas> fixtureAtlas() {
    return engine::skeleton::Atlas::createFromText(kFixtureAtlas, "");
}

/// Skeleton data read from json over the fixture atlas; null (with a test failure) when it does not load.
inline engine::RefPtr<engine::skeleton::SkeletonData> loadFixture(const std::string& json) {
    engine::RefPtr<engine::skeleton::Atlas> atlas = fixtureAtlas();
    EXPECT_TRUE(atlas);
    if (!atlas) return nullptr;
    engine::skeleton::AtlasAttachmentLoader loader(atlas);
    engine::skeleton::SkeletonJson reader(loader);
    engine::RefPtr<engine::skeleton::SkeletonData> data = reader.readSkeletonData(json);
    EXPECT_TRUE(data) << reader.getError();
    return data;
}

}  // namespace skeletontest
