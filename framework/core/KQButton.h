#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "framework/core/KQSpriteImageView.h"

namespace engine {
class ActionInterval;
class Label;
}  // namespace engine

/// The framework's button: an image view (its content size kept once given) with an optional title,
/// a click sound played through KQUtils::playEffect, a click animation and an idle animation. Clicks
/// reach the game through the mix-in's click callback; the pressed and disabled pictures are the
/// mix-in's selected and disabled file swaps.
///
/// Animations scale relative to the scale saved when the entering transition ends and run under the
/// action tags below.
class KQButton : public KQSpriteImageView {
public:
    enum ClickAniType {
        kClickAniNone = 0,
        /// A scale bounce when a click fires; clicks during the bounce are swallowed.
        kClickAniBounce = 1,
        /// A squash while the finger is down inside, a bounce when it leaves or lifts.
        kClickAniPress = 2,
    };
    enum NormalAniType {
        kNormalAniNone = 0,
        /// A scale bounce every 5 s.
        kNormalAniBounce = 1,
        /// Down to 0.8 and back, 1 s each way.
        kNormalAniBreathe = 2,
        /// 0.95 on x, then on y, 1 s each.
        kNormalAniSquash = 3,
    };

    static constexpr int kTagClickBounce = 6387;
    static constexpr int kTagNormalAni = 6388;
    static constexpr int kTagJump = 6389;
    static constexpr int kTagPressSquash = 6390;
    static constexpr int kTagReleaseBounce = 6391;

    /// An empty button; null on failure.
    static KQButton* create();
    /// A button of the file (premultiplied alpha); null on failure.
    static KQButton* create(const char* file);

    /// Defaults copied into buttons constructed afterwards.
    static void setDefaultClickAniType(ClickAniType type) { s_defaultClickAniType = type; }
    static void setDefaultNormalAniType(NormalAniType type) { s_defaultNormalAniType = type; }
    static void setDefaultClickSoundName(const std::string& name) { s_defaultClickSoundName = name; }

    KQButton();

    // ---- Title: a label in the protected node at z order 1, centred where the button was when made

    /// Shows text (hidden when empty) in the title label, made empty and hidden when missing.
    void setTitle(const char* text);
    /// A TrueType title, made only when the button has none yet; an existing title stays as it is.
    void setTitle(const char* text, const char* fontFile, float fontSize, const engine::Color3B& color);
    /// The same with a system-font title.
    void setTitleSystemFont(const char* text, const char* fontName, float fontSize,
                            const engine::Color3B& color);
    void setTitleFont(const char* fontFile);
    /// The TrueType size of a TrueType title, else the system font size.
    void setTitleFontSize(float fontSize);
    /// The label's node colour.
    void setTitleColor(const engine::Color3B& color);
    /// The title label, or null.
    engine::Label* getTitleControl() const { return _titleLabel.get(); }
    /// Makes the empty, hidden title label when there is none.
    void checkLabelControl();

    // ---- Animations

    /// With kClickAniPress, dragging is switched on when the button runs so that moves arrive.
    void setClickAniType(ClickAniType type);
    virtual ClickAniType getClickAniType() const { return _clickAniType; }
    /// Starts the idle animation at once when the button runs.
    void setNormalAniType(NormalAniType type);
    virtual NormalAniType getNormalAniType() const { return _normalAniType; }
    /// The click bounce, then the idle animation; false (nothing done) while a bounce runs.
    bool playClickAniScale();
    /// Replaces the running idle animation by the one of the idle animation type.
    void playNormalAni();
    /// Hops up and down three times, then rests 3 s, forever (instead of the idle animation).
    void playJumpAni();

    // ---- Sound

    virtual const std::string& getClickSoundName() const { return _clickSoundName; }
    /// The registered effect key played on a click; empty plays nothing.
    virtual void setClickSoundName(const std::string& name) { _clickSoundName = name; }

    // ---- Events: the animations first, then the mix-in's callbacks

    /// With kClickAniBounce a click during a running bounce stops here: no sound, no callback.
    void doEventClick(engine::Node* node, KQTouchEvent* event) override;
    bool doEventTouchAble(engine::Node* node, KQTouchEvent* event) override;
    /// With kClickAniPress the button never moves: false, after the press or leave animation.
    bool doEventWillMoveTo(engine::Node* node, KQTouchEvent* event) override;
    void doEventTouchEnded(engine::Node* node, KQTouchEvent* event) override;

    /// Saves the scale, starts the idle animation and, with kClickAniPress, switches dragging on.
    void onEnterTransitionDidFinish() override;

private:
    /// Runs action on the button under tag.
    void runTagged(engine::ActionInterval* action, int tag);
    /// A 0.1 s scale step to factor x, y of the saved scale.
    engine::ActionInterval* scaleStep(float duration, float x, float y) const;
    void runPressSquash();
    /// Places a new title label at the centre of the content size, at z order 1 in the protected node.
    void adoptLabel(engine::Label* label);

    static ClickAniType s_defaultClickAniType;
    static NormalAniType s_defaultNormalAniType;
    static std::string s_defaultClickSoundName;

    engine::RefPtr<engine::Label> _titleLabel;
    ClickAniType _clickAniType;
    NormalAniType _normalAniType;
    std::string _clickSoundName;
    bool _pressed = false;
};
