// Putting on and taking off the items of each dress category, and the three clear operations.
#include <cstdlib>

#include "engine/platform/Log.h"
#include "framework/core/KQFormat.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dressup/DressCategory.h"
#include "game/dressup/ModelLayer.h"

namespace {

// The slots run from "bag01" to "bag07"; putting on and taking off both loop over this count, so
// they cover the same slots.
constexpr int kBagSlotCount = 7;

/// The item number of a category entry in three digits, as picture files write it.
std::string pictureNumber(int category, int n) {
    return kq::format("%03i", dressItemNumber(category, n));
}

}  // namespace

// The template is defined in this source file, so it can only be instantiated here; a call from
// another source file would not link. putOn receives the three-digit number and takeOff nothing.
// Both should draw only, since the vector entry is updated here before either one runs.
template <typename PutOn, typename TakeOff>
bool ModelLayer::toggleCategory(int category, int n, bool animate, PutOn putOn, TakeOff takeOff) {
    int& entry = _dressVector[static_cast<size_t>(category)];
    // Being equal to the worn item counts as taking off only for the player's own pick. With item
    // 4 worn, an animated 4 sets the entry to -1, while a silent 4 draws item 4 again, which
    // refreshAllDressWithModel relies on.
    if ((n == entry && animate) || (n < 0 && !animate)) {
        entry = -1;
        takeOff();
        return false;
    }
    entry = n;
    putOn(pictureNumber(category, n));
    if (animate) playSlotTextrueWithParticle(dressCategoryName(category));
    return true;
}

// ---- Hair, coat, pants, dress, cloth

bool ModelLayer::changeModelHair(int n, bool animate) {
    if (n < 0) return false;
    if (n >= static_cast<int>(Hair_To_Skin.size())) {
        engine::log("ModelLayer: hair %d has no skin; the hair stays as it is", n);
        return false;
    }
    _dressVector[kDressHair] = n;
    const char* skin = Hair_To_Skin[static_cast<size_t>(n)];
    const std::string skinName = skin;
    // The last three characters of the skin name give the number in the slot names: "hair010"
    // gives 10 and the slot "hair/1001", while "hair001" gives 1 and "hair/101". A new skin name
    // therefore has to end in three digits.
    const int s = std::atoi(skinName.c_str() + skinName.size() - 3);
    for (KQSkeletonAnimation* hair : {_frontHair.get(), _backHair.get()}) {
        if (!hair) continue;
        // The pictures are released before the setup pose replaces the attachments that show them.
        // The old skin is dropped before that pose and the new one set after it, so nothing of the
        // previous hair carries over.
        disposeSlotPictures(hair);
        hair->setSkin(nullptr);
        hair->setToSetupPose();
        hair->setSkin(skin);
    }
    // The picture follows the hair position, not the skin: positions 7 and 8 both wear "hair001"
    // but are painted with pictures 008 and 009. Hair 0 uses picture 001.
    const std::string picture = kq::format("game/05_dressUp/01_hair/hair/%03i", n + 1);
    setSlotAttachmentTextureWithModelFrontHair(kq::format("hair/%01i01", s).c_str(), picture + ".png");
    setSlotAttachmentTextureWithModelFrontHair(kq::format("hair/%01i0102", s).c_str(), picture + "_2.png");
    setSlotAttachmentTextureWithModelBackHair(kq::format("hair/%01i0101", s).c_str(), picture + "_1.png");
    if (animate) playSlotTextrueWithParticle("hair");
    // The setup pose undid the tiara and the earrings, which sit on the hair skeletons.
    changeModelTiara(_dressVector[kDressTiara], false);
    // Both calls are silent, so a worn item is drawn again instead of being toggled off, and an
    // entry of -1 hides its slots once more after the setup pose.
    changeModelEarrings(_dressVector[kDressEarrings], false);
    return true;
}

bool ModelLayer::changeModelCoat(int n, bool animate) {
    return changeCoatOrPants(kDressCoat, n, animate);
}

bool ModelLayer::changeModelPants(int n, bool animate) {
    return changeCoatOrPants(kDressPants, n, animate);
}

// An animated pick calls this method once more for the other garment, and that silent inner call
// ends the recursion. Picking coat 5 while wearing a dress and no pants sets dress and cloth to
// -1, draws pants 0, then draws coat 5 and plays only the coat's effect.
bool ModelLayer::changeCoatOrPants(int category, int n, bool animate) {
    if (n < 0) return false;
    const bool coat = category == kDressCoat;
    if (animate) {
        // Coat and pants are worn together: the other one comes along silently, number 0 when
        // none is worn.
        clearModelChangeDress(true);
        // Both clears have to come before the repaints. The dress shares slots such as "armls01"
        // with the coat and "trousersl01" with the pants, so clearing it later would hide the new
        // pictures.
        clearModelChangeCloth(true);
        const int other = coat ? kDressPants : kDressCoat;
        if (_dressVector[other] < 0) _dressVector[other] = 0;
        changeCoatOrPants(other, _dressVector[other], false);
    }
    _dressVector[static_cast<size_t>(category)] = n;
    if (coat) {
        repaintBodySlots(Change_Coat_Slot_Keys.begin(), Change_Coat_Slot_Keys.end(), "08_coat/coat", category,
                         n);
    } else {
        repaintBodySlots(Change_Pants_Slot_Keys.begin(), Change_Pants_Slot_Keys.end(), "09_pants/pants",
                         category, n);
    }
    if (animate) playSlotTextrueWithParticle(dressCategoryName(category));
    return true;
}

