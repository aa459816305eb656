// Adverts and cross-promotion through the Java side: the banner in design coordinates, full-screen
// adverts with their counting policy, the offerwall, the more-games button, dialog and data, the feed list.
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQUtils.h"

// Services pack their arguments into one text and hand it, with an action number, to
// callaction_void; queries compare or parse the text that callaction_retstr returns. Three static
// values carry state between calls: the disabled flag, the y of the last banner request and the
// call count for full-screen adverts. The start-up, resume and play entry points lead to the
// counting overload of showChartboost, which decides when the plain overload asks for an advert.
// The offerwall, the cross interstitial, the more-games services and the feed list do not look at
// the disabled flag.
bool KQUtils::s_adsDisabled = false;
// Holds the y as given to showAds, before conversion to screen pixels; -1 until a call gets past
// the start check.
int KQUtils::s_adsLastPosY = -1;
// Start-up, resume and play calls share this count, so together they add up towards the next
// advert.
int KQUtils::s_interstitialCounter = 0;

namespace {

using kq::flag;
using kq::orEmpty;

// The numbers select the service on the Java side, so one may change only together with its
// counterpart there.
enum Action : int {
    kShowBanner = 12,
    kHideBanner = 13,
    kMoreGameButton = 19,
    kHideMoreGameButton = 20,
    kMoreGameData = 21,
    kMoreGameFolder = 24,
    kMoreGameDialog = 25,
    kFullScreenAdvert = 31,
    kAdsVisible = 36,
    kPrepareFullScreen = 41,
    kShowFullScreen = 42,
    kAdsReallyVisible = 57,
    kMoreGameEnabled = 79,
    kMoreGameDialogClickCallback = 83,
    kMoreGameEventCallback = 89,
    kShowOfferwall = 92,
    kOfferwallReady = 93,
    kOfferwallReward = 96,
    kParentControl = 97,
    kAdsSize = 102,
    kInterstitialReady = 118,
    kCrossInterstitial = 135,
    kShowFeedList = 139,
    kHideFeedList = 140,
};

void log(const char* operation, const char* message) {
    engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: %s", operation, message);
}

/// Services that need the framework started end the app otherwise: the start-up order is broken.
bool requireStarted(const char* operation) {
    if (KQUtils::isStarted()) return true;
    log(operation, "please call ::start");
    engine::Director::getInstance()->end();
    return false;
}

}  // namespace

// Sets the flag for later calls and sends nothing; taking down a banner that is already up needs
// hideAds.
void KQUtils::setAdsDisabled(bool disabled) {
    s_adsDisabled = disabled;
}

bool KQUtils::isAdsDisabled() {
    return s_adsDisabled;
}

// The field order of the text is position, x, y, w, h, text, then the converted size. With a
// screen scale of 2 and a viewport origin of 0, x = 10, y = -1 and w = 0 go out as 20, -1 and 0.
void KQUtils::showAds(const char* text, char position, int x, int y, int w, int h, KQAlignment a,
                      const engine::Vec2& size) {
    if (!requireStarted("showAds")) return;
    // Stored before the disabled test, so getAdsLastPosY follows the layout the game asked for
    // even while adverts are off.
    s_adsLastPosY = y;
    if (s_adsDisabled) return;
    // Negative positions are codes of the Java side and go unconverted.
    const int screenX = x >= 0 ? design2RuntimeX(x, a) : x;
    const int screenY = y >= 0 ? design2RuntimeY(y, a) : y;
    // Zero passes unchanged here together with the negative values, while a position of zero is
    // converted because it may still need the origin shift.
    const int screenW = w > 0 ? design2RuntimeW(w) : w;
    const int screenH = h > 0 ? design2RuntimeH(h) : h;
    const int sizeW = design2RuntimeW(static_cast<int>(size.x));
    const int sizeH = design2RuntimeH(static_cast<int>(size.y));
    callaction_void(kShowBanner, kq::format("%c,%d,%d,%d,%d,%s,%d,%d", position, screenX, screenY, screenW,
                                            screenH, orEmpty(text), sizeW, sizeH)
                                     .c_str());
}

