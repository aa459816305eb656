// Platform services of KQUtils: the parameter text of every action code, the advert policies, cached
// device queries, package names, permissions and the design-to-screen conversions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/render/GLView.h"
#include "framework/core/KQUtils.h"
#include "tests/framework/core/KQPlatformTest.h"

namespace {

using engine::JavaCall;

// These three helpers build the expected record of one call to the Java side: method, action code,
// extra number and parameter text. Plain and returning calls carry 0 as the extra number.
JavaCall voidCall(int code, const std::string& parameter) {
    return {"cpp_actionvoid", code, 0, parameter};
}
// The extra number is the caller's tag, or -1 where a message box is shown without a callback.
JavaCall callbackCall(int code, int extra, const std::string& parameter) {
    return {"cpp_actionvoid_callback", code, extra, parameter};
}
JavaCall returningCall(int code, const std::string& parameter = "") {
    return {"cpp_action_retstring", code, 0, parameter};
}

// Stands in wherever a callback is required. The tests using it look at the outgoing call alone,
// so it is never expected to do anything.
void ignore(int, const char*) {}

// Starts KQUtils on a screen with a scale of 2 and a side margin. Scaled lengths, scaled positions
// and unscaled values then all give different numbers in the recorded calls.
class KQUtilsServicesTest : public kqtest::KQPlatformTest {
protected:
    void SetUp() override {
        KQPlatformTest::SetUp();
        // Scale 2 with the viewport at (32, 0): 1536 x 2726 pixels of design centred in the frame.
        showAllInFrame(1600, 2726);
        // Started after the base setup because services such as showAds and updateMoreGameData
        // refuse to work before start.
        KQUtils::start();
    }

    // ShowAll takes the smaller of the two scales and centres the rest. A 1600 x 2726 frame gives
    // min(2.08, 2) = 2, so the 1536 pixels of width leave 64, or 32 on each side.
    void showAllInFrame(float width, float height) {
        engine::GLView* view = director()->getOpenGLView();
        view->setFrameSize(width, height);
        view->setDesignResolutionSize(768, 1363, engine::ResolutionPolicy::ShowAll);
    }

    /// Fresh service state (caches, counters), started, with no calls recorded.
    void restart() {
        // Resetting forgets cached answers and advert counts but also undoes the start, so start
        // has to follow. The calls are cleared last, leaving the list for what the case itself
        // sends.
        KQUtils::resetPlatformState();
        KQUtils::start();
        java().clearCalls();
    }

