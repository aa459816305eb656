// The talk overlay's backdrop (a blurred still of the scene behind, or of a show's stage) and the
// pictures narration lines show over it.
#include "engine/nodes/RenderTexture.h"
#include "engine/platform/Log.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "game/dialogue/PeopleTalkLayer.h"
#include "game/dialogue/TalkStagePicture.h"
#include "game/shell/TQUtils.h"

namespace {

// Below the talk layout, which is added at the default order. A talk picture shown without a
// backdrop uses the same order.
constexpr int kBackdropZOrder = -1;
constexpr int kStagePictureZOrder = 5000;
constexpr float kStagePictureScale = 1.5f;
// A negative order draws the top picture behind the stage picture, its parent.
constexpr int kTopPictureZOrder = -1;

}  // namespace

// The stage picture must be in the owner layout while the blur is captured and gone afterwards, so
// it is removed whether or not the capture gave a backdrop. Without a backdrop a later call tries
// again.
void PeopleTalkLayer::addFuzzyEffect() {
    KQLayerJson* owner = _ownerLayout.get();
    if (!owner || _backdrop) return;
    addFuzzyChangeBg();
    if (engine::RenderTexture* backdrop = TQUtils::shaderBlurQuickWithNode(this, owner, kBackdropZOrder))
        _backdrop = backdrop->getSprite();
    removeFuzzyChangeBg();
}

void PeopleTalkLayer::addFuzzyChangeBg() {
    KQLayerJson* owner = _ownerLayout.get();
    const TalkStagePicture* picture = findTalkStagePicture(_levelString, _side);
    // Talks with no listed stage picture leave the owner layout as it is, and the backdrop then
    // shows the scene itself.
    if (!owner || !picture) return;
    KQSprite* stage = KQSprite::create(picture->stage, true);
    if (!stage) {
        engine::log("PeopleTalkLayer: stage picture %s does not load; the backdrop shows the scene",
                    picture->stage);
        return;
    }
    stage->setAnchorPoint(engine::Vec2::ZERO);
    stage->setPosition(engine::Vec2::ZERO);
    stage->setScale(kStagePictureScale);
    owner->addChild(stage, kStagePictureZOrder);
    _stagePicture = stage;
    if (!picture->top) return;
    if (KQSprite* top = KQSprite::create(picture->top, true)) {
        top->setAnchorPoint(engine::Vec2(0, 1));
        // The anchor is the top left corner, so the upper edges of both pictures meet. The height
        // is the stage's unscaled one, because the parent's scale applies to the child too: for a
        // height of 640 the child sits at y 640 and appears at 960 in the owner layout.
        top->setPosition(0, stage->getContentSize().height);
        stage->addChild(top, kTopPictureZOrder);
    } else {
        engine::log("PeopleTalkLayer: top picture %s does not load; the stage shows without it",
                    picture->top);
    }
}

void PeopleTalkLayer::removeFuzzyChangeBg() {
    if (KQSprite* stage = _stagePicture.get()) stage->removeFromParentAndCleanup(true);
    _stagePicture = nullptr;
}

void PeopleTalkLayer::showPeopleTalkCGAni(const std::string& pictureId) {
    // The old picture goes first, so at most one is shown, and none stays behind when the new one
    // does not load.
    hidePeopleTalkCGAni();
    const std::string path = kq::format(kTalkPictureFormat, pictureId.c_str());
    KQSprite* picture = KQSprite::create(path.c_str(), true);
    if (!picture) {
        engine::log("PeopleTalkLayer: talk picture %s does not load; the line shows without it",
                    path.c_str());
        return;
    }
    picture->setAnchorPoint(engine::Vec2::ZERO);
    picture->setPosition(engine::Vec2::ZERO);
    // Without a backdrop the picture lies under the talk layout all the same.
    if (engine::Sprite* backdrop = _backdrop.get())
        backdrop->addChild(picture);
    else
        addChild(picture, kBackdropZOrder);
    // Kept only to find the picture again; its parent node owns it.
    _talkPicture = picture;
}

void PeopleTalkLayer::hidePeopleTalkCGAni() {
    if (KQSprite* picture = _talkPicture.get()) picture->removeFromParentAndCleanup(true);
    _talkPicture = nullptr;
}