// Not tied to the disabled flag, so a banner shown earlier can still be removed after adverts are
// switched off.
void KQUtils::hideAds() {
    callaction_void(kHideBanner, "");
}

int KQUtils::getAdsLastPosY() {
    return s_adsLastPosY;
}

bool KQUtils::isAdsVisible() {
    return callaction_retstr(kAdsVisible, "") == "Y";
}

bool KQUtils::isAdsReallyVisible() {
    return callaction_retstr(kAdsReallyVisible, "") == "Y";
}

engine::Size KQUtils::getAdsSize(char code) {
    const char parameter[2] = {code, '\0'};
    // Starting at 0 gives an empty size when the answer holds no numbers.
    float w = 0;
    float h = 0;
    parsePositionCString(callaction_retstr(kAdsSize, parameter).c_str(), w, h);
    return engine::Size(runtime2DesignW(static_cast<int>(w)), runtime2DesignH(static_cast<int>(h)));
}

void KQUtils::prepareAdsFullScreen(const char* text) {
    if (!s_adsDisabled) callaction_void(kPrepareFullScreen, text);
}

void KQUtils::showAdsFullScreen() {
    if (!s_adsDisabled) callaction_void(kShowFullScreen, "");
}

void KQUtils::showChartboost(KQChartboostLocation location) {
    if (!s_adsDisabled)
        callaction_void(kFullScreenAdvert, kq::format("%d", static_cast<int>(location)).c_str());
}

// Counts the call and asks for an advert when the count reaches n or either force flag is set.
// With n = 3 and no force, two calls pass quietly and the third one shows; a forced call also
// starts the count afresh.
void KQUtils::showChartboost(int n, bool force, bool force2, KQChartboostLocation location) {
    ++s_interstitialCounter;
    if (s_interstitialCounter == n || force || force2) {
        showChartboost(location);
        // Reset even when adverts are disabled and the call above sent nothing, so the count
        // starts from zero again either way.
        s_interstitialCounter = 0;
    }
}

// The first run after an install and skipped starts return before the counter is touched, so they
// do not bring the next advert closer.
void KQUtils::showChartboostOnAppStartup(bool skip, bool force, bool force2, int n) {
    if (isFirstRunAfterInstall() || skip) return;
    showChartboost(n, force, force2, KQChartboostLocationStartup);
}

void KQUtils::showChartboostOnAppResume(bool force, bool force2, int n) {
    showChartboost(n, force, force2, KQChartboostLocationResume);
}

// The very first play shows no advert and is not counted; it only stores that it happened. The
// second accepted play is the first one to reach the counter. The unnamed first parameter has no
// effect.
void KQUtils::showChartboostOnPlayButton(bool, bool force, bool force2, int n) {
    // A refused click leaves both the counter and the first-play mark as they were.
    if (!canClick("playClick", 3000)) return;
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    // This test must come before the mark is cleared below, or the first play would already count.
    // A missing key reads as true, which is how a new install is recognised.
    if (!store.getBoolForKey("isFirstPlay", true))
        showChartboost(n, force, force2, KQChartboostLocationStartup);
    if (store.getBoolForKey("isFirstPlay", true)) {
        store.setBoolForKey("isFirstPlay", false);
        store.flush();
    }
}

// The location is not used: the answer is the same for each one.
bool KQUtils::isInterstitialReady(KQChartboostLocation) {
    if (s_adsDisabled) return false;
    return callaction_retstr(kInterstitialReady, "") == "1";
}

void KQUtils::setChartboostParentControlEnabled() {
    callaction_void(kParentControl, "");
}

void KQUtils::showZendryCrossInterstitial() {
    engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s",
                     "KQUtils::showZendryCrossInterstitial Play Ads");
    callaction_void(kCrossInterstitial, "");
}