// The slot name is part of the file name: number 005 on slot "armls01" in the coat folder gives
// "game/05_dressUp/08_coat/coat/cloth005_armls01.png". An item needs pictures only for the parts
// it covers, because a slot without one is hidden, which also removes what an earlier item showed
// there. last is one past the final slot.
void ModelLayer::repaintBodySlots(const char* const* first, const char* const* last, const char* folder,
                                  int category, int n) {
    const std::string number = pictureNumber(category, n);
    for (const char* const* slot = first; slot != last; ++slot) {
        setSlotToAttachmentTextureWithModel(
            *slot, kq::format("game/05_dressUp/%s/cloth%s_%s.png", folder, number.c_str(), *slot));
    }
}

bool ModelLayer::changeModelDress(int n, bool animate) {
    if (n < 0) return false;
    // Coat and pants are hidden before the dress is painted because they share slots with it. A
    // silent call leaves their slots and numbers alone.
    if (animate) {
        clearModelChangeCoatAndPants(true);
        clearModelChangeCloth(true);
    }
    _dressVector[kDressDress] = n;
    // Two slots stand twice in the list and are simply painted twice with the same picture.
    repaintBodySlots(Change_Dress_Slot_Keys.begin(), Change_Dress_Slot_Keys.end(), "10_dress/dress",
                     kDressDress, n);
    if (animate) playSlotTextrueWithParticle("dress");
    return true;
}

bool ModelLayer::changeModelCloth(int n, bool animate, bool record) {
    if (animate) {
        clearModelChangeDress(true);
        clearModelChangeCoatAndPants(true);
        if (record) _dressVector[kDressCloth] = n;
    } else if (record) {
        // A silent recorded change leaves the other garments on show, so it can end a full redraw
        // without undoing it.
        _dressVector[kDressCloth] = n;
    } else {
        // Here the other garments are hidden but keep their numbers in the dress vector, so a
        // later refreshAllDressWithModel draws them again.
        clearModelChangeDress(false);
        clearModelChangeCoatAndPants(false);
    }
    // Cloth pictures start at 01: a negative number finds none and hides the slot.
    setSlotToAttachmentTextureWithModel(
        "body", kq::format("game/05_dressUp/11_cloth/cloth/cloth%02i_body.png", n + 1));
    if (animate) playSlotTextrueWithParticle("body");
    return true;
}

// ---- Toggle categories

bool ModelLayer::changeModelSocks(int n, bool animate) {
    // Socks repaint the atlas regions of the two legs, unlike the shoes, whose slots get a
    // replaced image.
    return toggleCategory(
        kDressSocks, n, animate,
        [this](const std::string& number) {
            setSlotToAttachmentTextureWithModel(
                "socksl", "game/05_dressUp/13_socks/socks/socksl/cloth" + number + "_socksl.png");
            setSlotToAttachmentTextureWithModel(
                "socksr", "game/05_dressUp/13_socks/socks/socksr/cloth" + number + "_socksr.png");
        },
        [this] {
            // Taking off only makes the slots transparent; the next put-on shows them again as
            // part of setting the picture.
            setBodySlotsOpacity({"socksl", "socksr"}, 0);
        });
}

bool ModelLayer::changeModelShoe(int n, bool animate) {
    return toggleCategory(
        kDressShoe, n, animate,
        [this](const std::string& number) {
            // Each side has its own folder and file, and a missing picture empties and hides only
            // the slot of that side.
            setSlotToTextureWithModel("shoel",
                                      "game/05_dressUp/12_shoe/shoe/shoel/cloth" + number + "_shoel.png");
            setSlotToTextureWithModel("shoer",
                                      "game/05_dressUp/12_shoe/shoe/shoer/cloth" + number + "_shoer.png");
        },
        [this] {
            setBodySlotsOpacity({"shoel", "shoer"}, 0);
        });
}

