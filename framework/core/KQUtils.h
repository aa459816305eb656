#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "framework/core/KQBezierPathEntry.h"
#include "framework/core/KQPlatformTypes.h"

namespace engine {
class FiniteTimeAction;
class Image;
class Node;
class ParticleSystemQuad;
class RenderTexture;
class Scene;
class Texture2D;
class Value;
}  // namespace engine

class KQUtilsTimer;

/// The framework's static utility class: texts, files and folders, time and random numbers,
/// a repeat guard, angles and rectangles, node searches and deferred work on the main thread.
/// Main thread only.
class KQUtils {
public:
    KQUtils() = delete;

    // ---- Texts (byte strings; UTF-8 passes through untouched)

    /// Appends the pieces of text between runs of separator characters to out (not cleared).
    /// A leading separator gives an empty first piece; trailing separators add nothing.
    static void split(const std::string& text, const char* separators, std::vector<std::string>& out);
    static void split(const char* text, const char* separators, std::vector<std::string>& out);
    /// Replaces the first occurrence of find in place; true when there was one.
    static bool replace(std::string& s, const char* find, const char* with);
    static std::string replace(const char* s, const char* find, const char* with);
    /// Replaces occurrences until none is left, each search starting again at the beginning.
    /// An empty find changes nothing; when with contains find, one left-to-right pass is made.
    /// Always true.
    static bool replaceAll(std::string& s, const char* find, const char* with);
    static std::string replaceAll(const char* s, const char* find, const char* with);
    static bool startWith(const std::string& s, const char* prefix);
    static bool startWith(const char* s, const char* prefix);
    static bool endWith(const std::string& s, const char* suffix);
    static bool endWith(const char* s, const char* suffix);
    static bool equals(const std::string& s, const char* t);
    static bool equals(const char* s, const char* t);
    /// Appends n in decimal, zero-padded to at least width digits (width 1: no padding).
    static void stringAddInt(std::string& s, int n, int width);
    static std::string stringAddInt(const char* s, int n, int width);
    /// Appends the comma-separated integers of text (each read with atoi); an empty text adds nothing.
    static void parseIntString(const char* text, std::vector<int>& out);
    /// Reads "{x,y}"-like texts: x between the first character and the first comma, y from there
    /// to the last character. Without a comma x and y are left unchanged.
    static void parsePositionCString(const char* text, float& x, float& y);
    static void parsePositionString(const std::string& text, float& x, float& y);
    /// "r|g|b" in decimal, each cut to its low byte; black with fewer than two bars.
    static engine::Color3B parseColorString(const std::string& text);

    // ---- Files and folders

    /// Whether the engine's file utilities find the file (search paths apply).
    static bool fileExists(const char* path);
    /// Copies the file byte for byte; false (with a log line) when it cannot be read or written.
    static bool copyFile(const char* from, const char* to);
    /// Removes the file; 0 on success, as the system reports it.
    static int deleteFile(const char* path);
    /// The writable folder followed by sub and a "/"; missing folders along sub are created (0755).
    static std::string getWritableFolderPath(const char* sub = nullptr);
    static std::string getCachesFolderPath(const char* sub = nullptr);
    /// Appends folder + "/" + name for each file of the folder whose name ends with suffix.
    /// order 1 then sorts the whole list ascending, order 2 reverses it.
    static void getFolderFiles(const char* folder, std::vector<std::string>& out, const char* suffix,
                               int order);
    /// The path up to and including its last "/"; empty when there is none.
    static std::string getFilePath(const char* path);
    /// The part after the last "/" (the whole path when there is none).
    static std::string getFileName(const char* path);
    /// The file name without folder and extension as an integer; -1 when the path has no "/" or no ".".
    static int getFileNameNo(const char* path);
    /// "button/play_press.png" with "_press" gives "button/play.png"; the suffix must stand in the
    /// file name, before its extension.
    static std::string removeFileSuffix(const char* file, const char* suffix);
    /// Removes the suffix, then inserts suffix + extra before the last "." (so it is never doubled).
    static std::string addFileSuffix(const char* file, const char* suffix, const char* extra);
    static std::string addFileSuffix(const char* file, const char* suffix, int n);
    /// prefix, n zero-padded to width digits, then ending (".png" when null).
    static std::string createFileName(const char* prefix, int n, int width, const char* ending = nullptr);
    /// prefix, a, "-", b, ".png", both zero-padded to width digits.
    static std::string createFileNameSuffix(const char* prefix, int a, int b, int width);
    /// count names: prefix, first + i zero-padded to width digits, ".png".
    static std::vector<std::string> createFileList(const char* prefix, int count, int first, int width);

