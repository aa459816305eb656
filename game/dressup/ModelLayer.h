#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "framework/core/KQLayer.h"

namespace engine::skeleton {
class TrackEntry;
}

class KQLayerJson;
class KQSkeletonAnimation;

/// The placement changeModelSize chooses: 0 the large one (the layout's "mainModelBig"), any other
/// value the normal one (the layout's "mainModel").
using ModelSize = int;
constexpr ModelSize kModelSizeBig = 0;
constexpr ModelSize kModelSizeNormal = 1;

/// The main girl as the player dressed her: three skeletons that always play the same animation
/// (body, front hair, back hair) wearing one outfit, the dress vector of 13 item positions in
/// category order (see DressCategory.h). The outfit is loaded from the current archive when the
/// character is made and written back when it is destroyed, so the character destroyed last decides
/// the saved outfit.
///
/// Built on a scene layout: its skeletons "mainModel", "mainModelHairFront" and "mainModelHairBack"
/// when it has them (they stay where the layout put them), else skeletons made from the girl's
/// files as children of this layer. Items go on in one of two ways: a region repaint writes the
/// item picture into the skeleton's atlas page (every skeleton of the same files shows it), an image
/// replacement swaps the slot's attachment for one showing the whole picture. A missing picture
/// hides its slot. Main thread only.
class ModelLayer : public KQLayer {
public:
    /// The body's action that moves it between the two placements.
    static constexpr int kModelSizeActionTag = 4195;
    static constexpr float kModelSizeSeconds = 0.5f;
    /// The animation every skeleton has and returns to.
    static constexpr const char* kIdleAnimation = "aniIdle01";

    static constexpr const char* kBodySkeletonJson = "game/skeleton/girl01/girl01.json";
    static constexpr const char* kBodySkeletonAtlas = "game/skeleton/girl01/girl01.atlas";
    static constexpr const char* kFrontHairSkeletonJson = "game/skeleton/girl01/girl01hair.json";
    static constexpr const char* kFrontHairSkeletonAtlas = "game/skeleton/girl01/girl01hair.atlas";
    static constexpr const char* kBackHairSkeletonJson = "game/skeleton/girl01/girl01hairback.json";
    static constexpr const char* kBackHairSkeletonAtlas = "game/skeleton/girl01/girl01hairback.atlas";

    /// Body slots a coat, pants and a dress are repainted on, in repaint order ("armr01" and
    /// "armls02" stand twice among the dress slots).
    static constexpr std::array<const char*, 12> Change_Coat_Slot_Keys = {
        "armls01", "armls02", "armrs", "body01", "armls", "armlx",
        "armlx01", "maox",    "maoys", "maoyx",  "maoz",  "armr01"};
    static constexpr std::array<const char*, 5> Change_Pants_Slot_Keys = {
        "trousersr", "trousersl", "trousersrx", "trousersr02", "trousersl01"};
    static constexpr std::array<const char*, 14> Change_Dress_Slot_Keys = {
        "armlx01",     "armr01", "coat01", "coat02",  "armls02", "armr01", "trousersl01",
        "trousersr01", "armls",  "armlx",  "armls02", "armls01", "armrs",  "armlx02"};
    /// The skin both hair skeletons wear for hair position n (0 to 39).
    static constexpr std::array<const char*, 40> Hair_To_Skin = {
        "hair010", "hair001", "hair012", "hair004", "hair009", "hair003", "hair008", "hair001",
        "hair001", "hair009", "hair004", "hair002", "hair003", "hair008", "hair008", "hair007",
        "hair001", "hair005", "hair013", "hair005", "hair004", "hair006", "hair005", "hair002",
        "hair009", "hair006", "hair007", "hair002", "hair006", "hair003", "hair004", "hair007",
        "hair009", "hair003", "hair002", "hair005", "hair008", "hair006", "hair007", "hair011"};

    /// A new autoreleased character on the layout, or null when it cannot be built.
    static ModelLayer* create(KQLayerJson* layout);

    ModelLayer();
    /// Writes the dress vector to the current archive and lets go of the body's completion listener.
    ~ModelLayer() override;

    using KQLayer::init;
    /// Keeps the layout, builds the three skeletons, starts the idle animation and draws the outfit.
    virtual bool init(KQLayerJson* layout);

    // ---- Skeletons and animation

    /// The body skeleton; callers move, scale, touch-enable and animate it directly.
    KQSkeletonAnimation* getModelSkeleton() const { return _body.get(); }
    KQSkeletonAnimation* getModelFrontHairSkeleton() const { return _frontHair.get(); }
    KQSkeletonAnimation* getModelBackHairSkeleton() const { return _backHair.get(); }
    /// Plays the animation on track 0 of the body, the front hair and the back hair, replacing what
    /// each plays; the body's new entry (null when the body lacks it). Every completion on the
    /// body's track 0 starts the idle animation on all three again.
    engine::skeleton::TrackEntry* playModelAnimation(const char* name, bool loop);
    /// Queues the animation on track 0 of the three skeletons, after the current one.
    void addModelAnimation(const char* name, bool loop);
    /// Moves the body to the large or the normal placement, over kModelSizeSeconds when animated;
    /// nothing when that placement is already chosen.
    void changeModelSize(ModelSize size, bool animate);
    ModelSize getModelSize() const { return _size; }

    // ---- The outfit

    /// A copy of the dress vector (13 entries).
    std::vector<int> getModelDressIntVector() const { return _dressVector; }
    /// Writes the dress vector to the current archive.
    void savedModelState();
    /// Draws the whole outfit of the dress vector, without effects.
    void refreshAllDressWithModel();
    /// Puts on the initial outfit and draws it (saved with the next save).
    void resetModelDressToInitDress();