bool ModelLayer::changeModelTiara(int n, bool animate) {
    return toggleCategory(
        kDressTiara, n, animate,
        [this](const std::string& number) {
            // A missing front picture hides the front slot, as the back slot is hidden without its own.
            setSlotTextureWithModelFrontHair("tire",
                                             "game/05_dressUp/02_tiara/tiara/cloth" + number + "_tire.png");
            // The back half sits on the back hair skeleton, whose own setter only repaints
            // regions, so the image replacement is requested directly. The last argument hides the
            // slot without emptying it when the picture is missing.
            putSlotPicture(_backHair.get(), "tire01",
                           "game/05_dressUp/02_tiara/tiara/cloth" + number + "_tire01.png",
                           PictureWay::Replace, false);
            purgeCachedData();
        },
        [this] {
            setSkeletonSlotOpacity(_frontHair.get(), "tire", 0);
            setSkeletonSlotOpacity(_backHair.get(), "tire01", 0);
        });
}

bool ModelLayer::changeModelEarrings(int n, bool animate) {
    return toggleCategory(
        kDressEarrings, n, animate,
        [this](const std::string& number) {
            // Both earrings hang on the front hair skeleton, not on the body, which is why
            // changeModelHair has to draw them again after its reset.
            setSlotTextureWithModelFrontHair(
                "earringl", "game/05_dressUp/04_earrings/earrings/earringl/cloth" + number + "_earringl.png");
            setSlotTextureWithModelFrontHair(
                "earringr", "game/05_dressUp/04_earrings/earrings/earringr/cloth" + number + "_earringr.png");
        },
        [this] {
            setSkeletonSlotOpacity(_frontHair.get(), "earringl", 0);
            setSkeletonSlotOpacity(_frontHair.get(), "earringr", 0);
        });
}

bool ModelLayer::changeModelNecklace(int n, bool animate) {
    return toggleCategory(
        kDressNecklace, n, animate,
        [this](const std::string& number) {
            setSlotToTextureWithModel(
                "necklace", "game/05_dressUp/05_necklace/necklace/cloth" + number + "_necklace.png");
        },
        [this] {
            // The necklace is taken off by clearing the slot's texture, not through its opacity.
            // The call goes straight to the skeleton, so the body has to be checked here.
            if (KQSkeletonAnimation* body = _body.get()) body->clearSlotTexture("necklace");
        });
}

bool ModelLayer::changeModelBracelet(int n, bool animate) {
    return toggleCategory(
        kDressBracelet, n, animate,
        [this](const std::string& number) {
            // The two bracelet slots have separate folders, and the file name ends in the slot's
            // name.
            setSlotToTextureWithModel("bracelet01", "game/05_dressUp/06_bracelet/bracelet/bracelet01/cloth" +
                                                        number + "_bracelet01.png");
            setSlotToTextureWithModel(
                "bracelet", "game/05_dressUp/06_bracelet/bracelet/bracelet/cloth" + number + "_bracelet.png");
        },
        [this] {
            setBodySlotsOpacity({"bracelet01", "bracelet"}, 0);
        });
}

bool ModelLayer::changeModelBag(int n, bool animate) {
    return toggleCategory(
        kDressBag, n, animate,
        [this](const std::string& number) {
            for (int i = 1; i <= kBagSlotCount; ++i) {
                // The name serves as both slot and file ending: i = 3 gives "bag03", and with
                // number 005 the file "cloth005_bag03.png". A bag lacking some of the seven
                // pictures just leaves those slots hidden.
                const std::string slot = kq::format("bag%02i", i);
                setSlotToTextureWithModel(slot.c_str(),
                                          "game/05_dressUp/07_bag/bag/cloth" + number + "_" + slot + ".png");
            }
        },
        [this] {
            KQSkeletonAnimation* body = _body.get();
            // The body is tested in the loop condition, so without one the loop ends before its
            // first round.
            for (int i = 1; body && i <= kBagSlotCount; ++i)
                body->clearSlotTexture(kq::format("bag%02i", i).c_str());
        });
}

// ---- Clears (pixels stay in the atlas page; only the slots are hidden)

void ModelLayer::clearModelChangeDress(bool record) {
    // Some of these slots also belong to the coat or the pants, so this hides their parts as well.
    // Call it before drawing them, not after.
    for (const char* slot : Change_Dress_Slot_Keys) setSkeletonSlotOpacity(_body.get(), slot, 0);
    if (record) _dressVector[kDressDress] = -1;
}

void ModelLayer::clearModelChangeCoatAndPants(bool record) {
    // Works on both garments at once because they are worn together; no call here hides just one
    // of them. Slots shared with the dress go dark too, so the dress has to be drawn afterwards.
    for (const char* slot : Change_Coat_Slot_Keys) setSkeletonSlotOpacity(_body.get(), slot, 0);
    for (const char* slot : Change_Pants_Slot_Keys) setSkeletonSlotOpacity(_body.get(), slot, 0);
    if (record) {
        _dressVector[kDressCoat] = -1;
        _dressVector[kDressPants] = -1;
    }
}

void ModelLayer::clearModelChangeCloth(bool record) {
    // The cloth uses the single slot "body", which is separate from the coat's "body01", so
    // clearing it leaves the other garments visible.
    setSkeletonSlotOpacity(_body.get(), "body", 0);
    if (record) _dressVector[kDressCloth] = -1;
}