    // ---- Time and random numbers

    /// Milliseconds since the epoch from the engine's clock.
    static int64_t millisecond();
    /// The local date "%Y%m%d".
    static std::string getSystemYMD();
    /// The local date and time "%Y%m%d%H%M%S".
    static std::string getSystemYMDHMS();
    /// Seeds the engine's random generator with the current time in seconds.
    static void randomize();
    /// The next non-negative random int modulo n; 0 when n is 0.
    static int randomInt(int n);
    /// The repeat guard: true for the first call with key and for a call more than ms after the
    /// last accepted one; refused calls do not extend the wait.
    static bool canClick(const char* key, long ms);

    // ---- Angles (radians unless named degrees) and rectangles

    static float radianToDegree(float radian);
    static float degreeToRadian(float degree);
    /// atan of the slope from p2 to p1; 0 for equal y, pi/2 for equal x.
    static float twoPointRadian(const engine::Vec2& p1, const engine::Vec2& p2);
    /// The direction from p2 to p1 in [0, 2pi).
    static float twoPointRadianNormal(const engine::Vec2& p1, const engine::Vec2& p2);
    static float twoPointDegreeNormal(const engine::Vec2& p1, const engine::Vec2& p2);
    /// The angle between two directions in degrees, 0 to 180 for inputs within one turn.
    static float subDegree(float a, float b);
    /// Scales r by f about its centre.
    static void zoomRect(engine::Rect& r, float f);
    /// The node's bounding box in world space (its own box when it has no parent).
    static engine::Rect calculateAABBInWorld(const engine::Node* node);
    /// r becomes the union of r and the node's world box; returns it.
    static engine::Rect combineAABBInWorld(engine::Rect& r, const engine::Node* node);
    /// The union of the nodes' world boxes up to the first null; empty at the origin when the first is null.
    static engine::Rect combineAABBInWorld(std::initializer_list<const engine::Node*> nodes);

    // ---- Nodes and scenes

    /// A direct child with the tag, else the same search inside each child in child order.
    static engine::Node* findChildByTag(const engine::Node* node, int tag);
    static engine::Node* findChildByNameStartWith(const engine::Node* node, const std::string& prefix);
    /// The node and every ancestor are visible (true for null).
    static bool isVisibleInParent(const engine::Node* node);
    /// Sets the anchor and moves the node so it stays where it was drawn (rotation not considered).
    static void setNodeAnchorPoint(engine::Node* node, const engine::Vec2& anchor);
    /// Sets the anchor keeping the node in place under rotation and scale.
    static void setNodeAnchorPoint2(engine::Node* node, const engine::Vec2& anchor);
    /// Products of the x and of the y scales of the node and its ancestors.
    static engine::Vec2 getNodeToWorldScale(const engine::Node* node);
    /// Sum of the rotations of the node and its ancestors, degrees.
    static float getNodeToWorldRotation(const engine::Node* node);
    /// Sums of the x and of the y rotation skews of the node and its ancestors.
    static engine::Vec2 getNodeToWorldRotationXY(const engine::Node* node);
    /// Replaces the running scene, through a fade of duration seconds when it is not 0.
    static void showScene(engine::Scene* scene, float duration);
    /// Replaces the running scene with a transition (or any scene).
    static void showScene(engine::Scene* transition);
    static std::vector<engine::Vec2> cloneCcpArray(const std::vector<engine::Vec2>& points);
    static void clearCcpArray(std::vector<engine::Vec2>& points);
    /// Clears the list and frees it; a null list is allowed.
    static void releaseCcpArray(std::unique_ptr<std::vector<engine::Vec2>>& points);

    // ---- Bezier paths and particles, from property lists