    /// How many times action code was sent, in any form.
    int sent(int code) const {
        int count = 0;
        // The comparison adds 1 or 0. The method name isn't looked at, so plain, callback and
        // returning calls with the same code count alike.
        for (const JavaCall& call : calls()) count += call.code == code;
        return count;
    }
};

TEST_F(KQUtilsServicesTest, EveryActionCodeSendsItsParameterText) {
    // Each row gives the full list of calls in order, so an extra or missing call fails as well as
    // a wrong text. promptForRating, for example, must send code 23 and then the event with code
    // 43.
    const struct {
        const char* what;
        std::function<void()> call;
        std::vector<JavaCall> expected;
    } cases[] = {
        {"openURL", [] { KQUtils::openURL("http://a", false); }, {voidCall(1, "http://a")}},
        {"openURL flag", [] { KQUtils::openURL("http://a", true); }, {voidCall(1, "http://a|||1")}},
        {"openMossbrook link", [] { KQUtils::openMossbrook("http://b"); }, {voidCall(1, "http://b")}},
        {"sendEMail",
         [] { KQUtils::sendEMail("to", "subject", nullptr, "body"); },
         {voidCall(2, "to|subject||body")}},
        {"showMessageYesNo",
         [] { KQUtils::showMessageYesNo("text", 5, ignore); },
         {callbackCall(3, 5, "text")}},
        {"showMessageYesNo title",
         [] { KQUtils::showMessageYesNo("title", "text", 6, ignore); },
         {callbackCall(3, 6, "title|text")}},
        {"showMessage", [] { KQUtils::showMessage("text"); }, {callbackCall(7, -1, "text")}},
        {"showMessage title",
         [] { KQUtils::showMessage("title", "text"); },
         {callbackCall(7, -1, "title|text")}},
        {"sharePhoto", [] { KQUtils::sharePhoto("a", "b", "c"); }, {voidCall(8, "c|a|b")}},
        {"sharePhoto absent", [] { KQUtils::sharePhoto("a", nullptr, nullptr); }, {voidCall(8, "|a|")}},
        {"facebookUploadPhoto", [] { KQUtils::facebookUploadPhoto("a", "b", "c"); }, {voidCall(8, "c|a|b")}},
        {"richSharePhoto", [] { KQUtils::richSharePhoto("a", "b", "c", "d"); }, {voidCall(8, "|a|b")}},
        {"showAds",
         [] {
             // The x position is 10 * 2 + 32 = 52 and y is 20 * 2 = 40; width and height are
             // doubled without the margin. The last pair is cut to whole numbers before scaling:
             // 50.7 becomes 50 and then 100, where doubling first would give 101. In the rows
             // below, -2 and -1 are codes rather than positions and go out unscaled.
             KQUtils::showAds("ads", '5', 10, 20, 30, 40, KQAlignmentOrigin, {50.7f, 60.2f});
         },
         {voidCall(12, "5,52,40,60,80,ads,100,120")}},
        {"showAds no origin",
         [] { KQUtils::showAds("", '1', 10, 20, 30, 40, KQAlignmentNoOrigin, {}); },
         {voidCall(12, "1,20,40,60,80,,0,0")}},
        {"showAds double origin",
         [] { KQUtils::showAds("", '1', 10, 20, 30, 40, KQAlignmentDoubleOrigin, {}); },
         {voidCall(12, "1,84,40,60,80,,0,0")}},
        {"showAds codes",
         [] { KQUtils::showAds("", '5', -2, -1, 0, 0, KQAlignmentOrigin, {}); },
         {voidCall(12, "5,-2,-1,0,0,,0,0")}},
        {"hideAds", [] { KQUtils::hideAds(); }, {voidCall(13, "")}},
        {"showMoreGameButtonNew",
         [] { KQUtils::showMoreGameButtonNew(100, 50, 1, 2, true); },
         {voidCall(19, "200,100,1,2,1")}},
        {"showMoreGameButton",
         [] { KQUtils::showMoreGameButton(10, -1, 30, 40, "a", "b", KQAlignmentNoOrigin, 'x'); },
         {voidCall(19, "20,-1,60,80,x,a,b")}},
        {"hideMoreGameButton", [] { KQUtils::hideMoreGameButton(); }, {voidCall(20, "")}},
        {"updateMoreGameData",
         [] { KQUtils::updateMoreGameData("data", true, "app"); },
         {voidCall(21, "data,1,app")}},
        {"checkRatingOnStartup",
         [] { KQUtils::checkRatingOnStartup(nullptr, "b", "url", false); },
         {voidCall(22, ",b,url,0")}},
        {"promptForRating",
         [] { KQUtils::promptForRating("a", "b", "c", true); },
         {voidCall(23, "a,b,c,1"), voidCall(43, "initiativeRate")}},
        {"setMoreGameFolder", [] { KQUtils::setMoreGameFolder("more/"); }, {voidCall(24, "more/")}},
        {"showMoreGameDialog", [] { KQUtils::showMoreGameDialog("a", "b"); }, {voidCall(25, "a,b")}},
        {"showMessage3Button",
         [] { KQUtils::showMessage3Button("text", 4, ignore); },
         {callbackCall(27, 4, "text")}},
        {"showMessage3Button title",
         [] { KQUtils::showMessage3Button("t", "x", "b1", nullptr, "b3", 4, ignore); },
         {callbackCall(27, 4, "t|x|b1|b3")}},
        {"showMessage3Button no title",
         [] { KQUtils::showMessage3Button(nullptr, "x", "b1", "b2", nullptr, 4, ignore); },
         {callbackCall(27, 4, "x|b1|b2")}},
        {"showAwardDialog", [] { KQUtils::showAwardDialog("a", "b"); }, {voidCall(29, "a|b")}},
        {"showARCamera",
         [] { KQUtils::showARCamera(9, "text", true, false, true, false, ignore, true, "extra"); },
         {callbackCall(30, 9, "text|1|0|1|0|1|extra")}},
        {"selectPhotoFromDeviceAlbum",
         [] { KQUtils::selectPhotoFromDeviceAlbum(3, ignore, true); },
         {callbackCall(30, 3, "|0|0|0|0|0|OPEN_ALBUM,1")}},
        {"selectPhotoFromDeviceCamera",
         [] { KQUtils::selectPhotoFromDeviceCamera(3, ignore, false); },
         {callbackCall(30, 3, "|0|0|0|0|0|OPEN_CAMERA,0")}},
        {"showChartboost", [] { KQUtils::showChartboost(KQChartboostLocationResume); }, {voidCall(31, "2")}},
        {"backPressed", [] { KQUtils::backPressed(); }, {returningCall(32)}},
        {"getDeviceType", [] { KQUtils::getDeviceType(); }, {returningCall(33)}},
        {"isAdsVisible", [] { KQUtils::isAdsVisible(); }, {returningCall(36)}},
        {"getTemporaryFolderPath", [] { KQUtils::getTemporaryFolderPath(); }, {returningCall(40)}},
        {"prepareAdsFullScreen", [] { KQUtils::prepareAdsFullScreen("t"); }, {voidCall(41, "t")}},
        {"showAdsFullScreen", [] { KQUtils::showAdsFullScreen(); }, {voidCall(42, "")}},
        {"umengEvent",
         [] { KQUtils::umengEvent("name", "a", "b", nullptr, "ignored", nullptr); },
         {voidCall(43, "name,a,b")}},
        {"umengEvent0", [] { KQUtils::umengEvent0("name"); }, {voidCall(43, "name")}},
        {"umengEvent1", [] { KQUtils::umengEvent1("name", "x"); }, {voidCall(43, "name,x")}},
        {"talkingStartRecord",
         [] { KQUtils::talkingStartRecord(1.5f, 2, 3, true, 0.25f, 8, ignore); },
         {callbackCall(45, 8, "1.500000,2.000000,3.000000,1,0.250000")}},
        {"talkingStopRecord", [] { KQUtils::talkingStopRecord(); }, {voidCall(46, "")}},
        {"talkingStartPlayLast",
         [] { KQUtils::talkingStartPlayLast(0.5f, 2, ignore); },
         {callbackCall(47, 2, "0.500000")}},
        {"talkingStopPlaying", [] { KQUtils::talkingStopPlaying(true); }, {voidCall(48, "1")}},
        {"clearAllLocalNotifications", [] { KQUtils::clearAllLocalNotifications(); }, {voidCall(49, "")}},
        {"addLocalNotification",
         [] { KQUtils::addLocalNotification("come back", 3600, false, nullptr); },
         {voidCall(50, "come back|3600.000000|0|")}},
        {"isAdsReallyVisible", [] { KQUtils::isAdsReallyVisible(); }, {returningCall(57)}},
        {"showForParentDialog",
         [] { KQUtils::showForParentDialog("app", "link"); },
         {voidCall(63, "app|link")}},
        {"isNetworkAvailable", [] { KQUtils::isNetworkAvailable(); }, {returningCall(64)}},
        {"getPlatformStoreName", [] { KQUtils::getPlatformStoreName(); }, {returningCall(78)}},
        {"isMoreGameEnabled", [] { KQUtils::isMoreGameEnabled(); }, {returningCall(79)}},
        {"getSystemUptime", [] { KQUtils::getSystemUptime(); }, {returningCall(80)}},
        {"setMoreGameDialogClickCallbackEnabled",
         [] { KQUtils::setMoreGameDialogClickCallbackEnabled(false); },
         {voidCall(83, "0")}},
        {"setRateClickCallbackEnabled",
         [] { KQUtils::setRateClickCallbackEnabled(true); },
         {voidCall(86, "1")}},
        {"setMoreGameEventCallbackEnabled",
         [] { KQUtils::setMoreGameEventCallbackEnabled(); },
         {voidCall(89, "")}},
        {"playVideo",
         [] {
             // The rectangle is doubled but gets no margin added: x = 10 becomes 20, not 52. An
             // empty rectangle is still sent, as four zeros, so the number of fields stays the
             // same.
             KQUtils::playVideo("v.mp4", ignore, "skip.png", {10, 20, 30, 40}, {});
         },
         {callbackCall(90, 0, "v.mp4|skip.png|20,40,60,80|0,0,0,0")}},
        {"showOfferwall", [] { KQUtils::showOfferwall(); }, {voidCall(92, "")}},
        {"isOfferwallReady", [] { KQUtils::isOfferwallReady(); }, {returningCall(93)}},
        {"checkOfferwallRewardOnStartup",
         [] { KQUtils::checkOfferwallRewardOnStartup(); },
         {voidCall(96, "")}},
        {"setChartboostParentControlEnabled",
         [] { KQUtils::setChartboostParentControlEnabled(); },
         {voidCall(97, "")}},
        {"getAdsSize", [] { KQUtils::getAdsSize('5'); }, {returningCall(102, "5")}},
        {"isWifiNetworkAvailable", [] { KQUtils::isWifiNetworkAvailable(); }, {returningCall(104)}},
        {"getDeviceOSFullname", [] { KQUtils::getDeviceOSFullname(); }, {returningCall(106)}},
        {"getAnalyticsStyleDeviceType", [] { KQUtils::getAnalyticsStyleDeviceType(); }, {returningCall(107)}},
        {"showVerificationDialog", [] { KQUtils::showVerificationDialog(12); }, {voidCall(108, "12")}},
        {"getLocalizedString", [] { KQUtils::getLocalizedString("key"); }, {returningCall(114, "key")}},
        {"playVibrateEffect", [] { KQUtils::playVibrateEffect(); }, {voidCall(117, "")}},
        {"isInterstitialReady",
         [] { KQUtils::isInterstitialReady(KQChartboostLocationResume); },
         {returningCall(118)}},
        {"firstTimeRating",
         [] { KQUtils::firstTimeRating(nullptr, "b", "c"); },
         {returningCall(126), voidCall(124, ",b,c")}},
        {"getZendryChannel", [] { KQUtils::getZendryChannel(); }, {returningCall(126)}},
        {"playUIImpactFeedback", [] { KQUtils::playUIImpactFeedback(2); }, {voidCall(133, "2")}},
        {"showZendryCrossInterstitial", [] { KQUtils::showZendryCrossInterstitial(); }, {voidCall(135, "")}},
        {"setZendryNativeAndroidVersion",
         [] { KQUtils::setZendryNativeAndroidVersion(3); },
         {returningCall(136, "3")}},
        {"showFeedList",
         [] { KQUtils::showFeedList(1, 2.5f, 3.25f, 4); },
         {voidCall(139, "1.00|||2.50|||3.25|||4.00")}},
        {"hideFeedList", [] { KQUtils::hideFeedList(); }, {voidCall(140, "")}},
        {"hasAndroidPermission list",
         [] {
             // The numbers are cast to the enum so that the expected text can be read straight
             // off: 3 and 5 are joined with a comma.
             KQUtils::hasAndroidPermission({AndroidPermission(3), AndroidPermission(5)});
         },
         {returningCall(6000, "3,5")}},
        {"hasAndroidPermission",
         [] { KQUtils::hasAndroidPermission(AndroidPermissionCamera); },
         {returningCall(6000, "1")}},
        {"requestAndroidPermission",
         [] { KQUtils::requestAndroidPermission(AndroidPermissionRecordAudio); },
         {voidCall(6001, "2")}},
    };
    for (const auto& c : cases) {
        // Needed for each row, since some answers are cached. firstTimeRating and getZendryChannel
        // both ask for code 126; without a fresh state the later one would send nothing and fail.
        restart();
        c.call();
        EXPECT_EQ(calls(), c.expected) << c.what;
    }
}

TEST_F(KQUtilsServicesTest, ReturningCallsReadTheirAnswers) {
    // The services don't share one way of saying yes. Code 36 wants exactly "Y", so "y" counts as
    // no, while code 93 wants "1" and rejects "Y". Code 32 accepts "10" as well as "1". Code 79
    // treats an empty answer as yes and "0" as no.
    const struct {
        int code;
        const char* answer;
        std::function<bool()> read;
        bool expected;
    } cases[] = {
        {32, "1", [] { return KQUtils::backPressed(); }, true},
        {32, "10", [] { return KQUtils::backPressed(); }, true},
        {32, "", [] { return KQUtils::backPressed(); }, false},
        {36, "Y", [] { return KQUtils::isAdsVisible(); }, true},
        {36, "y", [] { return KQUtils::isAdsVisible(); }, false},
        {57, "Y", [] { return KQUtils::isAdsReallyVisible(); }, true},
        {64, "N", [] { return KQUtils::isNetworkAvailable(); }, false},
        {79, "0", [] { return KQUtils::isMoreGameEnabled(); }, false},
        {79, "", [] { return KQUtils::isMoreGameEnabled(); }, true},
        {93, "1", [] { return KQUtils::isOfferwallReady(); }, true},
        {93, "Y", [] { return KQUtils::isOfferwallReady(); }, false},
        {104, "Y", [] { return KQUtils::isWifiNetworkAvailable(); }, true},
        {118, "1", [] { return KQUtils::isInterstitialReady(KQChartboostLocationStartup); }, true},
        {6000, "Y", [] { return KQUtils::hasAndroidPermission(AndroidPermissionCamera); }, true},
        {6000, "N", [] { return KQUtils::hasAndroidPermission(AndroidPermissionCamera); }, false},
    };
    for (const auto& c : cases) {
        // No restart between rows: code 32 is read three times in a row with changing answers,
        // which shows that these reads aren't cached.
        java().setAnswer(c.code, c.answer);
        EXPECT_EQ(c.read(), c.expected) << "code " << c.code << " answer \"" << c.answer << "\"";
    }
    java().setAnswer(80, "12345");
    EXPECT_EQ(KQUtils::getSystemUptime(), 12345);
    // An empty answer reads as 0 rather than as an error.
    java().setAnswer(80, "");
    EXPECT_EQ(KQUtils::getSystemUptime(), 0);
    // The Java side answers in screen pixels and the caller gets design units, so at scale 2
    // {200,100} becomes 100 x 50.
    java().setAnswer(102, "{200,100}");
    const engine::Size adsSize = KQUtils::getAdsSize('5');
    EXPECT_FLOAT_EQ(adsSize.width, 100);
    EXPECT_FLOAT_EQ(adsSize.height, 50);
}

TEST_F(KQUtilsServicesTest, DeviceQueriesAreAskedUntilTheFirstNonEmptyAnswerAndThenKept) {
    // An empty answer must not be kept, otherwise a question asked too early would fix the device
    // type as unknown for the rest of the run.
    java().setAnswer(33, "");
    EXPECT_EQ(KQUtils::getDeviceType(), "");
    java().setAnswer(33, "Nexus");
    EXPECT_EQ(KQUtils::getDeviceType(), "Nexus");
    java().setAnswer(33, "Other");
    EXPECT_EQ(KQUtils::getDeviceType(), "Nexus");
    // Asked once for the empty answer and once for "Nexus". The third read came from the cache,
    // which is why "Other" never showed up.
    EXPECT_EQ(sent(33), 2);

    EXPECT_EQ(KQUtils::getPlatformStoreName(), "GooglePlay");
    EXPECT_EQ(KQUtils::getZendryChannel(), "GOOGLE_PLAY");
    KQUtils::getPlatformStoreName();
    KQUtils::getZendryChannel();
    // Two reads of each, one question sent: the first answer was not empty and so was kept at
    // once.
    EXPECT_EQ(sent(78), 1);
    EXPECT_EQ(sent(126), 1);
}

TEST_F(KQUtilsServicesTest, DeviceTypeTests) {
    // The last three columns widen step by step: iPhone and iPad1 count as slow in all of them,
    // iPad2 from the second on, iPadMini1 in the third alone. The general low column is separate:
    // it takes in the Android phone but leaves out iPad1.
    const struct {
        const char* type;
        bool iPhone5, small, low, iosLow, iosLowIPad2, iosLowIPad2Mini1;
    } cases[] = {
        {"iPhone5", true, true, false, false, false, false},
        {"iPhone", false, true, true, true, true, true},
        {"AndroidPhone", false, false, true, false, false, false},
        {"iPad1", false, false, false, true, true, true},
        {"iPad2", false, false, false, false, true, true},
        {"iPadMini1", false, false, false, false, false, true},
        {"Desktop", false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // The device type is cached after its first answer, so without this the second row would
        // still be tested as an iPhone5.
        restart();
        java().setAnswer(33, c.type);
        EXPECT_EQ(KQUtils::isIPhone5(), c.iPhone5) << c.type;
        EXPECT_EQ(KQUtils::isSmallScreen(), c.small) << c.type;
        EXPECT_EQ(KQUtils::isLowPerformanceDevice(), c.low) << c.type;
        EXPECT_EQ(KQUtils::isIosLowPerformanceDevice(), c.iosLow) << c.type;
        EXPECT_EQ(KQUtils::isIosLowPerformanceDeviceIPad2(), c.iosLowIPad2) << c.type;
        EXPECT_EQ(KQUtils::isIosLowPerformanceDeviceIPad2Mini1(), c.iosLowIPad2Mini1) << c.type;
    }
}

TEST_F(KQUtilsServicesTest, InterstitialCountingPolicy) {
    // The advert is due on the n-th call since the last one shown, and showing it starts the count
    // again. With n = 3 and the second call forced, calls 3, 4 and 5 count 1, 2, 3, so the next
    // advert comes at call 5. With n = 0 counting alone never shows one.
    const struct {
        const char* what;
        int n;
        std::vector<bool> forced;  // one entry per call
        std::vector<int> shownAt;  // the calls (from 1) that send code 31
    } cases[] = {
        {"every third", 3, {0, 0, 0, 0, 0, 0, 0}, {3, 6}},
        {"every call", 1, {0, 0, 0}, {1, 2, 3}},
        {"never unless forced", 0, {0, 0, 1, 0, 0}, {3}},
        {"forcing resets the count", 3, {0, 1, 0, 0, 0}, {2, 5}},
    };
    for (const auto& c : cases) {
        restart();
        std::vector<int> shownAt;
        for (size_t i = 0; i < c.forced.size(); ++i) {
            // The service returns nothing to tell whether it showed an advert, so the number of
            // code 31 calls is compared before and after.
            const int before = sent(31);
            KQUtils::showChartboost(c.n, c.forced[i], false, KQChartboostLocationStartup);
            if (sent(31) > before) shownAt.push_back(static_cast<int>(i) + 1);
        }
        EXPECT_EQ(shownAt, c.shownAt) << c.what;
    }
    // The second force flag forces as well.
    restart();
    // A first call with n = 5 is not due by counting, so the advert can come from the flag alone.
    // The resume location goes out as "2".
    KQUtils::showChartboost(5, false, true, KQChartboostLocationResume);
    EXPECT_EQ(calls(), std::vector<JavaCall>{voidCall(31, "2")});
}

TEST_F(KQUtilsServicesTest, DisabledAdvertsCountButSendNothing) {
    KQUtils::setAdsDisabled(true);
    // Cleared after the switch, so that the check for an empty list covers just the advert calls
    // below.
    java().clearCalls();
    KQUtils::showChartboost(2, false, false, KQChartboostLocationStartup);
    KQUtils::showChartboost(2, false, false, KQChartboostLocationStartup);  // due: counter resets
    KQUtils::prepareAdsFullScreen("t");
    KQUtils::showAdsFullScreen();
    KQUtils::showAds("", '5', 1, 7, 1, 1, KQAlignmentOrigin, {});
    // The Java side would say that an advert is ready. The result must still be false, and the
    // empty list below shows that the question wasn't even sent.
    java().setAnswer(118, "1");
    EXPECT_FALSE(KQUtils::isInterstitialReady(KQChartboostLocationStartup));
    EXPECT_TRUE(calls().empty());
    // The value kept is the 7 that was passed in, in design units, not the scaled 14.
    EXPECT_EQ(KQUtils::getAdsLastPosY(), 7) << "the banner y is stored before the check";

    KQUtils::setAdsDisabled(false);
    KQUtils::showChartboost(2, false, false, KQChartboostLocationStartup);
    // The count stood at 0 after the second disabled call, so this one makes it 1 of 2 and the
    // next one is due. Had the count not restarted, an advert would have appeared here.
    EXPECT_EQ(sent(31), 0) << "the count restarted when the disabled advert was due";
    KQUtils::showChartboost(2, false, false, KQChartboostLocationStartup);
    EXPECT_EQ(sent(31), 1);
}

TEST_F(KQUtilsServicesTest, StartupAndPlayButtonAdverts) {
    // The fixture's start made this the first run after installation.
    KQUtils::showChartboostOnAppStartup(false, true, false, 1);
    EXPECT_EQ(sent(31), 0);
    // Clearing the stored flag stands in for a later run of the app, when startup adverts are
    // allowed.
    engine::KeyValueStore::instance().setBoolForKey("isFirstRunAfterInstall", false);
    KQUtils::showChartboostOnAppStartup(true, true, false, 1);
    EXPECT_EQ(sent(31), 0) << "skipped";
    KQUtils::showChartboostOnAppStartup(false, false, false, 1);
    KQUtils::showChartboostOnAppResume(false, false, 1);
    // The list isn't cleared beforehand, so the exact match also shows that neither start nor the
    // two refused calls sent anything.
    const std::vector<JavaCall> expected = {voidCall(31, "1"), voidCall(31, "2")};
    EXPECT_EQ(calls(), expected);

    java().clearCalls();
    KQUtils::showChartboostOnPlayButton(false, true, false, 1);
    EXPECT_EQ(sent(31), 0) << "the very first play shows nothing";
    // The refused first press has to clear the stored flag, or later presses would be taken for
    // the first play again. The default of true makes a missing entry fail the check.
    EXPECT_FALSE(engine::KeyValueStore::instance().getBoolForKey("isFirstPlay", true));
    clock().advance(1);
    KQUtils::showChartboostOnPlayButton(false, true, false, 1);
    EXPECT_EQ(sent(31), 0) << "refused within 3 s";
    // By now 4 s have passed since the first press and 3 s since the refused one, so the waiting
    // time is over counted from either.
    clock().advance(3);
    KQUtils::showChartboostOnPlayButton(false, true, false, 1);
    EXPECT_EQ(sent(31), 1);
}

TEST_F(KQUtilsServicesTest, ServicesThatNeedStartEndTheEngineBeforeIt) {
    // Undoes the start made by the fixture. The calls are cleared afterwards so that the final
    // comparison sees just the two services below.
    KQUtils::resetPlatformState();
    java().clearCalls();
    KQUtils::showAds("", '5', 1, 7, 1, 1, KQAlignmentOrigin, {});
    EXPECT_TRUE(engine::Log::contains("showAds: please call ::start"));
    // Here -1 means that no position has been stored: before start the banner's y is not noted.
    // Disabled adverts differ in this, as they store it and then send nothing.
    EXPECT_EQ(KQUtils::getAdsLastPosY(), -1);
    KQUtils::updateMoreGameData("data", false, "debug_appid");
    EXPECT_TRUE(engine::Log::contains("updateMoreGameData: please call ::start"));
    EXPECT_TRUE(director()->isEnded());
    // The warning about the app id is still sent, but the data with code 21 doesn't follow, and
    // neither does the banner with code 12.
    EXPECT_EQ(calls(), std::vector<JavaCall>{callbackCall(7, -1, "ERROR|please set APPID")});
}

TEST_F(KQUtilsServicesTest, MoreGameDataWithoutAppIdWarnsAndGoesOn) {
    // The cast gives the list a single element type; a bare nullptr next to string literals would
    // not compile. The three values stand for an absent, an empty and a placeholder id.
    for (const char* appId : {static_cast<const char*>(nullptr), "", "debug_appid"}) {
        java().clearCalls();
        KQUtils::updateMoreGameData("data", false, appId);
        // A std::string must not be built from a null pointer. The service sends a null id as
        // empty text, so the expected parameter ends right after the comma.
        const std::string sentId = appId ? appId : "";
        const std::vector<JavaCall> expected = {callbackCall(7, -1, "ERROR|please set APPID"),
                                                voidCall(21, "data,0," + sentId)};
        EXPECT_EQ(calls(), expected) << (appId ? appId : "null");
    }
    // Unlike a call before start, a missing app id is just a warning and the engine keeps running.
    EXPECT_FALSE(director()->isEnded());
}

TEST_F(KQUtilsServicesTest, LoggedServices) {
    java().clearCalls();
    // The alignment pair 1 and 2 is accepted in the table of action codes. The pairs 0 and 1 here
    // and 1 and 3 below are refused with a log line and nothing is sent.
    KQUtils::showMoreGameButtonNew(10, 10, 0, 1, false);
    KQUtils::showMoreGameButtonNew(10, 10, 1, 3, false);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(engine::Log::contains("Wrong Alignment Parameter for showMoreGameButtonNew."));
    // Comes after the check for an empty list because this service does send a call, code 135,
    // besides writing its log line.
    KQUtils::showZendryCrossInterstitial();
    EXPECT_TRUE(engine::Log::contains("KQUtils::showZendryCrossInterstitial Play Ads"));
    KQUtils::requestAndroidPermission({AndroidPermission(3), AndroidPermission(5)});
    EXPECT_TRUE(engine::Log::contains("KQUtils Request Android Permission : 3,5."));
}

TEST_F(KQUtilsServicesTest, FirstTimeRatingByChannel) {
    // Two channels have a rating call of their own, code 124 with three fields. XIAOMI goes the
    // way of checkRatingOnStartup instead: code 22, with a fourth field of 0 for its flag.
    const struct {
        const char* channel;
        JavaCall expected;
    } cases[] = {
        {"GOOGLE_PLAY", voidCall(124, "a,b,c")},
        {"CAFE_BAZAAR", voidCall(124, "a,b,c")},
        {"XIAOMI", voidCall(22, "a,b,c,0")},
    };
    for (const auto& c : cases) {
        restart();
        // Setting the channel after the restart is early enough, because start doesn't ask for it;
        // the question goes out when the rating service first needs it.
        java().settings().channel = c.channel;
        KQUtils::firstTimeRating("a", "b", "c");
        // The question for the channel, code 126, is recorded first, so the last call is the one
        // to compare.
        EXPECT_EQ(calls().back(), c.expected) << c.channel;
    }
}

TEST_F(KQUtilsServicesTest, FullPackageNameByChannel) {
    // The channel decides the suffix. A name that already ends in it is left alone, so applying
    // the function twice does no harm, as the second OPPO row shows. For GOOGLE_PLAY and for an
    // empty channel the base name is returned as it is.
    const struct {
        const char* channel;
        const char* base;
        const char* expected;
    } cases[] = {
        {"OPPO", "com.kids.fashion", "com.kids.fashion.nearme.gamecenter"},
        {"OPPO", "com.kids.fashion.nearme.gamecenter", "com.kids.fashion.nearme.gamecenter"},
        {"HUAWEI_GAME", "com.kids.fashion", "com.kids.fashion.game.huawei"},
        {"HIAPP", "com.kids.fashion", "com.kids.fashion.huawei.hiapp"},
        {"CAFE_BAZAAR", "com.kids.fashion", "com.kids.fashion.ir"},
        {"MMY", "com.kids.fashion", "com.kids.fashion.mmy"},
        {"GOOGLE_PLAY", "com.kids.fashion", "com.kids.fashion"},
        {"", "com.kids.fashion", "com.kids.fashion"},
    };
    for (const auto& c : cases) {
        // The channel answer is kept once it isn't empty, so each row needs a fresh state before
        // its own channel can take effect.
        restart();
        java().settings().channel = c.channel;
        EXPECT_EQ(KQUtils::getFullPackageName(c.base), c.expected) << c.channel << " " << c.base;
    }
}

TEST_F(KQUtilsServicesTest, PermissionListsAsText) {
    // A comma at the end adds no entry, but an empty field before a comma reads as 0: "3,,5" gives
    // 3, 0, 5 and ",4" gives 0, 4. Empty text gives an empty list, not a single 0.
    const struct {
        const char* text;
        std::vector<int> list;
    } cases[] = {
        {"3,5,", {3, 5}}, {"", {}}, {"7", {7}}, {"3,,5", {3, 0, 5}}, {",4", {0, 4}},
    };
    for (const auto& c : cases) {
        std::vector<int> read;
        // Copied into plain numbers so that the lists can be written as numbers in the table and
        // printed readably on failure.
        for (AndroidPermission p : KQUtils::str2Permission(c.text)) read.push_back(p);
        EXPECT_EQ(read, c.list) << "\"" << c.text << "\"";
    }
    EXPECT_EQ(KQUtils::permission2Str({}), "");
    // Joining puts no comma at the end, whereas reading accepts one, so the text produced here can
    // always be read back.
    EXPECT_EQ(KQUtils::permission2Str({AndroidPermission(3), AndroidPermission(5)}), "3,5");
}

TEST_F(KQUtilsServicesTest, DesignToScreenConversions) {
    // Positions are scaled and then moved by the margin, depending on the alignment: 10 * 2 = 20
    // without it, 20 + 32 = 52 with it once and 20 + 64 = 84 with it twice.
    EXPECT_EQ(KQUtils::design2RuntimeX(10, KQAlignmentOrigin), 52);
    EXPECT_EQ(KQUtils::design2RuntimeX(10, KQAlignmentNoOrigin), 20);
    EXPECT_EQ(KQUtils::design2RuntimeX(10, KQAlignmentDoubleOrigin), 84);
    EXPECT_EQ(KQUtils::design2RuntimeY(10, KQAlignmentOrigin), 20);
    // Sizes are scaled without a margin, as a width doesn't depend on where the viewport begins.
    EXPECT_EQ(KQUtils::design2RuntimeW(33), 66);
    EXPECT_EQ(KQUtils::design2RuntimeH(33), 66);
    // The way back to design units keeps the fraction: 33 pixels are 16.5 units and not 16.
    EXPECT_FLOAT_EQ(KQUtils::runtime2DesignW(33), 16.5f);
    EXPECT_FLOAT_EQ(KQUtils::runtime2DesignH(33), 16.5f);

    // Now the width sets the scale of 2 and the height has room left: 3000 - 2726 = 274, half of
    // it below the picture. The x margin becomes 0, so even the double origin adds nothing to x.
    showAllInFrame(1536, 3000);  // the viewport at (0, 137)
    EXPECT_EQ(KQUtils::design2RuntimeX(10, KQAlignmentDoubleOrigin), 20);
    EXPECT_EQ(KQUtils::design2RuntimeY(10, KQAlignmentOrigin), 157);
    EXPECT_EQ(KQUtils::design2RuntimeY(10, KQAlignmentNoOrigin), 20);
    EXPECT_EQ(KQUtils::design2RuntimeY(10, KQAlignment(7)), 157) << "any other value adds the origin once";
    // Twice the margin: 20 + 2 * 137 = 294.
    EXPECT_EQ(KQUtils::design2RuntimeY(10, KQAlignmentDoubleOrigin), 294);
}

TEST_F(KQUtilsServicesTest, DefaultAlbumLinkWhenNoneIsGiven) {
    // The link itself may change, so the test asks just for one call with code 1 that carries some
    // text.
    java().clearCalls();
    KQUtils::openMossbrook();
    // Has to stop the test when it fails, because the lines below read the first entry of the
    // list.
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].code, 1);
    EXPECT_FALSE(calls()[0].parameter.empty());
}

}  // namespace
