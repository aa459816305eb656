#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "framework/core/KQLayer.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

class KQLayerJson;
class KQSkeletonAnimation;
class KQSprite;
class ModelLayer;
struct PeopleTalkConfig;

/// Which talk group of a level plays: the talk before the level or the one after it.
enum class FrontOrBackTalk : int { Front = 0, Back = 1 };

/// The talk overlay: plays one talk group of the talk-line table ("<level>:<side>:<n>") over a
/// running scene. Each line shows its speaker (the dressed girl for speaker 1, the layout's skeleton
/// "modle00n" for speakers 2 to 5, a narration box or a named minor role for speaker 6) with the
/// speaker's name plate and text box; the speaker plays the line's mood, then idles. A tap anywhere
/// shows the next line, a hint to go on fades in 5 s after the last tap, and the skip button ends the
/// talk at once. Behind it lies a blurred still of the scene layout it was made over (for the front
/// talks of show levels, of the show's stage), and narration lines may show a picture over that.
///
/// Use: create it with the scene layout, g_playerLevelString and the side; add it to the scene at
/// kPeopleTalkZOrder with tag kPeopleTalkTag (a scene finds a pending talk by that tag); set the
/// closed callback; start it. Closing (after the last line or on skip) happens once: touches go
/// off, the callback runs 0.3 s later, the overlay hides and removes itself 1 s after that.
/// Main thread only.
class PeopleTalkLayer : public KQLayer {
public:
    /// The overlay among a scene's children, and where scenes put it.
    static constexpr int kPeopleTalkTag = 4924;
    static constexpr int kPeopleTalkZOrder = 1000;
    /// The overlay's action that shows the first line after the start delay.
    static constexpr int kStartActionTag = 4925;
    /// The overlay's closing sequence, and its two waits.
    static constexpr int kCloseActionTag = 4926;
    static constexpr float kCloseCallbackDelay = 0.3f;
    static constexpr float kCloseRemoveDelay = 1.0f;

    static constexpr const char* kTalkLayoutFile = "game/json/talk.json";
    /// The picture of a narration line: the format filled with its picture id.
    static constexpr const char* kTalkPictureFormat = "game/14_UI/peopleTalkCg/%s.png";
    static constexpr const char* kGirlIdleAnimation = "aniIdle01";

    /// A new autoreleased overlay for the talk of level ("0-0", "1-1" to "8-3") and side over owner
    /// (the scene layout, not owned; null for none): reads the group's line count, builds the talk
    /// layout with the dressed girl and captures the blurred backdrop, so owner must be complete.
    static PeopleTalkLayer* create(KQLayerJson* owner, std::string level, FrontOrBackTalk side);
    /// The overlay added to scene with tag kPeopleTalkTag, or null (also for a null scene).
    static PeopleTalkLayer* findOn(const engine::Node* scene);

    PeopleTalkLayer();
    ~PeopleTalkLayer() override;

    using KQLayer::init;
    bool init(KQLayerJson* owner, std::string level, FrontOrBackTalk side);

    /// After delay seconds shows the next line (the first, on a fresh overlay); nothing once closing.
    void startPeopleTalk(float delay);
    /// Replaces the function run once when the talk closes.
    void setPeopleTalkClosedCallBack(std::function<void()> callback);
    /// Whether the skip button plays its click sound (it does unless told otherwise).
    void setPlaySkipButtonSound(bool play) { _playSkipSound = play; }

    /// The overlay's dressed girl; callers may dress her before the talk starts. Null when she could
    /// not be built.
    ModelLayer* talkModel() const { return _talkModel.get(); }
    KQLayerJson* getTalkLayout() const { return _talkLayout.get(); }
    const std::string& getLevelString() const { return _levelString; }
    FrontOrBackTalk getSide() const { return _side; }
    int getLineCount() const { return _lineCount; }
    /// The line shown; 0 before the first.
    int getCurrentLine() const { return _currentLine; }
    bool isClosing() const { return _closing; }

    // ---- Backdrop and pictures

    /// Draws the owner layout (with the level's stage picture laid over it for a front talk of a
    /// show level) once into a texture, blurs it into a second one and keeps that as the backdrop
    /// below the talk layout. Nothing without an owner layout or when the backdrop exists.
    void addFuzzyEffect();
    /// Lays the stage picture of a listed level over the owner layout for a front talk.
    void addFuzzyChangeBg();
    /// Removes the stage picture again, if one is there.
    void removeFuzzyChangeBg();
    /// Shows the talk picture of the id over the backdrop (over the overlay's bottom without one);
    /// a picture that does not load is left out with a log line.
    void showPeopleTalkCGAni(const std::string& pictureId);
    /// Removes the talk picture, if one is shown.
    void hidePeopleTalkCGAni();
    /// The blurred backdrop; null until made.
    engine::Sprite* getBackdrop() const { return _backdrop.get(); }
    KQSprite* getStagePicture() const { return _stagePicture.get(); }
    KQSprite* getTalkPicture() const { return _talkPicture.get(); }

    /// Starts the hint timer once the scene around has finished its entry transition.
    void onEnterTransitionDidFinish() override;

private:
    void initWithVariable(KQLayerJson* owner, std::string level, FrontOrBackTalk side);
    /// Looks the layout's nodes up into the members, one log line for each one missing.
    void findTalkLayoutNodes();
    void initWithUIThing();
    void initWithModel();

    /// The next line, skipping lines the table lacks; closes after the last.
    void showPeopleTalk();
    void showTalkPeopleAndHideNoTalkPeople(const PeopleTalkConfig& row);
    void showModelVisible(int speaker, const std::string& name);
    void playSpeakerMood(int speaker, const PeopleTalkConfig& row);
    void startTimerWithClickGoOnLabel();
    void peopleTalkTouchLayerOnClick();
    void closePeopleTalk();

    engine::WeakPtr<KQLayerJson> _talkLayout;
    std::string _levelString;
    std::string _sideWord;
    FrontOrBackTalk _side = FrontOrBackTalk::Front;
    int _lineCount = 0;
    int _currentLine = 0;
    engine::WeakPtr<ModelLayer> _talkModel;
    std::function<void()> _closedCallback;
    engine::WeakPtr<KQLayerJson> _ownerLayout;
    engine::WeakPtr<engine::Sprite> _backdrop;
    engine::WeakPtr<KQSprite> _stagePicture;
    engine::WeakPtr<KQSprite> _talkPicture;
    bool _playSkipSound = true;
    bool _closing = false;

    // Nodes of the talk layout.
    engine::WeakPtr<KQSkeletonAnimation> _girlPlaceholder;
    /// The skeletons of speakers 2 to 5, at index speaker - 2.
    std::array<engine::WeakPtr<KQSkeletonAnimation>, 4> _speakers;
    engine::WeakPtr<KQSprite> _girlBox;
    engine::WeakPtr<engine::Label> _girlText;
    engine::WeakPtr<engine::Label> _girlName;
    engine::WeakPtr<KQSprite> _otherBox;
    engine::WeakPtr<KQSprite> _shortPlate;
    engine::WeakPtr<engine::Label> _shortName;
    engine::WeakPtr<KQSprite> _longPlate;
    engine::WeakPtr<engine::Label> _longName;
    engine::WeakPtr<engine::Label> _otherText;
    engine::WeakPtr<KQSprite> _narrationBox;
    engine::WeakPtr<engine::Label> _narrationText;
    engine::WeakPtr<KQLayer> _touchLayer;
    engine::WeakPtr<KQSprite> _skipButton;
    engine::WeakPtr<engine::Label> _skipLabel;
    engine::WeakPtr<engine::Label> _goOnHint;
};