    /// The curves of a Bezier-path property list ("points": "{x,y}|{x,y}|{x,y}" anchor, incoming and
    /// outgoing handle; "curves": comma-separated entry numbers), each as its entries in curve order.
    /// Numbers outside "points" are skipped with a log line; a missing file gives no curves.
    static std::vector<std::vector<KQBezierPathEntry>> preReadBezierPlist(const char* path);
    /// One point list per curve: every segment sampled by getPointVector, then the last anchor; empty
    /// for a curve of fewer than two entries.
    static std::vector<std::vector<engine::Vec2>> readBezierPonitsFromPlist(const char* path, int spacing,
                                                                            int samples);
    /// Appends points of the cubic Bezier p0, p1, p2, p3 at equal steps of t from p0 up to, not
    /// including, p3: the length measured at samples points (2 at least) over spacing (1 at least).
    static void getPointVector(std::vector<engine::Vec2>& out, const engine::Vec2& p0, const engine::Vec2& p1,
                               const engine::Vec2& p2, const engine::Vec2& p3, int spacing, int samples);
    /// One action list per curve: an instant place at its first entry, then for each further entry a
    /// Bezier move of segmentDuration seconds (from the previous entry's outgoing handle through the
    /// entry's incoming handle); when isClosed the last move returns to the first entry instead.
    static std::vector<std::vector<engine::RefPtr<engine::FiniteTimeAction>>> readBezierActionPlist(
        const char* path, float segmentDuration, bool isClosed);
    /// Starts the particle system of the property list at path on parent (under the name path) at
    /// position, or at the parent's centre when atParentCenter; null (logged) without a parent or a
    /// usable file.
    static engine::ParticleSystemQuad* playParticle(const char* path, engine::Node* parent, int zOrder,
                                                    bool autoRemove, bool atParentCenter,
                                                    const engine::Vec2& position, float scale, float rotation);

    // ---- Deferred work

    /// Runs fn once, delay seconds from now, on the main thread; never inside this call.
    static void delayExecute(float delay, const std::function<void(float)>& fn);

    // ---- The Java side (class "kq/utils/KQUtils"): requests by action code, asynchronous answers.

    /// Receives an asynchronous answer of the Java side: its code and text.
    using ActionCallback = std::function<void(int, const char*)>;

    /// cpp_actionvoid(action, param); nothing when the Java method is missing.
    static void callaction_void(int action, const char* param);
    /// Makes a copy of callback the one pending callback (an empty one clears it), then calls
    /// cpp_actionvoid_callback(action, extra, param). The pending callback gets every later answer that
    /// the dispatcher does not handle, on the frame after it arrives.
    static void callaction_void_callback(int action, int extra, const char* param,
                                         const ActionCallback& callback);
    /// cpp_action_retstring(action, param), a null param sent as ""; empty when the method is missing.
    static std::string callaction_retstr(int action, const char* param);
    static void clearActionCallback();
    /// The action of the latest callback request; 0 before any.
    static int getLastActionCallbackType();
    /// The framework's one-time start: makes the shared timer, routes the Java side's answers to
    /// onJavaAnswer and does the first-run bookkeeping. The arguments are not used.
    static void start(const char* packageId = nullptr, unsigned int number = 0);
    static bool isStarted();
    /// Sends the native version (action 136); an answer "Y" is stored as the new advert rule.
    static void setZendryNativeAndroidVersion(int version);
    static bool isUseNewAndroidAdRule();
    /// True for the whole first run after installation.
    static bool isFirstRunAfterInstall();
    /// True only before start in the very first run.
    static bool isInstallRun();
    static void onAppResume(bool longAbsence);
    /// One answer of the Java side, on the main thread: the body of Java_kq_utils_KQUtils_cppcallback.
    /// Code 15 purges unused textures, type 56 posts the event "name,value" at once, the handled types
    /// act or post their event 0.1 s later, and any other answer goes to the pending callback.
    static void onJavaAnswer(int code, const char* text, int type);
    /// Forgets the bridge, sound, service and screenshot state and the repeat guard, as at process start
    /// (the shared timer and the key counters stay); for hosts and tests that restart the engine within
    /// one process.
    static void resetPlatformState();

    // ---- Platform services, each one action code sent to the Java side (text arguments may be null,
    // written as nothing).

