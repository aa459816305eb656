/*
 * Runs the big more-games button and the five-star rating button. The more-games part remembers
 * its last request so that it can be repeated. The rating part follows a tap through the store and
 * back: the tap arms g_is5StarsRate, the move to the background is noted, and the return sends
 * kRateClosedEvent if the player was away long enough. Whether the rating button appears depends
 * on a stored flag, a JSON answer from the platform side and a flag for this run.
 */
#include "game/shell/CommonWithNewFunction.h"

#include <rapidjson/document.h>

#include <limits>

#include "engine/events/EventDispatcher.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "framework/core/KQLayer.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/shell/Common.h"
#include "game/shell/ProductSettings.h"

bool g_isTopBannerAds = false;
// True from a tap on the rating button until the game returns to the foreground, or until the wait
// for the store page ends without the game having left.
bool g_is5StarsRate = false;
bool g_isGameInBackGround = false;

std::unique_ptr<CommonWithNewFunction::MoreGameProperty> CommonWithNewFunction::s_moreGameProperty;
// Held in memory only: closing the rating button hides it for the rest of this run, and the next
// process starts with true again.
bool CommonWithNewFunction::s_isShow5RateButton = true;

namespace {

constexpr const char* kReviewedKey = "Is_Reviewed_Store";
constexpr const char* kNoNetworkMessage = "请连接网络后进行五星好评!";
constexpr int kDefaultCloseCountdown = 7;

void logRate(const char* text) {
    engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: %s", "CommonWithNewFunction", text);
}

}  // namespace

RateButtonAnswer parseRateButtonAnswer(const std::string& text) {
    RateButtonAnswer answer;
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    // Unreadable text, or JSON that is not an object, yields the default answer.
    if (document.HasParseError() || !document.IsObject()) return answer;

    const auto show = document.FindMember("ifButtShow");
    // Only the JSON value true counts; 1 or the string "true" leaves the button hidden.
    answer.show = show != document.MemberEnd() && show->value.IsTrue();

    const auto countdown = document.FindMember("buttCloseCountdown");
    if (countdown != document.MemberEnd()) {
        const rapidjson::Value& value = countdown->value;
        // Integers are clamped to what an int can hold: -5 becomes 0 and 5000000000 becomes
        // 2147483647. Strings and fractions match neither branch and leave the default countdown.
        if (value.IsInt64()) {
            const int64_t seconds = value.GetInt64();
            answer.closeCountdown =
                seconds < 0 ? 0
                            : static_cast<int>(std::min<int64_t>(seconds, std::numeric_limits<int>::max()));
        } else if (value.IsUint64()) {
            // Reached only by integers above the signed 64-bit range, such as 9223372036854775808,
            // which are far too large for an int.
            answer.closeCountdown = std::numeric_limits<int>::max();
        }
    }
    return answer;
}

// ---- Big more-games button

bool CommonWithNewFunction::isShowBigMoreGameButton() {
    return KQUtils::isMoreGameEnabled();
}

void CommonWithNewFunction::showBigMoreGameButton(engine::Node* parent, int x, int y, int hAlign, int vAlign,
                                                  bool flag, bool aboveBanner) {
    if (!isShowBigMoreGameButton()) return;
    int shownY = y;
    // The button moves only when it is aligned to the edge that holds the banner: 1 with a top
    // banner, 2 otherwise. With y = 10 and a banner 50 high it is shown at 60.
    if (aboveBanner && vAlign == (g_isTopBannerAds ? 1 : 2))
        shownY = y + static_cast<int>(Common::getAdsSize().height);
    KQUtils::showMoreGameButtonNew(x, shownY, hAlign, vAlign, flag);

    // The y that was passed in is remembered, not shownY. Storing the moved value would add the
    // banner height again at each resume.
    if (!s_moreGameProperty) s_moreGameProperty = std::make_unique<MoreGameProperty>();
    *s_moreGameProperty = MoreGameProperty{parent, x, y, hAlign, vAlign, flag, aboveBanner};
}

void CommonWithNewFunction::resumeshowBigMoreGameButton() {
    if (!s_moreGameProperty) return;
    // Copied because showBigMoreGameButton overwrites the stored request.
    const MoreGameProperty shown = *s_moreGameProperty;
    showBigMoreGameButton(shown.parent.get(), shown.x, shown.y, shown.hAlign, shown.vAlign, shown.flag,
                          shown.aboveBanner);
}

void CommonWithNewFunction::hideBigMoreGameButton() {
    // The remembered request stays, so resumeshowBigMoreGameButton can bring the button back.
    KQUtils::hideMoreGameButton();
}

void CommonWithNewFunction::changeParent(engine::Node* node, engine::Node* newParent) {
    if (!node || !newParent) return;
    // Holds the node while it has no parent; otherwise the removal could drop its last reference.
    // Removing without cleanup keeps its running actions.
    engine::RefPtr<engine::Node> keep(node);
    node->removeFromParentAndCleanup(false);
    newParent->addChild(node);
}

// ---- Five-star rating button

bool CommonWithNewFunction::isRate5() {
    return engine::KeyValueStore::instance().getBoolForKey(kReviewedKey, false);
}

void CommonWithNewFunction::setRate5(bool rated) {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.setBoolForKey(kReviewedKey, rated);
    store.flush();
}

bool CommonWithNewFunction::isShow5RateButton() {
    const bool offered = parseRateButtonAnswer(KQUtils::callaction_retstr(kRateButtonJsonAction, "")).show;
    return offered && KQUtils::getZendryChannel() != "TOUTIAO";
}

