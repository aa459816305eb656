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

namespace engine {
class Node;
class Scene;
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

    // ---- Deferred work

    /// Runs fn once, delay seconds from now, on the main thread; never inside this call.
    static void delayExecute(float delay, const std::function<void(float)>& fn);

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
};
