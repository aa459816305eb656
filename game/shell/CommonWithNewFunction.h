#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
}

class KQLayer;
class KQSkeletonAnimation;

/// Whether the banner stands at the top of the screen; nothing sets it, so it is taken to be at the
/// bottom.
extern bool g_isTopBannerAds;
/// The store page opened by the rating button may still be in front.
extern bool g_is5StarsRate;
/// The app went to the background since the rating button opened the store page.
extern bool g_isGameInBackGround;

/// What the Java side's answer to action 148 says about the rating button.
struct RateButtonAnswer {
    /// The button is offered: the member "ifButtShow" is the boolean true.
    bool show = false;
    /// Seconds before its close button appears: the integer "buttCloseCountdown" held at 0 or above,
    /// else 7.
    int closeCountdown = 7;
};

/// Reads an answer of action 148: only a JSON object counts; anything else offers no button and
/// waits 7 s.
RateButtonAnswer parseRateButtonAnswer(const std::string& text);

/// Two platform-driven widgets. The big more-games button is drawn by the Java side over the game at
/// a design position; the last arguments it was shown with are remembered, so that a dialog that hid
/// it can bring it back. The five-star rating button is a gift-box skeleton inviting the player to
/// rate the game; the Java side decides whether it is offered and when its close button appears.
/// Main thread only.
class CommonWithNewFunction {
public:
    CommonWithNewFunction() = delete;

    static constexpr int kRateButtonJsonAction = 148;
    static constexpr const char* kRateRewardTexture = "game/p001_main/5rate/reward.png";
    static constexpr const char* kRateCloseButtonFile = "game/p001_main/5rate/giftbox_close.png";
    static constexpr const char* kRateIdleAnimation = "aniIdle";
    /// The event posted when the player comes back from the store page after 5 s or more.
    static constexpr const char* kRateClosedEvent = "zd5StarsRateClosedNotif";
    /// The store page counts as opened when the app went to the background within this time.
    static constexpr float kStorePageWaitSeconds = 2.0f;
    static constexpr int64_t kStorePageMinimumAwayMs = 5000;

    /// The last arguments of a successful showBigMoreGameButton (y as given, before the banner).
    struct MoreGameProperty {
        engine::WeakPtr<engine::Node> parent;
        int x = 0;
        int y = 0;
        int hAlign = 0;
        int vAlign = 0;
        bool flag = false;
        bool aboveBanner = false;
    };
    /// Null until the first successful showBigMoreGameButton.
    static std::unique_ptr<MoreGameProperty> s_moreGameProperty;

    // ---- Big more-games button

    /// Cross-promotion is enabled (Java action 79 not answering "0").
    static bool isShowBigMoreGameButton();
    /// Shows the button at (x, y) with alignments 1 or 2 and remembers the arguments; with
    /// aboveBanner and a bottom-aligned button (vAlign 2) y is raised by the banner height. Nothing,
    /// and nothing remembered, while cross-promotion is disabled.
    static void showBigMoreGameButton(engine::Node* parent, int x, int y, int hAlign, int vAlign, bool flag,
                                      bool aboveBanner);
    /// Shows the button again with the remembered arguments; nothing when none are.
    static void resumeshowBigMoreGameButton();
    /// Hides the button; the remembered arguments stay.
    static void hideBigMoreGameButton();
    /// Moves node under newParent without cleaning it up (its actions and callbacks survive);
    /// nothing when either is null.
    static void changeParent(engine::Node* node, engine::Node* newParent);

    // ---- Five-star rating button

    /// The player has rated ("Is_Reviewed_Store").
    static bool isRate5();
    static void setRate5(bool rated);
    /// The Java side offers the button, and the channel is not "TOUTIAO".
    static bool isShow5RateButton();
    /// Not rated yet and offered.
    static bool isShowRateSkeleton();
    /// The Java side's countdown of the close button, seconds.
    static int get5StarsRateCloseButtonTime();
    /// Puts the gift-box skeleton under layer beside rect, playing "aniIdle" with the reward picture,
    /// its close button (on the bone "close") appearing after the countdown and its child "box"
    /// opening the store page. Returns the skeleton when it is shown, else null (and it is hidden).
    static KQSkeletonAnimation* initRate5Button(KQSkeletonAnimation* skeleton, const engine::Rect& rect,
                                                KQLayer* layer);
    static void setRate5EnterBackground();
    /// Posts kRateClosedEvent when the store page was pending and the app was away for 5 s or more
    /// since backgroundTime (KQUtils::millisecond); then clears the pending state.
    static void setRate5WillEnterForeground(int64_t backgroundTime);

    /// The remembered arguments, the three globals and the show flag as at process start (for tests;
    /// the game never calls it).
    static void reset();

private:
    /// The gift box's tap: the store page, or the offline message.
    static void onRate5ButtonClick(KQLayer* layer);

    /// The gift box may still show in this run; its close button clears it.
    static bool s_isShow5RateButton;
};