    /// 1: opens url; flag appends "|||1".
    static void openURL(const char* url, bool flag = false);
    /// openURL(url, false); without url the default album link.
    static void openMossbrook(const char* url = nullptr);
    /// 2: the mail composer with the four texts joined by "|".
    static void sendEMail(const char* a, const char* b, const char* c, const char* d);
    /// 3: a two-button message box; callback gets the Java side's answer code and text.
    static void showMessageYesNo(const char* text, int tag, const ActionCallback& callback);
    static void showMessageYesNo(const char* title, const char* text, int tag,
                                 const ActionCallback& callback);
    /// 7: a one-button message box; clears the pending callback.
    static void showMessage(const char* text);
    static void showMessage(const char* title, const char* text);
    /// 27: a three-button message box.
    static void showMessage3Button(const char* text, int tag, const ActionCallback& callback);
    static void showMessage3Button(const char* title, const char* text, const char* b1, const char* b2,
                                   const char* b3, int tag, const ActionCallback& callback);
    /// 8: shares a photo: "c|a|b".
    static void sharePhoto(const char* a, const char* b, const char* c);
    static void facebookUploadPhoto(const char* a, const char* b, const char* c);
    /// sharePhoto(a, b, nothing).
    static void richSharePhoto(const char* a, const char* b, const char* c, const char* d);
    /// 29.
    static void showAwardDialog(const char* a, const char* b);
    /// 63: the parents' page dialog.
    static void showForParentDialog(const char* a, const char* b);
    /// 108.
    static void showVerificationDialog(int n);
    /// 30: camera or album picker; the flags go as "1"/"0" after the text, then extra.
    static void showARCamera(int tag, const char* text, bool b1, bool b2, bool b3, bool b4,
                             const ActionCallback& callback, bool b5, const char* extra);
    static void selectPhotoFromDeviceAlbum(int tag, const ActionCallback& callback, bool flag);
    static void selectPhotoFromDeviceCamera(int tag, const ActionCallback& callback, bool flag);
    /// 90: a full-screen video; rectangles in design units (origin scaled only).
    static void playVideo(const char* file, const ActionCallback& callback, const char* text,
                          const engine::Rect& r1, const engine::Rect& r2);
    /// 43: an analytics event: name, then "," and each further text up to the first null.
    static void umengEvent(const char* name, ...) __attribute__((sentinel));
    static void umengEvent0(const char* name);
    static void umengEvent1(const char* name, const char* argument);
    /// 45, 46, 47, 48: voice recording and playback.
    static void talkingStartRecord(float f1, float f2, float f3, bool flag, float f4, int tag,
                                   const ActionCallback& callback);
    static void talkingStopRecord();
    static void talkingStartPlayLast(float f, int tag, const ActionCallback& callback);
    static void talkingStopPlaying(bool flag);
    /// 49, 50: local notifications.
    static void clearAllLocalNotifications();
    static void addLocalNotification(const char* text, float seconds, bool flag, const char* extra);
    /// 117, 133.
    static void playVibrateEffect();
    static void playUIImpactFeedback(int n);
    /// 114.
    static std::string getLocalizedString(const char* key);
    /// 32: whether the Java side consumed the back key.
    static bool backPressed();
    /// 40: the Java side's temporary folder.
    static std::string getTemporaryFolderPath();

    /// 22 or 23 (prompt set): "a,b,c,1/0".
    static void callRating(bool prompt, const char* a, const char* b, const char* c, bool flag);
    static void checkRatingOnStartup(const char* a, const char* b, const char* c, bool flag);
    /// 23, then the analytics event "initiativeRate".
    static void promptForRating(const char* a, const char* b, const char* c, bool flag);
    /// 124 on the channels "GOOGLE_PLAY" and "CAFE_BAZAAR", else callRating(false, a, b, c, false).
    static void firstTimeRating(const char* a, const char* b, const char* c);
    /// 86.
    static void setRateClickCallbackEnabled(bool enabled);

    // ---- Adverts and cross-promotion

