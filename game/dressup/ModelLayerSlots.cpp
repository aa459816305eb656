// The slot picture operations every change goes through, the change particles, and the two queries
// by category name.

#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/Skeleton.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dressup/DressCategory.h"
#include "game/dressup/ModelLayer.h"
#include "game/shell/TQUtils.h"

namespace {

// Only the Replace way in putSlotPicture passes this format on. The Repaint way names no format
// and leaves the check to the skeleton.
constexpr const char* kPixelFormat = "RGBA8888";

/// The change particles of each category key.
struct ChangeEffect {
    const char* key;
    std::vector<const char*> particles;
};

// The table is built on the first call and then shared, so callers must treat it as read-only.
// Keys may share a particle: hair, tiara, earrings and necklace all restart changeHair. A key
// without a row, such as "cloth" or "glasses", plays nothing.
const std::vector<ChangeEffect>& changeEffects() {
    static const std::vector<ChangeEffect> effects = {
        {"hair", {"changeHair"}},
        {"tiara", {"changeHair"}},
        {"earrings", {"changeHair"}},
        {"necklace", {"changeHair"}},
        {"dress", {"changeDress01", "changeDress02", "changeDress03"}},
        {"coat", {"changeCoat"}},
        {"body", {"changeCoat"}},
        {"bracelet", {"changeCoat"}},
        {"pants", {"changePants"}},
        {"socks", {"changeSocks"}},
        {"shoe", {"changeSocks"}},
        {"bag", {"changeBag"}},
    };
    return effects;
}

// The kind selects both the skeleton and the lookup: Bone and BodySlot read the body skeleton,
// FrontHairSlot reads the front hair skeleton.
enum class DropPoint { Bone, BodySlot, FrontHairSlot };

/// Where an item of each category goes on the girl.
struct DropTarget {
    const char* category;
    DropPoint kind;
    const char* name;
};

// The first row whose category matches exactly is used, so a second row for the same category
// would have no effect. A category without a row, such as "body", gets the middle of the window.
constexpr DropTarget kDropTargets[] = {
    {"hair", DropPoint::Bone, "mouth"},
    {"earrings", DropPoint::Bone, "mouth"},
    {"coat", DropPoint::BodySlot, "body01"},
    {"cloth", DropPoint::BodySlot, "body01"},
    {"pants", DropPoint::BodySlot, "trousersr"},
    {"dress", DropPoint::BodySlot, "coat01"},
    {"bracelet", DropPoint::BodySlot, "coat01"},
    {"bag", DropPoint::BodySlot, "coat01"},
    {"socks", DropPoint::BodySlot, "shoer"},
    {"shoe", DropPoint::BodySlot, "shoer"},
    {"necklace", DropPoint::BodySlot, "necklace"},
    {"tiara", DropPoint::FrontHairSlot, "tire"},
    {"glasses", DropPoint::FrontHairSlot, "tire"},
};

}  // namespace

// ---- Slot lookups and opacity

bool ModelLayer::hasSlot(const KQSkeletonAnimation* skeleton, const char* slot) {
    // A null skeleton or a null name counts as "no such slot", which lets callers pass a part of
    // the girl that was not built.
    return skeleton && slot && skeleton->findSlot(slot) != nullptr;
}

bool ModelLayer::isFindSlotWithModel(const char* slot) const {
    return hasSlot(_body.get(), slot);
}

bool ModelLayer::isFindSlotWithModelFrontHair(const char* slot) const {
    return hasSlot(_frontHair.get(), slot);
}

bool ModelLayer::isFindSlotWithModelBackHair(const char* slot) const {
    return hasSlot(_backHair.get(), slot);
}

// Only the skeleton is tested here. The slot name goes on unchecked, unlike in putSlotPicture,
// which looks the slot up first.
void ModelLayer::setSkeletonSlotOpacity(KQSkeletonAnimation* skeleton, const char* slot, uint8_t opacity) {
    if (skeleton) skeleton->setSlotOpacity(slot, opacity);
}

void ModelLayer::setBodySlotsOpacity(std::initializer_list<const char*> slots, uint8_t opacity) {
    for (const char* slot : slots) setSkeletonSlotOpacity(_body.get(), slot, opacity);
}

// The caller must pass a non-null skeleton, since it is used before any test. The posed skeleton
// behind it may be null, and then nothing is disposed.
void ModelLayer::disposeSlotPictures(KQSkeletonAnimation* skeleton) {
    engine::skeleton::Skeleton* posed = skeleton->getSkeleton();
    if (!posed) return;
    for (const auto& slot : posed->getSlots()) skeleton->disposeSlotAttachment(slot.get());
}

