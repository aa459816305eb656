#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/image/Image.h"
#include "engine/render/Texture2D.h"
#include "framework/scene/KQSkeletonDataCache.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SceneRenderTest.h"

namespace kqtest {

// The doll: a small skeleton of this project's own, written into a test's folder.
//
// Bones: "root"; "hip" (root, y 20); "arm" (hip, x 10, rotation 90); "hand" (arm, x 10). At setup the
// hip stands at (0, 20), the arm at (10, 20) and the hand at (10, 30).
// Slots in draw order, all at the hip unless told:
//   "skirt": mesh over (-4..4, 12..20);
//   "body": 8 x 8 region "body" centred on the hip, (-4..4, 16..24);
//   "hat": in skin "a" the region "hat_a", in skin "b" "hat_b", 8 x 8 at (0, 8): (-4..4, 24..32);
//   "arm" (bone arm): 4 x 8 region "arm" at x 4 of the arm, showing the turned region "turned":
//     (6..14, 22..26); the picture's top lies towards x 6, its left towards y 22;
//   "hand" (bone hand): no setup attachment; the default skin has "glove" (x 2, rotation 90, 4 x 4).
// Page "doll.png", 32 x 16: body red at (0, 0), hat_a green at (8, 0), hat_b blue at (16, 0), turned
// magenta at (24, 0) (stored 8 x 4), skirt yellow at (0, 8); 8 x 8 each unless told.
// Event "step" (int 1, float 0.5, string "left").
// Animations: "walk" (1 s) moves the hip from x 0 to x 10 and steps at 0.25 ("left") and 0.75
// ("right"); "jump" (0.5 s) moves the hip from y 0 to y 10 above its setup place; "wave" (0.5 s)
// turns the arm from 0 to 90 degrees more; "hide" (0.5 s) empties the hat at 0 and fades the body's
// alpha from 1 to 0.
extern const char* const kDollJson;
extern const char* const kDollAtlas;

struct DollFiles {
    std::string base;  ///< folder + name, without extension
    std::string json;
    std::string atlas;
    std::string png;
};

/// Writes name.json, name.atlas and doll.png into folder (ending in "/").
DollFiles writeDoll(const std::string& folder, const std::string& name = "doll");

/// width x height RGBA pixels of one colour.
engine::RefPtr<engine::Image> solidImage(int width, int height, engine::Color4B color);
/// A width x height image in four quarters: top-left, top-right, bottom-left, bottom-right.
engine::RefPtr<engine::Image> quarteredImage(int width, int height,
                                             const std::vector<engine::Color4B>& quarters);
/// A texture of the image (a GL context must be current).
engine::RefPtr<engine::Texture2D> textureOf(const engine::Image& image);

/// How many captured log lines under the tag "KQUtils" read exactly text.
int countKQLogLines(const std::string& text);

/// A test with the doll written into its writable folder and an empty skeleton data cache before
/// and after it. Base is an engine test fixture.
template <typename Base>
class SkeletonTestOn : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure()) return;
        KQSkeletonDataCache::getInstance()->removeAllSkeletonData();
        doll = writeDoll(this->writablePath());
    }
    void TearDown() override {
        KQSkeletonDataCache::getInstance()->removeAllSkeletonData();
        Base::TearDown();
    }

    DollFiles doll;
};

/// Without drawing: pages get no textures.
using SkeletonTest = SkeletonTestOn<enginetest::EngineTest>;
/// With a 64 x 64 headless GL frame that the director draws.
using SkeletonDrawTest = SkeletonTestOn<enginetest::SceneRenderTest>;

}  // namespace kqtest