    static void setAdsDisabled(bool disabled);
    static bool isAdsDisabled();
    /// 12: a banner at a design position (negative x and y are the Java side's codes and go as they are).
    /// Before start it logs and ends the engine.
    static void showAds(const char* text, char position, int x, int y, int w, int h, KQAlignment a,
                        const engine::Vec2& size);
    /// 13.
    static void hideAds();
    /// The y of the last showAds after start, design units; -1 before.
    static int getAdsLastPosY();
    /// 36, 57.
    static bool isAdsVisible();
    static bool isAdsReallyVisible();
    /// 102: the banner size for a code, in design units.
    static engine::Size getAdsSize(char code);
    /// 41, 42: nothing while adverts are disabled.
    static void prepareAdsFullScreen(const char* text);
    static void showAdsFullScreen();
    /// 31: a full-screen advert; nothing while adverts are disabled.
    static void showChartboost(KQChartboostLocation location);
    /// Counts the call and shows a full-screen advert on every n-th one, or at once when forced.
    static void showChartboost(int n, bool force, bool force2, KQChartboostLocation location);
    /// Nothing during the first run after installation or when skip is set.
    static void showChartboostOnAppStartup(bool skip, bool force, bool force2, int n);
    static void showChartboostOnAppResume(bool force, bool force2, int n);
    /// At most one attempt every 3 s; the very first play shows nothing and clears "isFirstPlay".
    static void showChartboostOnPlayButton(bool unused, bool force, bool force2, int n);
    /// 118: false while adverts are disabled.
    static bool isInterstitialReady(KQChartboostLocation location);
    /// 97.
    static void setChartboostParentControlEnabled();
    /// 135.
    static void showZendryCrossInterstitial();
    /// 92, 93, 96: the offerwall.
    static void showOfferwall();
    static bool isOfferwallReady();
    static void checkOfferwallRewardOnStartup();
    /// 19: the more-games button of screen size (w, h); each alignment must be 1 or 2.
    static void showMoreGameButtonNew(int w, int h, int hAlign, int vAlign, bool flag);
    /// 19, older form: "x,y,w,h,c,a,b".
    static void showMoreGameButton(int x, int y, int w, int h, const char* a, const char* b,
                                   KQAlignment alignment, char c);
    /// 20.
    static void hideMoreGameButton();
    /// 21: refreshes the cross-promotion data; before start it logs and ends the engine.
    static void updateMoreGameData(const char* text, bool flag, const char* appId);
    /// 24, 25.
    static void setMoreGameFolder(const char* folder);
    static void showMoreGameDialog(const char* a, const char* b);
    /// 79: false only when the Java side answers "0".
    static bool isMoreGameEnabled();
    /// 83, 89.
    static void setMoreGameDialogClickCallbackEnabled(bool enabled);
    static void setMoreGameEventCallbackEnabled();
    /// 139, 140: the feed list, answered with types 141 and 142.
    static void showFeedList(float x, float y, float w, float h);
    static void hideFeedList();

    // ---- Device, channel and permissions

    /// 33, 78, 126: asked while unknown, the first non-empty answer kept for the process.
    static std::string getDeviceType();
    static std::string getPlatformStoreName();
    static std::string getZendryChannel();
    /// 106, 107.
    static std::string getDeviceOSFullname();
    static std::string getAnalyticsStyleDeviceType();
    /// 64, 104.
    static bool isNetworkAvailable();
    static bool isWifiNetworkAvailable();
    /// 80: seconds reported by the Java side; 0 when it answers nothing.
    static long getSystemUptime();
    static float getDeviceOSVersion();
    static std::string getDeviceOrientation();
    static std::string getStatusBarOrientation();
    static std::string getSystemLanguage();
    static bool isIosRetina();
    static int getIOSDisplayScaleTimes();
    static bool isIPhone5();
    static bool isSmallScreen();
    static bool isLowPerformanceDevice();
    static bool isIosLowPerformanceDevice();
    static bool isIosLowPerformanceDeviceIPad2();
    static bool isIosLowPerformanceDeviceIPad2Mini1();
    /// baseId followed by the current channel's package suffix, unless it ends with it already.
    static std::string getFullPackageName(const char* baseId);
    /// 6000.
    static bool hasAndroidPermission(const std::vector<AndroidPermission>& permissions);
    static bool hasAndroidPermission(AndroidPermission permission);
    /// 6001: remembered for the answer event "zdAndroidPermissionNotif".
    static void requestAndroidPermission(const std::vector<AndroidPermission>& permissions);
    static void requestAndroidPermission(AndroidPermission permission);
    /// "3,5"; "" for an empty list.
    static std::string permission2Str(const std::vector<AndroidPermission>& permissions);
    static std::vector<AndroidPermission> str2Permission(const char* text);

    /// Design units to screen pixels through the GL view's scale and viewport origin (truncated).
    static int design2RuntimeX(int x, KQAlignment a);
    static int design2RuntimeY(int y, KQAlignment a);
    static int design2RuntimeW(int w);
    static int design2RuntimeH(int h);
    static float runtime2DesignW(int w);
    static float runtime2DesignH(int h);

    // ---- Screenshots: one last screenshot for the whole app, rendered from a node or named by a file.