bool CommonWithNewFunction::isShowRateSkeleton() {
    // The stored flag is tested first, so the platform side is no longer asked once the player has
    // rated.
    return !isRate5() && isShow5RateButton();
}

int CommonWithNewFunction::get5StarsRateCloseButtonTime() {
    return parseRateButtonAnswer(KQUtils::callaction_retstr(kRateButtonJsonAction, "")).closeCountdown;
}

KQSkeletonAnimation* CommonWithNewFunction::initRate5Button(KQSkeletonAnimation* skeleton,
                                                            const engine::Rect& rect, KQLayer* layer) {
    if (!skeleton || !layer) return nullptr;
    // The skeleton is moved and wired up even when it ends up hidden; whether it may be shown is
    // decided at the end.
    changeParent(skeleton, layer);
    // A rect with left edge 300 and middle height 500 puts the skeleton at (400, 220).
    skeleton->setPosition(rect.getMinX() + 100, rect.getMidY() - 280);
    skeleton->playAnimation(kRateIdleAnimation, true, 0);
    skeleton->setSlotTexture("reward", kRateRewardTexture, "RGBA8888", false);

    engine::WeakPtr<KQSkeletonAnimation> weakSkeleton(skeleton);
    if (KQSprite* close = KQSprite::create(kRateCloseButtonFile, true)) {
        skeleton->addChild(close, 2);
        if (!skeleton->bindNodeToBone(close, "close", engine::Vec2::ZERO, false, 0, false, 1))
            logRate("the rating skeleton has no bone \"close\"");
        close->noClickMoveEffect();
        // The close button stays hidden until the countdown from the platform's answer has run
        // out: with 5 the player can close after five seconds.
        close->setVisible(false);
        close->setOnClick([weakSkeleton](engine::Node*, KQTouchEvent*) {
            if (KQSkeletonAnimation* giftBox = weakSkeleton.get()) giftBox->setVisible(false);
            // Makes later calls of initRate5Button return null during this run.
            s_isShow5RateButton = false;
        });
        engine::WeakPtr<KQSprite> weakClose(close);
        layer->runActionDelay(static_cast<float>(get5StarsRateCloseButtonTime()), [weakClose] {
            if (KQSprite* button = weakClose.get()) button->setVisible(true);
        });
    } else {
        logRate("cannot load the rating button's close picture");
    }

    KQBase* box = KQBase::convertToKQBase(skeleton->getChildByName("box"));
    if (box) {
        box->noClickMoveEffect();
        // Keeps the box below the close button, which was added at z order 2 and has to stay on
        // top.
        box->nodeInstance()->setLocalZOrder(1);
        // The layer holds the skeleton and so the box; a strong reference in the handler would
        // close a circle that keeps them all alive.
        engine::WeakPtr<KQLayer> weakLayer(layer);
        box->setOnClick([weakLayer](engine::Node*, KQTouchEvent*) {
            if (KQLayer* owner = weakLayer.get()) onRate5ButtonClick(owner);
        });
    } else {
        logRate("the rating skeleton has no child \"box\"");
    }

    // Null tells the caller that the button is not on view; the skeleton itself stays a hidden
    // child of the layer.
    if (!isShowRateSkeleton() || !s_isShow5RateButton) {
        skeleton->setVisible(false);
        return nullptr;
    }
    return skeleton;
}

void CommonWithNewFunction::onRate5ButtonClick(KQLayer* layer) {
    if (isRate5()) return;
    // Without a network nothing is armed, so a later return to the foreground is not taken for a
    // store visit.
    if (!KQUtils::isNetworkAvailable()) {
        KQUtils::showMessage(kNoNetworkMessage);
        return;
    }
    // Both flags are set before the link is opened, because the game may go to the background as
    // soon as the store comes up.
    g_is5StarsRate = true;
    g_isGameInBackGround = false;
    const std::string link = "market://details?id=" + KQUtils::getFullPackageName(kProductPackageId);
    KQUtils::openURL(link.c_str(), false);
    // If the game is still in front after the wait, the tap is disarmed; otherwise a later,
    // unrelated trip to the background could count as a store visit.
    layer->runActionDelay(kStorePageWaitSeconds, [] {
        // The store page did not come to the front.
        if (!g_isGameInBackGround) g_is5StarsRate = false;
    });
}

void CommonWithNewFunction::setRate5EnterBackground() {
    g_isGameInBackGround = true;
}

void CommonWithNewFunction::setRate5WillEnterForeground(int64_t backgroundTime) {
    // backgroundTime must come from the same millisecond clock as KQUtils::millisecond(). The
    // event only announces the return from the store; the lasting flag is written by setRate5.
    // Listeners called during the dispatch still see g_is5StarsRate set.
    if (g_is5StarsRate && KQUtils::millisecond() - backgroundTime >= kStorePageMinimumAwayMs)
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kRateClosedEvent, nullptr);
    // Cleared on each return, long or short, so one tap leads to at most one event.
    g_is5StarsRate = false;
    g_isGameInBackGround = false;
}

void CommonWithNewFunction::reset() {
    // Only the state in memory goes back to its start values; the stored rating flag stays.
    s_moreGameProperty.reset();
    s_isShow5RateButton = true;
    g_isTopBannerAds = false;
    g_is5StarsRate = false;
    g_isGameInBackGround = false;
}