// ---- Pictures

void ModelLayer::putSlotPicture(KQSkeletonAnimation* skeleton, const char* slot, const std::string& picture,
                                PictureWay way, bool emptyWhenMissing) {
    if (!hasSlot(skeleton, slot)) return;
    // A missing file is how a slot ends up bare: the slot turns transparent. With emptyWhenMissing
    // its texture is cleared as well; otherwise the old picture stays in the slot, hidden, until
    // the next change.
    if (!TQUtils::isFileExists(picture.c_str())) {
        if (emptyWhenMissing) skeleton->clearSlotTexture(slot);
        skeleton->setSlotOpacity(slot, 0);
        return;
    }
    // An earlier missing picture may have left the slot at opacity 0, so it must be made opaque
    // again or the new picture would not be seen.
    skeleton->setSlotOpacity(slot, 255);
    if (way == PictureWay::Replace) {
        skeleton->setSlotTexture(slot, picture.c_str(), kPixelFormat, false);
    } else {
        // A picture the skeleton refuses (not RGBA8888, or not the region's size) leaves the old pixels.
        const bool painted = skeleton->setSlotAttachmentTexture(slot, nullptr, picture);
        // A refused repaint is only logged. The slot is already opaque by now, so it goes on
        // showing the picture it had.
        engine::log("is dress success : %i", painted ? 1 : 0);
    }
    // Reached only when the picture file exists; the early returns above skip the purge.
    purgeCachedData();
}

void ModelLayer::setSlotToTextureWithModel(const char* slot, const std::string& picture) {
    putSlotPicture(_body.get(), slot, picture, PictureWay::Replace, true);
}

void ModelLayer::setSlotToAttachmentTextureWithModel(const char* slot, const std::string& picture) {
    putSlotPicture(_body.get(), slot, picture, PictureWay::Repaint, false);
}

void ModelLayer::setSlotTextureWithModelFrontHair(const char* slot, const std::string& picture) {
    putSlotPicture(_frontHair.get(), slot, picture, PictureWay::Replace, false);
}

void ModelLayer::setSlotAttachmentTextureWithModelFrontHair(const char* slot, const std::string& picture) {
    putSlotPicture(_frontHair.get(), slot, picture, PictureWay::Repaint, false);
}

// The back hair slot is emptied when its picture is missing, while both front hair setters only
// hide theirs.
void ModelLayer::setSlotAttachmentTextureWithModelBackHair(const char* slot, const std::string& picture) {
    putSlotPicture(_backHair.get(), slot, picture, PictureWay::Repaint, true);
}

// ---- Change particles

void ModelLayer::playSlotTextrueWithParticle(const std::string& category) {
    // Particles are looked up by name in the layout on every call, and one that the layout lacks
    // is skipped. For "dress" three systems restart together.
    KQLayerJson* layout = _layout.get();
    if (!layout) return;
    for (const ChangeEffect& effect : changeEffects()) {
        if (category != effect.key) continue;
        for (const char* name : effect.particles) {
            if (engine::ParticleSystemQuad* particle = layout->getSubParticle(name)) particle->resetSystem();
        }
        return;
    }
}

// ---- Queries

int ModelLayer::getTagWithSelectDress(const std::string& category) const {
    // -1 stands for an unknown category. For a known one the stored entry is returned as it is, so
    // _dressVector must hold an entry for every index that dressCategoryIndex can return.
    const int index = dressCategoryIndex(category);
    return index < 0 ? -1 : _dressVector[static_cast<size_t>(index)];
}

engine::Vec2 ModelLayer::getSlotWorldPosWithSelectUIFirstNameKey(const std::string& category) const {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The middle of the window is the answer unless a target is found: a window of 1000 by 600
    // gives (500, 300). An unknown category and a skeleton that was not built both end here.
    engine::Vec2 point(window.width * 0.5f, window.height * 0.5f);
    for (const DropTarget& target : kDropTargets) {
        if (category != target.category) continue;
        KQSkeletonAnimation* skeleton =
            target.kind == DropPoint::FrontHairSlot ? _frontHair.get() : _body.get();
        if (!skeleton) break;
        point = target.kind == DropPoint::Bone ? skeleton->getBoneWorldPosition(target.name)
                                               : skeleton->getSlotWorldPosition(target.name);
        break;
    }
    return point;
}