void KQUtils::showOfferwall() {
    callaction_void(kShowOfferwall, "");
}

bool KQUtils::isOfferwallReady() {
    return callaction_retstr(kOfferwallReady, "") == "1";
}

void KQUtils::checkOfferwallRewardOnStartup() {
    callaction_void(kOfferwallReward, "");
}

// Sends w, h, both alignments and the flag, with no position. Each alignment must be 1 or 2;
// otherwise the call is logged and nothing is sent.
void KQUtils::showMoreGameButtonNew(int w, int h, int hAlign, int vAlign, bool flagValue) {
    auto valid = [](int alignment) { return alignment == 1 || alignment == 2; };
    if (!valid(hAlign) || !valid(vAlign)) {
        engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s",
                         "Wrong Alignment Parameter for showMoreGameButtonNew.");
        return;
    }
    callaction_void(kMoreGameButton, kq::format("%d,%d,%d,%d,%s", design2RuntimeW(w), design2RuntimeH(h),
                                                hAlign, vAlign, flag(flagValue))
                                         .c_str());
}

// Uses the same action number as showMoreGameButtonNew but sends seven fields instead of five: x,
// y, w, h, c, a, b. Negative positions go through unconverted, as in showAds.
void KQUtils::showMoreGameButton(int x, int y, int w, int h, const char* a, const char* b,
                                 KQAlignment alignment, char c) {
    const int screenX = x >= 0 ? design2RuntimeX(x, alignment) : x;
    const int screenY = y >= 0 ? design2RuntimeY(y, alignment) : y;
    const std::string parameter =
        kq::format("%d,%d,%d,%d,%c", screenX, screenY, design2RuntimeW(w), design2RuntimeH(h), c) + "," +
        orEmpty(a) + "," + orEmpty(b);
    callaction_void(kMoreGameButton, parameter.c_str());
}

void KQUtils::hideMoreGameButton() {
    callaction_void(kHideMoreGameButton, "");
}

void KQUtils::updateMoreGameData(const char* text, bool flagValue, const char* appId) {
    const std::string id = orEmpty(appId);
    // A missing or placeholder id only brings up the message; the update still goes on and sends
    // the id as it is.
    if (id.empty() || id == "debug_appid") showMessage("ERROR", "please set APPID");
    if (!requireStarted("updateMoreGameData")) return;
    callaction_void(kMoreGameData, (std::string(orEmpty(text)) + "," + flag(flagValue) + "," + id).c_str());
}

void KQUtils::setMoreGameFolder(const char* folder) {
    callaction_void(kMoreGameFolder, folder);
}

void KQUtils::showMoreGameDialog(const char* a, const char* b) {
    callaction_void(kMoreGameDialog, (std::string(orEmpty(a)) + "," + orEmpty(b)).c_str());
}

bool KQUtils::isMoreGameEnabled() {
    // Anything but "0" counts as enabled, including an empty answer, unlike the other queries
    // here, which need an exact "Y" or "1".
    return callaction_retstr(kMoreGameEnabled, "") != "0";
}

void KQUtils::setMoreGameDialogClickCallbackEnabled(bool enabled) {
    callaction_void(kMoreGameDialogClickCallback, flag(enabled));
}

void KQUtils::setMoreGameEventCallbackEnabled() {
    callaction_void(kMoreGameEventCallback, "");
}

// The four values go out as given, without conversion to screen pixels, rounded to two decimals:
// 1.5 becomes "1.50".
void KQUtils::showFeedList(float x, float y, float w, float h) {
    callaction_void(kShowFeedList,
                    kq::format("%.2f|||%.2f|||%.2f|||%.2f", static_cast<double>(x), static_cast<double>(y),
                               static_cast<double>(w), static_cast<double>(h))
                        .c_str());
}

void KQUtils::hideFeedList() {
    callaction_void(kHideFeedList, "");
}