    /// Published only while captureScreen draws, for clipping that must follow the capture: the capture
    /// is in screen pixels (frame-size mode), and the position given to the captured node.
    static bool s_isCaptureScreen;
    static bool s_isCaptureScreenFrameSize;
    static engine::Vec2 s_isCaptureScreenOffset;

    /// Renders node with its children over rect (the visible area when its width is 0), in screen
    /// pixels when frameSize is set, and keeps the image as the last screenshot. Returns its texture,
    /// cached under "_K_KQ_SC"; null (logged) when it cannot be rendered.
    static engine::Texture2D* captureScreen(engine::Node* node, const engine::Rect& rect, bool frameSize);
    static engine::Texture2D* captureScreen(engine::Node* node, bool frameSize);
    /// Keeps the render texture's upright image as the last screenshot.
    static engine::Texture2D* captureScreenFromRender(engine::RenderTexture* render);
    /// Makes the image file the last screenshot; its texture, or null when it cannot be loaded.
    static engine::Texture2D* captureScreenFromFile(const char* file);
    /// The last screenshot's texture (loaded again when it was dropped from the cache); null when none.
    static engine::Texture2D* getLastScreenShotTexture();
    /// The rendered last screenshot; null for none or one from a file.
    static engine::Image* getLastScreenShotImage();
    static void releaseLastScreenShot();
    /// Writes the last screenshot to path in the format of its extension, without alpha when jpeg is
    /// set and with the alpha multiplication undone (on a copy) when unblend is set. A screenshot file
    /// of the same format is copied. Returns whether the file was written.
    static bool saveLastScreenShot(const char* path, bool jpeg, bool unblend);
    /// Writes "screenshot.jpg" or ".png" in the Java side's temporary folder; its path, or empty when
    /// nothing was written.
    static std::string saveLastScreenShot(bool jpeg, bool unblend);
    /// Writes the last screenshot into the system photo album under name and the local time, and hands
    /// it to the Java side; logs when nothing was written.
    static void saveLastScreenShotToSystemAlbum(const char* name, bool jpeg, bool unblend);

    // ---- Sound: one music track, effects registered under short keys, the two stored mutes, fades.
    // Audio ids are the audio engine's; -1 is none.

    /// Starts file looping (exact volume; 0 while the music is muted) and returns its id. The same file
    /// still playing or paused is left as it is and its id returned.
    static int playBackgroundMusic(const char* file, float volume = 1.0f);
    static void stopBackgroundMusic();
    /// Remembers v and, unless the music is muted, sets the track to it exactly.
    static void setBackgroundMusicVolume(float v);
    static float getBackgroundMusicVolume();
    static int getBackgroundMusicId();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();

    /// The mutes, read once from the store ("isBGMusicMute", "isEffectMute") and kept in memory.
    static bool getIsBGMusicMute();
    static bool getIsEffectMute();
    /// Stores a changed mute and silences or restores the playing track.
    static void setIsBGMusicMute(bool mute);
    /// Stores a changed mute and silences or restores every sound but the music.
    static void setIsEffectMute(bool mute);

    /// Silences every sound, the music included; they keep playing.
    static void pauseGameSound();
    /// Restores the music and the effects, each unless it is muted.
    static void resumeGameSound();
    /// Pauses and resumes every sound (the app going to the background and coming back).
    static void pauseSound3x();
    static void resumeSound();

    /// The file name of path without folder and extension: the key addEffect(path) registers.
    static std::string getEffectKeyByFileName(const std::string& path);
    /// Registers path under key and preloads it; a missing file is logged and not registered.
    static void addEffect(const char* key, const char* path);
    static void addEffect(const char* path);
    /// addEffect(path) unless its key is registered already.
    static void addEffectOnce(const char* path);
    /// The position of the first registration of key; -1 when there is none.
    static int getEffectIndexByKey(const char* key);
    /// The file registered under key; empty when there is none.
    static std::string getEffectFileNameByKey(const char* key);
    /// Drops a file from the audio cache; its registration stays.
    static void releaseEffect(const char* path);
    static void releaseEffectByKey(const char* key);
    /// Uncaches and unregisters every registered file not in keep.
    static void clearAllEffectExcept(const std::vector<std::string>& keep);
    /// The files to keep as arguments, ended by a null pointer.
    static void clearAllEffectExcept(const char* path, ...) __attribute__((sentinel));
    static void clearEffect();
    static void clearAllEffect();

