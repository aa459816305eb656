// Platform services of KQUtils that pass their arguments to the Java side: links, mail, message boxes,
// sharing, dialogs, the camera picker, video, analytics events, voice recording, local notifications,
// haptics and the rating prompts.
#include <cstdarg>

#include "framework/core/KQFormat.h"
#include "framework/core/KQUtils.h"

namespace {

using Callback = std::function<void(int, const char*)>;
using kq::flag;
using kq::orEmpty;

/// The link openMossbrook opens when it is given none: the maker's album page.
constexpr const char* kDefaultAlbumLink = "market://search?q=pub:Zendry";

// Numbers that tell the Java side which service is wanted. The methods below pack their arguments
// into one string, mostly with bars or commas between the fields, and send it with one of these
// numbers through callaction_void, callaction_void_callback or callaction_retstr. The order of the
// fields is therefore part of the contract with the receiver, and a number or a field order
// changed here must change there too.
enum Action : int {
    kOpenUrl = 1,
    kSendMail = 2,
    kMessageYesNo = 3,
    kMessage = 7,
    kSharePhoto = 8,
    kRatingOnStartup = 22,
    kPromptRating = 23,
    kMessage3Button = 27,
    kAwardDialog = 29,
    kCamera = 30,
    kBackPressed = 32,
    kTemporaryFolder = 40,
    kAnalyticsEvent = 43,
    kStartRecord = 45,
    kStopRecord = 46,
    kStartPlayLast = 47,
    kStopPlaying = 48,
    kClearNotifications = 49,
    kAddNotification = 50,
    kParentDialog = 63,
    kRateClickCallback = 86,
    kPlayVideo = 90,
    kVerificationDialog = 108,
    kLocalizedString = 114,
    kVibrate = 117,
    kFirstTimeRating = 124,
    kImpactFeedback = 133,
};

// A null part becomes an empty field and the separator stays, so later fields keep their place:
// null and "x" with a bar give "|x".
std::string joined(const char* a, const char* separator, const char* b) {
    return std::string(orEmpty(a)) + separator + orEmpty(b);
}

/// "text", or "title|text" when a title is given.
std::string titled(const char* title, const char* text) {
    return title ? joined(title, "|", text) : std::string(orEmpty(text));
}

std::string ratingText(const char* a, const char* b, const char* c, bool flagValue) {
    return joined(a, ",", b) + "," + orEmpty(c) + "," + flag(flagValue);
}

std::string rectText(const engine::Rect& r) {
    return kq::format("%d,%d,%d,%d",
                      KQUtils::design2RuntimeX(static_cast<int>(r.origin.x), KQAlignmentNoOrigin),
                      KQUtils::design2RuntimeY(static_cast<int>(r.origin.y), KQAlignmentNoOrigin),
                      KQUtils::design2RuntimeW(static_cast<int>(r.size.width)),
                      KQUtils::design2RuntimeH(static_cast<int>(r.size.height)));
}

}  // namespace

void KQUtils::openURL(const char* url, bool flagValue) {
    // The marker is added only when the flag is set: "abc" becomes "abc|||1", otherwise it stays
    // "abc".
    callaction_void(kOpenUrl, (std::string(orEmpty(url)) + (flagValue ? "|||1" : "")).c_str());
}

void KQUtils::openMossbrook(const char* url) {
    // Only null selects the default link; an empty string is passed on as it is.
    openURL(url ? url : kDefaultAlbumLink, false);
}

void KQUtils::sendEMail(const char* a, const char* b, const char* c, const char* d) {
    // The text always has four fields and three bars, whichever arguments are null.
    callaction_void(kSendMail, (joined(a, "|", b) + "|" + joined(c, "|", d)).c_str());
}

void KQUtils::showMessageYesNo(const char* text, int tag, const Callback& callback) {
    // A null title makes titled leave out the title field together with its bar.
    showMessageYesNo(nullptr, text, tag, callback);
}

void KQUtils::showMessageYesNo(const char* title, const char* text, int tag, const Callback& callback) {
    callaction_void_callback(kMessageYesNo, tag, titled(title, text).c_str(), callback);
}

void KQUtils::showMessage(const char* text) {
    showMessage(nullptr, text);
}

