#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "game/shell/PBase.h"

namespace engine {
class Label;
}

class KQLayer;
class KQSkeletonAnimation;
class KQSprite;
class ModelLayer;

/// The opening story before the town map: the dressed girl speaks the six lines of the talk group
/// "0-0:front" in one text box while the layout's pictures change and two books open, at fixed story
/// steps. A tap (at most one a second) goes on, a hint to tap fades in 5 s after the last one, and
/// the skip button or the back key (to the welcome scene) leave early. Taps and skip work from 1 s
/// after the entering transition. The first time the scene is left, whichever way, the story leads on
/// into the first dress-up game and its school show; every later time to the town map. Main thread
/// only.
class P012 : public PBase {
public:
    static constexpr const char* kLayoutFile = "game/json/talk_op.json";
    /// Saved: the story has not been left yet.
    static constexpr const char* kFirstShowKey = "isFirstShowTalkOp";
    /// The talk group of the story.
    static constexpr const char* kTalkLevel = "0-0";
    static constexpr const char* kTalkSide = "front";
    /// The scene's action that opens taps and shows the first line after the entering transition.
    static constexpr int kStartActionTag = 12001;
    static constexpr float kStartDelaySeconds = 1.0f;
    /// Taps closer together than this are ignored.
    static constexpr long kTapRepeatMs = 1000;
    static constexpr int kGoOnHintZOrder = 1000;

    /// The registry's functions: the scene built from the start parameter, and its layout queued.
    static engine::Node* createSceneNode(void* param);
    static void asyncLoadSceneResource();

    GameNumber getGameNumber() const override { return kGameTalkOp; }
    /// The scene base's build, then the variables and the layout.
    bool init() override;
    /// The layout, its buttons, the dressed girl and the story's first look.
    void initSceneJson(const char* file) override;
    /// The hint timer, and 1 s later taps, skip and the first line.
    void onEnterTransitionDidFinish() override;
    /// Records that the story has been left.
    void onExit() override;

    void initVariable();
    void initWithUIThing();
    void initWithModel();
    void initWithOpStory();
    /// Shows the next line: its text, and the girl's mood when it has one.
    void refreshTalkLabelMessage();
    void touchLayerOnClick(engine::Node* node, KQTouchEvent* event);
    void startTimerWithClickGoOnLabel();
    /// The next story step.
    void playAutoOpStory();
    /// Leaves for the dress-up game (the first time) or the town map; once.
    void gotoNextScene();

    /// The dressed girl; null until built (and when she cannot be).
    ModelLayer* getMainModel() const { return _mainModel.get(); }
    int getStoryStep() const { return _storyStep; }
    int getLineCount() const { return _lineCount; }
    int getCurrentLine() const { return _currentLine; }
    bool isLeaving() const { return _leaving; }

private:
    engine::WeakPtr<ModelLayer> _mainModel;
    int _storyStep = 0;
    int _lineCount = 0;
    int _currentLine = 0;
    /// gotoNextScene ran.
    bool _leaving = false;

    // Nodes of the layout.
    engine::WeakPtr<engine::Label> _talkLabel;
    engine::WeakPtr<engine::Node> _textBox;
    engine::WeakPtr<engine::Node> _firstPicture;
    engine::WeakPtr<engine::Node> _secondPicture;
    engine::WeakPtr<engine::Node> _book;
    engine::WeakPtr<KQSkeletonAnimation> _firstBook;
    engine::WeakPtr<KQSkeletonAnimation> _secondBook;
    engine::WeakPtr<KQLayer> _touchLayer;
    engine::WeakPtr<KQSprite> _skipButton;
    engine::WeakPtr<engine::Label> _skipLabel;
    engine::WeakPtr<engine::Label> _goOnHint;
};
