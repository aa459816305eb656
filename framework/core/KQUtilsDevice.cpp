// Device and channel queries of KQUtils (cached answers of the Java side), the full package name,
// Android permissions, and the conversion between design units and screen pixels.
#include <cstdlib>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQUtils.h"

// Asks the Java side about the device and channel and keeps the answers that are worth keeping in
// static members. The device type is the base of the iPhone, iPad and performance tests, which
// cache their result as a number where it is asked for often. The channel decides the suffix in
// getFullPackageName. Permissions travel as comma-separated enum numbers in both directions. The
// design and runtime conversions read the GL view at each call, so they follow a change of scale
// or viewport.
std::string KQUtils::s_deviceType;
std::string KQUtils::s_storeName;
std::string KQUtils::s_channel;
// Negative means not asked yet; afterwards 0 or 1.
int KQUtils::s_isIPhone5 = -2;
int KQUtils::s_isLowPerformanceDevice = -2;
int KQUtils::s_isIosLowPerformanceDevice = -1;
// The list of the latest request; a new request replaces it.
std::vector<AndroidPermission> KQUtils::s_requestedPermissions;

namespace {

// Action numbers agreed with the Java side; they must stay equal to the ones handled there.
enum Action : int {
    kDeviceType = 33,
    kNetworkAvailable = 64,
    kStoreName = 78,
    kSystemUptime = 80,
    kWifiAvailable = 104,
    kOsFullName = 106,
    kAnalyticsDeviceType = 107,
    kChannel = 126,
    kHasPermission = 6000,
    kRequestPermission = 6001,
};

/// Package-name suffixes of the distribution channels that have one.
constexpr std::pair<const char*, const char*> kChannelSuffixes[] = {
    {"MEIZU", ".mz"},
    {"HUAWEI", ".huawei"},
    {"HUAWEI_GAME", ".game.huawei"},
    {"HIAPP", ".huawei.hiapp"},
    {"M4399", ".m4399"},
    {"XIAOMI", ".mi"},
    {"ALI", ".uc"},
    {"WANDOUJIA", ".wdj"},
    {"OPPO", ".nearme.gamecenter"},
    {"VIVO", ".vivo"},
    {"TOUTIAO", ".toutiao"},
    {"CAFE_BAZAAR", ".ir"},
    {"XYX233", ".xyx233"},
    {"SHUNWAN", ".sw"},
    {"ZHUOYI", ".zy"},
    {"MEITU", ".meitu"},
    {"ZS2345", ".zs2345"},
    {"CHONGCHONG", ".cc"},
    {"XQ2345", ".xq2345"},
    {"CHUANYIN", ".aha"},
    {"MMY", ".mmy"},
};

/// The cached answer to action, asked while the cache is empty.
const std::string& cachedAnswer(std::string& cache, int action) {
    if (cache.empty()) cache = KQUtils::callaction_retstr(action, "");
    return cache;
}

/// A cached yes/no test of the device type; unknown is any negative value.
bool cachedTest(int& cache, bool (*test)(const std::string&)) {
    if (cache < 0) cache = test(KQUtils::getDeviceType()) ? 1 : 0;
    return cache == 1;
}

/// The GL view's scale factors and viewport origin; one to one without a view.
struct ScreenMapping {
    float scaleX = 1;
    float scaleY = 1;
    engine::Vec2 origin;
};

ScreenMapping screenMapping() {
    ScreenMapping mapping;
    if (const engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) {
        mapping.scaleX = view->getScaleX();
        mapping.scaleY = view->getScaleY();
        mapping.origin = view->getViewPortRect().origin;
    }
    return mapping;
}

// The viewport origin is the gap between the screen edge and the game's picture. With scale 2 and
// origin 30, a design x of 10 becomes 50 normally, 20 with KQAlignmentNoOrigin and 80 with
// KQAlignmentDoubleOrigin.
float originShift(float origin, KQAlignment a) {
    if (a == KQAlignmentNoOrigin) return 0;
    if (a == KQAlignmentDoubleOrigin) return 2 * origin;
    return origin;
}

}  // namespace

std::string KQUtils::getDeviceType() {
    return cachedAnswer(s_deviceType, kDeviceType);
}

std::string KQUtils::getPlatformStoreName() {
    return cachedAnswer(s_storeName, kStoreName);
}

std::string KQUtils::getZendryChannel() {
    return cachedAnswer(s_channel, kChannel);
}

std::string KQUtils::getDeviceOSFullname() {
    return callaction_retstr(kOsFullName, "");
}

std::string KQUtils::getAnalyticsStyleDeviceType() {
    return callaction_retstr(kAnalyticsDeviceType, "");
}

bool KQUtils::isNetworkAvailable() {
    return callaction_retstr(kNetworkAvailable, "") == "Y";
}

bool KQUtils::isWifiNetworkAvailable() {
    return callaction_retstr(kWifiAvailable, "") == "Y";
}

// An answer that does not begin with a number gives 0.
long KQUtils::getSystemUptime() {
    return std::atol(callaction_retstr(kSystemUptime, "").c_str());
}

// A fixed value without a question to the Java side, like the orientation, language and
// display-scale answers below.
float KQUtils::getDeviceOSVersion() {
    return 0.0f;
}

std::string KQUtils::getDeviceOrientation() {
    return "0";
}

std::string KQUtils::getStatusBarOrientation() {
    return "0";
}

std::string KQUtils::getSystemLanguage() {
    return "EN";
}