    // ---- Changes by category. animate: the player's own pick (exclusions and change effect);
    //      otherwise a silent redraw of exactly what is asked.

    /// Skin and repaint of hair n (0 to 39), then the tiara and earrings again; false, changing
    /// nothing, for a number outside the hair table.
    bool changeModelHair(int n, bool animate);
    /// Coat n; an animated pick takes off the dress and the cloth and puts on pants (number 0 when
    /// none are worn). False, changing nothing, for a negative number.
    bool changeModelCoat(int n, bool animate);
    /// The mirror of changeModelCoat.
    bool changeModelPants(int n, bool animate);
    /// Dress n; an animated pick takes off coat, pants and cloth. False for a negative number.
    bool changeModelDress(int n, bool animate);
    /// The made cloth n on the body slot "body" (hidden for a number without a picture). Animated, it
    /// takes off dress, coat and pants; record writes n into the dress vector; without either, dress,
    /// coat and pants are only hidden. Always true.
    bool changeModelCloth(int n, bool animate, bool record);
    /// Toggles: an animated pick of the item worn, or a silent redraw with a negative number, takes
    /// the category off and answers false; otherwise item n goes on and the answer is true.
    bool changeModelSocks(int n, bool animate);
    bool changeModelShoe(int n, bool animate);
    bool changeModelTiara(int n, bool animate);
    bool changeModelEarrings(int n, bool animate);
    bool changeModelNecklace(int n, bool animate);
    bool changeModelBracelet(int n, bool animate);
    bool changeModelBag(int n, bool animate);

    /// Hide the category's slots; record also marks it not worn in the dress vector.
    void clearModelChangeDress(bool record);
    void clearModelChangeCoatAndPants(bool record);
    void clearModelChangeCloth(bool record);

    // ---- Queries by category name

    /// The dress-vector entry of the category; -1 for a name that is none of the 13.
    int getTagWithSelectDress(const std::string& category) const;
    /// The world point an item of the category goes to on the girl; the window's centre for a name
    /// without one.
    engine::Vec2 getSlotWorldPosWithSelectUIFirstNameKey(const std::string& category) const;

    // ---- Slot pictures (each does nothing when its skeleton lacks the slot)

    bool isFindSlotWithModel(const char* slot) const;
    bool isFindSlotWithModelFrontHair(const char* slot) const;
    bool isFindSlotWithModelBackHair(const char* slot) const;
    /// Image replacement on the body; a missing picture empties and hides the slot.
    void setSlotToTextureWithModel(const char* slot, const std::string& picture);
    /// Region repaint on the body; a missing picture hides the slot.
    void setSlotToAttachmentTextureWithModel(const char* slot, const std::string& picture);
    /// Image replacement on the front hair; a missing picture hides the slot.
    void setSlotTextureWithModelFrontHair(const char* slot, const std::string& picture);
    /// Region repaint on the front hair; a missing picture hides the slot.
    void setSlotAttachmentTextureWithModelFrontHair(const char* slot, const std::string& picture);
    /// Region repaint on the back hair; a missing picture empties and hides the slot.
    void setSlotAttachmentTextureWithModelBackHair(const char* slot, const std::string& picture);

    /// Restarts the layout's change particles of the category ("body" for the cloth); a particle the
    /// layout lacks is skipped.
    void playSlotTextrueWithParticle(const std::string& category);

private:
    /// The layout's skeleton of that name, or one made from the files.
    KQSkeletonAnimation* placedOrMadeSkeleton(KQLayerJson* layout, const char* name, const char* json,
                                              const char* atlas, bool& fromLayout);
    void buildSkeletons(KQLayerJson* layout);
    /// Every completion on the body's track 0 starts the idle animation again.
    void onBodyCompleted(int trackIndex, int loopCount);

    /// Coat or pants n (the two share their rules, mirrored).
    bool changeCoatOrPants(int category, int n, bool animate);
    /// Region repaint of each body slot of first..last with the item's picture in the folder.
    void repaintBodySlots(const char* const* first, const char* const* last, const char* folder, int category,
                          int n);
    /// Entry k := -1 and off (answers false) for an animated pick of the worn item or a silent
    /// redraw with a negative number; else entry k := n, putOn and, when animated, the effect.
    template <typename PutOn, typename TakeOff>
    bool toggleCategory(int category, int n, bool animate, PutOn putOn, TakeOff takeOff);
    void setBodySlotsOpacity(std::initializer_list<const char*> slots, uint8_t opacity);
    enum class PictureWay { Replace, Repaint };
    /// The picture on the slot the way asked, the slot shown, then a purge; the log line of a
    /// repaint's result. A missing picture hides the slot (and with emptyWhenMissing also empties
    /// it). Nothing when the skeleton lacks the slot.
    void putSlotPicture(KQSkeletonAnimation* skeleton, const char* slot, const std::string& picture,
                        PictureWay way, bool emptyWhenMissing);
    /// Lets go of the run-time pictures the skeleton shows (before a return to its setup pose).
    static void disposeSlotPictures(KQSkeletonAnimation* skeleton);
    static void setSkeletonSlotOpacity(KQSkeletonAnimation* skeleton, const char* slot, uint8_t opacity);
    static bool hasSlot(const KQSkeletonAnimation* skeleton, const char* slot);
    static void purgeCachedData();

    engine::WeakPtr<KQLayerJson> _layout;
    engine::WeakPtr<KQSkeletonAnimation> _body;
    engine::WeakPtr<KQSkeletonAnimation> _frontHair;
    engine::WeakPtr<KQSkeletonAnimation> _backHair;
    ModelSize _size = kModelSizeNormal;
    std::vector<int> _dressVector;
};