    /// Plays registered effect i (not exact); -1 when i is outside the registry.
    static int playEffectForceByIndex(int i, bool loop = false, float volume = 1.0f);
    /// As playEffectForceByIndex; with the effects muted the new sound starts silent.
    static int playEffectByIndex(int i, bool loop = false, float volume = 1.0f);
    /// Plays the effect registered under key (the button's click sound goes through here); -1 for an
    /// unknown key.
    static int playEffect(const char* key, bool loop = false, float volume = 1.0f);
    static int playEffectForce(const char* key, bool loop = false, float volume = 1.0f);
    static void stopEffect(int id);
    static void pauseEffect(int id);
    static void resumeEffect(int id);
    /// On every sound except the music.
    static void stopAllEffect();
    static void pauseAllEffect();
    static void resumeAllEffect();
    static bool isEffectPlaying(int id);
    static bool isEffectPaused(int id);
    static bool isEffectPlayingOrPaused(int id);
    /// Stops every sound except the listed ids and the music.
    static void stopAllEffectExcept(const std::vector<int>& ids);
    /// The ids to keep as arguments: the first always, the rest up to the first 0, which must be passed.
    static void stopAllEffectExcept(int id, ...);

    /// Moves the sound's volume (not exact) linearly to targetVolume over duration seconds, starting
    /// after delay, then stops the sound when stopAtEnd is set and calls done. Returns the fade's key.
    static std::string setEffectVolumeFadeTo(int id, float duration, float targetVolume, float delay = 0,
                                             bool stopAtEnd = false, const std::function<void()>& done = {});
    /// A fade to 0 that stops the sound at its end.
    static std::string stopEffectFadeOut(int id, float duration, float delay = 0,
                                         const std::function<void()>& done = {});
    /// Ends a fade where it stands, without calling its done.
    static void breakEffectVolumeFade(const std::string& key);

private:
    friend class KQUtilsTimer;

    /// Asks the platform side for the files of a folder it knows (assets): "name|name|...".
    static std::string platformFolderFiles(const std::string& folder, const char* suffix);

    /// The shared deferred-execution timer; made on first need, lives until the process ends.
    static KQUtilsTimer* s_utilsTimer;
    /// Running number of the deferred-call keys.
    static int32_t s_utilsTimerKeyCounter;
    /// The repeat guard's last accepted times, in ms.
    static std::map<std::string, int64_t> s_canClickLastTimeMap;

    /// The platform answer waiting for delivery on the next frame, and the callback it goes to.
    static std::function<void(int, const char*)> s_pendingCallback;
    static int s_pendingAnswerCode;
    static std::optional<std::string> s_pendingAnswerText;

    /// The music track.
    static int s_bgMusicEffectId;
    static std::string s_currentBGMusic;
    static bool s_bgMusicIsPlaying;
    static float s_bgMusicVolume;
    /// The mutes as read from the store: 1 muted, 0 not, -1 not read yet.
    static int s_bgMusicMute;
    static int s_effectMute;
    /// The effect registry: key i belongs to file i.
    static std::vector<std::string> s_effectKeyVector;
    static std::vector<std::string> s_effectVector;
    /// Running number of the fade keys.
    static int32_t s_effectTimerKeyCounter;

    /// Acts on the pending answer's type; false when the pending callback is to get the answer.
    static bool handleActionCallback();
    /// Posts an engine custom event carrying a copy of value, 0.1 s from now.
    static void postEventLater(const char* name, const engine::Value& value);

    static bool s_started;
    static int s_lastActionCallbackType;
    static int s_pendingAnswerType;

    static bool s_adsDisabled;
    static int s_adsLastPosY;
    /// Calls of the counting interstitial operation since the last advert shown.
    static int s_interstitialCounter;
    /// Cached answers of the Java side; empty while unknown.
    static std::string s_deviceType;
    static std::string s_storeName;
    static std::string s_channel;
    /// Cached device-type tests: -2 (or -1 for the iOS one) while unknown, else 0 or 1.
    static int s_isIPhone5;
    static int s_isLowPerformanceDevice;
    static int s_isIosLowPerformanceDevice;
    /// The permissions of the last request, reported by the answer event.
    static std::vector<AndroidPermission> s_requestedPermissions;

    /// The last screenshot: a rendered image (one reference held) or an image file, never both.
    static engine::RefPtr<engine::Image> last_screenshot_image;
    static std::string last_screenshot_fromfilename;
};