bool KQUtils::isIosRetina() {
    return true;
}

int KQUtils::getIOSDisplayScaleTimes() {
    return 1;
}

bool KQUtils::isIPhone5() {
    return cachedTest(s_isIPhone5, [](const std::string& type) { return type == "iPhone5"; });
}

// A prefix test, so "iPhone5" counts too, while the performance tests below compare with plain
// "iPhone".
bool KQUtils::isSmallScreen() {
    return startWith(getDeviceType(), "iPhone");
}

// Type names that begin with "Android" all count as slow here.
bool KQUtils::isLowPerformanceDevice() {
    return cachedTest(s_isLowPerformanceDevice,
                      [](const std::string& type) { return type == "iPhone" || startWith(type, "Android"); });
}

bool KQUtils::isIosLowPerformanceDevice() {
    return cachedTest(s_isIosLowPerformanceDevice,
                      [](const std::string& type) { return type == "iPad1" || type == "iPhone"; });
}

// Not cached as a result, but the device type behind it is, so repeated calls cost only string
// comparisons.
bool KQUtils::isIosLowPerformanceDeviceIPad2() {
    const std::string type = getDeviceType();
    return type == "iPhone" || type == "iPad1" || type == "iPad2";
}

bool KQUtils::isIosLowPerformanceDeviceIPad2Mini1() {
    return isIosLowPerformanceDeviceIPad2() || getDeviceType() == "iPadMini1";
}

// Adds the suffix of the current channel unless the id already ends with it, so applying the
// function twice does no harm: for MEIZU, "com.example.app" becomes "com.example.app.mz" and then
// stays so. Channels not in the table return the id unchanged.
std::string KQUtils::getFullPackageName(const char* baseId) {
    const std::string base = kq::orEmpty(baseId);
    const std::string channel = getZendryChannel();
    for (const auto& [name, suffix] : kChannelSuffixes) {
        // The whole name must match, which keeps "HUAWEI" apart from "HUAWEI_GAME".
        if (channel != name) continue;
        return endWith(base, suffix) ? base : base + suffix;
    }
    return base;
}

// The whole list is one question with one answer; only "Y" counts as yes.
bool KQUtils::hasAndroidPermission(const std::vector<AndroidPermission>& permissions) {
    return callaction_retstr(kHasPermission, permission2Str(permissions).c_str()) == "Y";
}

bool KQUtils::hasAndroidPermission(AndroidPermission permission) {
    return hasAndroidPermission(std::vector<AndroidPermission>{permission});
}

void KQUtils::requestAndroidPermission(const std::vector<AndroidPermission>& permissions) {
    // Stored before the request goes out, so the list is already in place if an answer arrives
    // during the call.
    s_requestedPermissions = permissions;
    const std::string list = permission2Str(permissions);
    engine::logPrint(engine::LogPriority::Debug, "KQUtils", "KQUtils Request Android Permission : %s.",
                     list.c_str());
    callaction_void(kRequestPermission, list.c_str());
}

void KQUtils::requestAndroidPermission(AndroidPermission permission) {
    requestAndroidPermission(std::vector<AndroidPermission>{permission});
}

std::string KQUtils::permission2Str(const std::vector<AndroidPermission>& permissions) {
    std::string text;
    for (AndroidPermission permission : permissions) {
        // Each number adds at least one character, so an empty text means the first item and no
        // comma is needed. An empty list gives an empty text.
        if (!text.empty()) text += ',';
        text += kq::format("%d", static_cast<int>(permission));
    }
    return text;
}

// Reverses permission2Str: "3,5" gives the permissions 3 and 5, and null or empty text gives none.
// An empty item between commas reads as 0, and numbers are not checked against the enum.
std::vector<AndroidPermission> KQUtils::str2Permission(const char* text) {
    std::vector<AndroidPermission> permissions;
    const std::string list = kq::orEmpty(text);
    size_t start = 0;
    for (size_t comma = list.find(','); comma != std::string::npos; comma = list.find(',', start)) {
        permissions.push_back(
            static_cast<AndroidPermission>(std::atoi(list.substr(start, comma - start).c_str())));
        start = comma + 1;
    }
    // The item after the last comma counts only when it is not empty.
    if (start < list.size())
        permissions.push_back(static_cast<AndroidPermission>(std::atoi(list.c_str() + start)));
    return permissions;
}

int KQUtils::design2RuntimeX(int x, KQAlignment a) {
    const ScreenMapping m = screenMapping();
    // The shift is already in screen pixels and is added after scaling. The cast drops the
    // fraction, it does not round.
    return static_cast<int>(m.scaleX * x + originShift(m.origin.x, a));
}

int KQUtils::design2RuntimeY(int y, KQAlignment a) {
    const ScreenMapping m = screenMapping();
    return static_cast<int>(m.scaleY * y + originShift(m.origin.y, a));
}

// Sizes take the scale alone; an origin shift would make them grow with the black border.
int KQUtils::design2RuntimeW(int w) {
    return static_cast<int>(screenMapping().scaleX * w);
}

int KQUtils::design2RuntimeH(int h) {
    return static_cast<int>(screenMapping().scaleY * h);
}

// Returns a float so that no fraction is lost on this way back, but pixels already cut are gone:
// at scale 1.5 a width of 7 becomes 10 pixels and returns as about 6.67.
float KQUtils::runtime2DesignW(int w) {
    return w / screenMapping().scaleX;
}

float KQUtils::runtime2DesignH(int h) {
    return h / screenMapping().scaleY;
}