void KQUtils::showMessage(const char* title, const char* text) {
    // The empty callback also clears the one an earlier request had stored, because there is a
    // single slot.
    callaction_void_callback(kMessage, -1, titled(title, text).c_str(), Callback());
}

// Sends the text alone, with no button fields, under the same number as the longer form.
void KQUtils::showMessage3Button(const char* text, int tag, const Callback& callback) {
    callaction_void_callback(kMessage3Button, tag, orEmpty(text), callback);
}

void KQUtils::showMessage3Button(const char* title, const char* text, const char* b1, const char* b2,
                                 const char* b3, int tag, const Callback& callback) {
    // The first button always gets a field, the other two only when they aren't null. Title "T",
    // text "Q" and buttons "A" and "B" give "T|Q|A|B".
    std::string parameter = titled(title, text) + "|" + orEmpty(b1);
    if (b2) parameter += std::string("|") + b2;
    if (b3) parameter += std::string("|") + b3;
    callaction_void_callback(kMessage3Button, tag, parameter.c_str(), callback);
}

void KQUtils::sharePhoto(const char* a, const char* b, const char* c) {
    // The third argument goes first, so the order sent is c, a, b.
    callaction_void(kSharePhoto, (joined(c, "|", a) + "|" + orEmpty(b)).c_str());
}

void KQUtils::facebookUploadPhoto(const char* a, const char* b, const char* c) {
    sharePhoto(a, b, c);
}

void KQUtils::richSharePhoto(const char* a, const char* b, const char*, const char*) {
    // The null leaves the leading field empty, so the text sent is "|a|b".
    sharePhoto(a, b, nullptr);
}

void KQUtils::showAwardDialog(const char* a, const char* b) {
    callaction_void(kAwardDialog, joined(a, "|", b).c_str());
}

void KQUtils::showForParentDialog(const char* a, const char* b) {
    callaction_void(kParentDialog, joined(a, "|", b).c_str());
}

void KQUtils::showVerificationDialog(int n) {
    callaction_void(kVerificationDialog, kq::format("%d", n).c_str());
}

// Sends seven fields: the text, five flags and the extra text. b5 comes after the callback in the
// parameter list but directly after b4 in the string.
void KQUtils::showARCamera(int tag, const char* text, bool b1, bool b2, bool b3, bool b4,
                           const Callback& callback, bool b5, const char* extra) {
    std::string parameter = orEmpty(text);
    for (bool b : {b1, b2, b3, b4, b5}) parameter += std::string("|") + flag(b);
    parameter += std::string("|") + orEmpty(extra);
    callaction_void_callback(kCamera, tag, parameter.c_str(), callback);
}

void KQUtils::selectPhotoFromDeviceAlbum(int tag, const Callback& callback, bool flagValue) {
    // The album picker is the camera request with empty text and all five flags off; the last
    // field alone tells it from the camera variant below.
    showARCamera(tag, "", false, false, false, false, callback, false,
                 (std::string("OPEN_ALBUM,") + flag(flagValue)).c_str());
}

void KQUtils::selectPhotoFromDeviceCamera(int tag, const Callback& callback, bool flagValue) {
    // The string built for the last argument is a temporary, but it lives until showARCamera
    // returns, by which time the parameter text has been built.
    showARCamera(tag, "", false, false, false, false, callback, false,
                 (std::string("OPEN_CAMERA,") + flag(flagValue)).c_str());
}

void KQUtils::playVideo(const char* file, const Callback& callback, const char* text, const engine::Rect& r1,
                        const engine::Rect& r2) {
    // The bars separate file, text and the two rectangles, while the commas belong inside a
    // rectangle: "file|text|x,y,w,h|x,y,w,h".
    const std::string parameter = joined(file, "|", text) + "|" + rectText(r1) + "|" + rectText(r2);
    callaction_void_callback(kPlayVideo, 0, parameter.c_str(), callback);
}

// The arguments after the name must all be C strings, and the list must end with a null pointer,
// since nothing else stops the loop. ("a", "b", "c", nullptr) sends "a,b,c".
void KQUtils::umengEvent(const char* name, ...) {
    std::string parameter = orEmpty(name);
    va_list arguments;
    va_start(arguments, name);
    for (const char* next = va_arg(arguments, const char*); next; next = va_arg(arguments, const char*))
        parameter += std::string(",") + next;
    va_end(arguments);
    callaction_void(kAnalyticsEvent, parameter.c_str());
}

