/*
 * Builds a level's reward dialog from its layout, fills it from the level's LevelConfig row and
 * turns a press on start into a scene change. init loads the layout, wraps it in a ZDModalDialog,
 * lets initDialogMessage write the texts and both rewards, then wires the two buttons. The level
 * string given at creation is the key for the table lookup both when filling and when starting. A
 * level without a row still gets a dialog, but with empty reward keys and a start that changes no
 * scene.
 */
#include "game/shell/RewardShowDialog.h"

#include "config/ConfigDataTemplate.h"
#include "config/LevelConfig.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "game/shell/Common.h"
#include "game/shell/DataAccess.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/Loading.h"
#include "game/shell/TQUtils.h"
#include "kit/ZDModalDialog.h"

namespace {

// One row of the lookup from game name to road. A second road value of 0 means the game is entered
// directly; otherwise the first is kGameDressUp and the second is the show that comes after it.
struct GameRoad {
    const char* gameName;
    LevelGameRoad road;
};
constexpr GameRoad kGameRoads[] = {
    {"showSchool", {kGameDressUp, kGameShowSchool}},
    {"music", {kGameMusic, 0}},
    {"showGym", {kGameDressUp, kGameShowGym}},
    {"showPark", {kGameDressUp, kGameShowPark}},
    {"icecream", {kGameIcecream, 0}},
    {"cloth", {kGameCloth, 0}},
    {"showGame", {kGameDressUp, kGameShowGame}},
    {"showEvening", {kGameDressUp, kGameShowEvening}},
};

/// The digit of a level string's character; 0 for anything else.
int digitOf(char c) {
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

/// The chapter and level digits of a level string: its first and last character.
void showLevelDigits(const LayoutNodes& nodes, const std::string& level) {
    // front() and back() are undefined on an empty string, hence the test before each. "6-2" gives
    // 6 and 2; an empty level gives 0 and 0.
    setLabelText(nodes.label("numberOne"), kq::format("%i", level.empty() ? 0 : digitOf(level.front())));
    setLabelText(nodes.label("numberTwo"), kq::format("%i", level.empty() ? 0 : digitOf(level.back())));
}

/// The nodes of one of the two rewards.
struct RewardNodes {
    const char* picture;
    const char* frame;
    const char* caption;
    // Hidden together with the caption once the item is owned, when mark is shown.
    std::vector<const char*> stars;
    const char* mark;
};

// Works in two steps: the picture or its text substitute, then the owned state. It never hides the
// mark or shows the stars again, so it relies on a fresh layout whose marks initDialogMessage has
// already hidden. A second call for an item without a picture would add a second label.
void fillReward(const LayoutNodes& nodes, const RewardNodes& names, const std::string& itemKey) {
    KQSprite* picture = nodes.sprite(names.picture);
    engine::Node* frame = nodes.node(names.frame);
    const std::string path = RewardShowDialog::getRewardSpritePath(itemKey);
    if (path.empty()) {
        // No picture: the item key itself stands in its place.
        if (picture) picture->setVisible(false);
        if (picture && frame) {
            engine::Label* label = engine::Label::create();
            // Positions are relative to the parent, so the label lands on the picture's spot only
            // while the picture is itself a direct child of frame.
            label->setPosition(picture->getPosition());
            frame->addChild(label);
            label->setString(itemKey);
            label->setSystemFontSize(RewardShowDialog::kMissingPictureFontSize);
        }
    } else if (picture) {
        picture->loadSpriteTexture(path.c_str(), false, true);
    }
    engine::Label* caption = nodes.label(names.caption);
    setLabelText(caption, Common::getMessageText("rewardDialog:get"));
    // Ownership is looked up in the selected save slot. For an item not owned yet, stars and
    // caption stay and the mark remains hidden.
    if (!DataAccess::isGetRewardWithThis(g_selectArchiveNo, itemKey)) return;
    for (const char* star : names.stars)
        if (engine::Node* node = nodes.node(star)) node->setVisible(false);
    if (caption) caption->setVisible(false);
    if (engine::Node* mark = nodes.node(names.mark)) mark->setVisible(true);
}

}  // namespace

LevelGameRoad levelGameRoad(const std::string& gameName) {
    // Compares text, not pointers: "showGym" gives {kGameDressUp, kGameShowGym}, "music" gives
    // {kGameMusic, 0}, and an unlisted or empty name falls through to {0, 0}.
    for (const GameRoad& entry : kGameRoads)
        if (gameName == entry.gameName) return entry.road;
    return {0, 0};
}

RewardShowDialog* RewardShowDialog::create(const std::string& levelString) {
    auto* dialog = new (std::nothrow) RewardShowDialog();
    if (dialog && dialog->init(levelString)) {
        // From here the autorelease pool holds the creation reference, so the caller must add or
        // retain the dialog before the pool is drained.
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

bool RewardShowDialog::init(const std::string& levelString) {
    if (!KQLayer::init()) return false;
    _levelString = levelString;
    _rewardJson = LayoutNodes::loadCentred(kLayoutFile, "RewardShowDialog");
    if (_rewardJson) _rewardModalDialog = ZDModalDialog::create(_rewardJson.get(), true);
    // A missing layout still counts as success: the layer is then empty, and show() and close() do
    // nothing because they test the pointer.
    if (!_rewardModalDialog) return true;
    addChild(_rewardModalDialog.get());
    _rewardModalDialog->setClickOutsideClose(true);
    // The layer owns the dialog and the dialog owns these callbacks. A strong reference here would
    // close a cycle that keeps both alive, so each callback checks whether the layer still exists.
    engine::WeakPtr<RewardShowDialog> weak(this);
    _rewardModalDialog->setOnDialogClose([weak](ZDModalDialog*) {
        RewardShowDialog* self = weak.get();
        if (!self) return;
        Common::sound.play("Common:006");
        self->runAction(engine::Sequence::create(engine::DelayTime::create(kRemoveDelaySeconds),
                                                 engine::RemoveSelf::create()));
    });
    initDialogMessage();

    const LayoutNodes nodes(_rewardJson.get(), "RewardShowDialog");
    if (KQSprite* back = nodes.sprite("archiveRewardFrame002")) {
        back->setOnClick([weak](engine::Node* node, KQTouchEvent* event) {
            if (RewardShowDialog* self = weak.get()) self->exitButtonOnClick(node, event);
        });
        TQUtils::changeSpriteToButtonClickQBreathingAniStyle(back, {});
    }
    if (KQSprite* start = nodes.sprite("archiveRewardFrame001")) {
        start->setOnClick([weak](engine::Node* node, KQTouchEvent* event) {
            if (RewardShowDialog* self = weak.get()) self->startButtonOnClick(node, event);
        });
        TQUtils::changeSpriteToButtonClickQBreathingAniStyle(start, {});
    }
    return true;
}

void RewardShowDialog::initDialogMessage() {
    const LayoutNodes nodes(_rewardJson.get(), "RewardShowDialog");
    showLevelDigits(nodes, _levelString);
    // Must come before the fillReward calls, which only switch a mark on for an owned item.
    for (const char* mark : {"awarded002", "awarded003"})
        if (engine::Node* node = nodes.node(mark)) node->setVisible(false);
    const LevelConfig* row = ConfigDataTemplate<LevelConfig>::find(_levelString);
    setLabelText(nodes.label("start"), Common::getMessageText("rewardDialog:start"));
    setLabelText(nodes.label("exit"), Common::getMessageText("rewardDialog:back"));
    fillReward(nodes,
               {"reward002", "rewardStar2Bg", "rewardLabel002", {"star002_001", "star002_002"}, "awarded002"},
               row ? row->star2Reward : "");
    fillReward(nodes,
               {"reward003",
                "rewardStar3Bg",
                "rewardLabel003",
                {"star003_001", "star003_002", "star003_003"},
                "awarded003"},
               row ? row->star3Reward : "");
}

std::string RewardShowDialog::getRewardSpritePath(const std::string& itemKey) {
    const std::string path = DataAccess::getSecondThumPathByConfigKey(itemKey);
    // The empty string tells fillReward to write the item key as text in place of the picture.
    return TQUtils::isFileExists(path.c_str()) ? path : std::string();
}

void RewardShowDialog::show() {
    Common::sound.play("Common:007");
    if (_rewardModalDialog) _rewardModalDialog->show(ZDModalDialogAnimationPop);
}

void RewardShowDialog::close() {
    if (_rewardModalDialog) _rewardModalDialog->close(-1);
}

// Plays no sound and removes nothing itself; both are left to the close callback set in init,
// which also serves a click outside.
void RewardShowDialog::exitButtonOnClick(engine::Node*, KQTouchEvent*) {
    close();
}

void RewardShowDialog::startButtonOnClick(engine::Node*, KQTouchEvent*) {
    Common::sound.play("Common:002");
    g_playerLevelString = _levelString;
    const LevelConfig* row = ConfigDataTemplate<LevelConfig>::find(_levelString);
    const LevelGameRoad road = levelGameRoad(row ? row->gameName : "");
    // A level without a row gives an empty game name and so scene 0, as does a name missing from
    // kGameRoads. The dialog then simply stays open.
    if (road.scene == 0) return;
    // Only show games touch these two globals. They are set before the scene change so that the
    // star count starts at 0 and the show after dressing up is already known.
    if (road.showAfterDressUp) {
        g_showSceneGetStarCount = 0;
        g_gotoNextSceneWithDressFinished = road.showAfterDressUp;
    }
    const bool showAds = KQUtils::getPlatformStoreName() != "GOOGLE_PLAY";
    Loading::gotoScene(road.scene, nullptr, showAds);
}
