/*
 * Runs the application's life cycle: launch, going to the background and coming back. Launch
 * prepares the view first, because the scale factors are computed from it, then picks the language
 * folder, runs the splash scene and starts the services. The background and foreground hooks work
 * as a pair through _backgroundTime: one stamps it, the other subtracts it to choose between a
 * short resume and a new session.
 */
#include "game/shell/GameApp.h"

#include "config/ConfigLanguageSetting.h"
#include "engine/base/Value.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "framework/core/KQUtils.h"
#include "game/shell/Common.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Splash.h"
#include "kit/ZDLocalNotification.h"

namespace {

constexpr int kChinese = 1;

void log(const char* hook, const char* text) {
    engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: %s", hook, text);
}

/// The cross-promotion panel's events: "show", "close" or "selected", each with its sound.
void onMoreGameEvent(engine::EventCustom* event) {
    // The user data is cast without a check, so a sender must pass an engine::Value. A missing
    // payload or one that is not a string is logged and dropped.
    const auto* payload = static_cast<const engine::Value*>(event->getUserData());
    if (!payload || payload->getType() != engine::Value::Type::STRING) {
        log("onMoreGameEvent", "the event carries no text; ignored");
        return;
    }
    const std::string text = payload->asString();
    // A text other than these three plays no sound.
    if (text == "show")
        Common::sound.play("Common:007");
    else if (text == "close")
        Common::sound.play("Common:006");
    else if (text == "selected")
        Common::sound.play("Common:002");
}

}  // namespace

GameApp::~GameApp() = default;

engine::GLContextAttributes GameApp::getGLContextAttributes() const {
    engine::GLContextAttributes attributes;
    attributes.red = 8;
    attributes.green = 8;
    attributes.blue = 8;
    attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    return attributes;
}

// Languages count from 1 and the table from 0, so 12 reads index 11, "ar-sa/". The upper bound is
// written out, so it has to change together with the table.
const char* GameApp::languageFolder(int language) {
    static const char* const kFolders[] = {"zh-cn/", "fr-fr/", "it-it/", "de-de/", "es-es/", "nl-nl/",
                                           "ru-ru/", "ko-kr/", "ja-jp/", "hu-hu/", "pt-pt/", "ar-sa/"};
    return language >= 1 && language <= 12 ? kFolders[language - 1] : "";
}

bool GameApp::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // A view that already exists is kept; a window of the design size is created only when there
    // is none.
    if (!director->getOpenGLView())
        director->setOpenGLView(
            engine::GLView::createWithFrameSize(kWindowTitle, engine::Size(kDesignWidth, kDesignHeight)));
    engine::GLView* view = director->getOpenGLView();
    // The engine's 2D projection follows the design resolution, so it is set right after it.
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::NoBorder);
    if (engine::Renderer* renderer = director->getRenderer()) renderer->setDefaultProjection();

    // Both sizes are read after the design resolution is set, since they depend on it. A visible
    // width of 720, for example, gives TO_SCALE_WIDTH = 720 / 768 = 0.9375.
    const engine::Size visible = view->getVisibleSize(), design = view->getDesignResolutionSize();
    TO_SCALE_WIDTH = visible.width / design.width;
    TO_SCALE_HEIGHT = visible.height / design.height;

    ConfigLanguageSetting::instance()->setCurLanguage(kChinese);
    const int language = ConfigLanguageSetting::instance()->getCurLanguage();
    // The test on the first character skips the empty folder of an unknown language, so no empty
    // search path is added. Language 1 adds "zh-cn/".
    if (const char* folder = languageFolder(language); *folder)
        engine::FileUtils::instance().addSearchPath(folder, true);

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    director->runWithScene(Splash::createScene());

    KQUtils::start();
    KQUtils::randomize();
    KQUtils::setZendryNativeAndroidVersion(kNativeBridgeVersion);
    // Gives the foreground hook a starting point even if it runs before any background hook;
    // measured against the initial 0, the absence would be the whole clock reading.
    _backgroundTime = KQUtils::millisecond();
    _sessionTimer.sessionStart();
    Common::loadCommonEffect();
    if (DEBUG_NO_ADS) KQUtils::setAdsDisabled(true);
    KQUtils::setMoreGameEventCallbackEnabled();
    director->getEventDispatcher()->addCustomEventListener("zdMoreGameEvent", onMoreGameEvent);
    ZDLocalNotification::clearLocalNotification();
    log("applicationDidFinishLaunching", "launched for the store Google");
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    KQUtils::pauseSound3x();
    // applicationWillEnterForeground measures the absence from this stamp. The notification set
    // next is cleared again on both of its paths and at launch.
    _backgroundTime = KQUtils::millisecond();
    ZDLocalNotification::setLocalNotification();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    KQUtils::resumeSound();
    // An absence of 89,999 ms takes the short path and returns early; 90,000 ms falls through to
    // the session resume below. onAppResume receives false in the first case and true in the
    // second.
    const int64_t elapsed = KQUtils::millisecond() - _backgroundTime;
    if (elapsed < kLongAbsenceMs) {
        engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: %s %d", "applicationWillEnterForeground",
                         "session resume less than:", static_cast<int>(kLongAbsenceMs));
        KQUtils::onAppResume(false);
        ZDLocalNotification::clearLocalNotification();
        return;
    }
    if (KQUtils::getPlatformStoreName() == "GOOGLE_PLAY") KQUtils::showChartboostOnAppResume(true, false, 1);
    _sessionTimer.sessionResume();
    KQUtils::onAppResume(true);
    ZDLocalNotification::clearLocalNotification();
}