void KQUtils::umengEvent0(const char* name) {
    // The null isn't an argument of the event but the end mark that umengEvent looks for.
    umengEvent(name, nullptr);
}

void KQUtils::umengEvent1(const char* name, const char* argument) {
    // A null argument ends the list at once, so the call then sends the name alone, as umengEvent0
    // does.
    umengEvent(name, argument, nullptr);
}

void KQUtils::talkingStartRecord(float f1, float f2, float f3, bool flagValue, float f4, int tag,
                                 const Callback& callback) {
    const std::string parameter =
        kq::format("%f,%f,%f,%c,%f", static_cast<double>(f1), static_cast<double>(f2),
                   static_cast<double>(f3), flagValue ? '1' : '0', static_cast<double>(f4));
    callaction_void_callback(kStartRecord, tag, parameter.c_str(), callback);
}

void KQUtils::talkingStopRecord() {
    callaction_void(kStopRecord, "");
}

void KQUtils::talkingStartPlayLast(float f, int tag, const Callback& callback) {
    callaction_void_callback(kStartPlayLast, tag, kq::format("%f", static_cast<double>(f)).c_str(), callback);
}

void KQUtils::talkingStopPlaying(bool flagValue) {
    callaction_void(kStopPlaying, flag(flagValue));
}

void KQUtils::clearAllLocalNotifications() {
    callaction_void(kClearNotifications, "");
}

void KQUtils::addLocalNotification(const char* text, float seconds, bool flagValue, const char* extra) {
    // Four fields in fixed order. The text "Hi" with 5 seconds starts as "Hi|5.000000|", followed
    // by the flag and the extra text.
    const std::string parameter = std::string(orEmpty(text)) + "|" +
                                  kq::format("%f", static_cast<double>(seconds)) + "|" + flag(flagValue) +
                                  "|" + orEmpty(extra);
    callaction_void(kAddNotification, parameter.c_str());
}

void KQUtils::playVibrateEffect() {
    callaction_void(kVibrate, "");
}

void KQUtils::playUIImpactFeedback(int n) {
    callaction_void(kImpactFeedback, kq::format("%d", n).c_str());
}

// The answer comes back from the call itself, so no callback is involved, and a null key is sent
// as an empty one.
std::string KQUtils::getLocalizedString(const char* key) {
    return callaction_retstr(kLocalizedString, key);
}

bool KQUtils::backPressed() {
    // Only the start of the answer counts: "1" and "1,x" both give true, and an empty answer gives
    // false.
    return startWith(callaction_retstr(kBackPressed, ""), "1");
}

// Asks the Java side on every call. saveLastScreenShot adds its file name directly to the result,
// so the answer has to end with a slash.
std::string KQUtils::getTemporaryFolderPath() {
    return callaction_retstr(kTemporaryFolder, "");
}

// Both rating requests carry the same text and differ only in the action number.
void KQUtils::callRating(bool prompt, const char* a, const char* b, const char* c, bool flagValue) {
    callaction_void(prompt ? kPromptRating : kRatingOnStartup, ratingText(a, b, c, flagValue).c_str());
}

void KQUtils::checkRatingOnStartup(const char* a, const char* b, const char* c, bool flagValue) {
    callRating(false, a, b, c, flagValue);
}

void KQUtils::promptForRating(const char* a, const char* b, const char* c, bool flagValue) {
    callRating(true, a, b, c, flagValue);
    // Counts the prompt as an analytics event, which the startup check doesn't do.
    umengEvent0("initiativeRate");
}

void KQUtils::firstTimeRating(const char* a, const char* b, const char* c) {
    const std::string channel = getZendryChannel();
    // These two channels have a request of their own that carries no flag. On every other channel,
    // an empty one included, this acts like checkRatingOnStartup with the flag off.
    if (channel == "GOOGLE_PLAY" || channel == "CAFE_BAZAAR") {
        callaction_void(kFirstTimeRating, (joined(a, ",", b) + "," + orEmpty(c)).c_str());
    } else {
        callRating(false, a, b, c, false);
    }
}

void KQUtils::setRateClickCallbackEnabled(bool enabled) {
    callaction_void(kRateClickCallback, flag(enabled));
}
