/*
 * Reads keyframed mesh animations from JSON and samples them at a given time. create calls
 * initWithFile, which finds the file and passes its text to initWithJson; that picks one
 * animation, checks it and collects its curves by mesh name. readKeys accepts only keys in time
 * order, which the binary search in sample relies on. getPose samples the three channels, and
 * Pose::toMatrix combines them into the matrix for a mesh.
 */
#include "engine/3d/Animation3D.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>

#include "engine/3d/Rotation3D.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

using Json = rapidjson::Value;

// The result is false every time, so a caller can log and refuse in one return statement.
bool fail(const std::string& source, const std::string& what) {
    logPrint(LogPriority::Error, "engine", "Animation3D: %s: %s", source.c_str(), what.c_str());
    return false;
}

bool readKeys(const Json& array, std::vector<Animation3D::Key>& keys, const std::string& where,
              const std::string& source) {
    if (!array.IsArray()) return fail(source, where + " is not a list of keys");
    for (const Json& entry : array.GetArray()) {
        // The shape and the number types are checked before GetFloat, which rapidjson allows only
        // on numbers.
        if (!entry.IsArray() || entry.Size() != 4)
            return fail(source, where + " has a key that is not [time, x, y, z]");
        for (const Json& number : entry.GetArray())
            if (!number.IsNumber()) return fail(source, where + " has a key that is not [time, x, y, z]");
        Animation3D::Key key;
        key.time = entry[0].GetFloat();
        key.value = Vec3(entry[1].GetFloat(), entry[2].GetFloat(), entry[3].GetFloat());
        if (key.time < 0) return fail(source, where + " has a key before time 0");
        // Only a step back is refused: times 0, 1, 1, 2 pass. Keys are appended to what the list
        // already holds, so a channel written twice in the JSON continues one list and must stay
        // in order across both parts.
        if (!keys.empty() && key.time < keys.back().time)
            return fail(source, where + " has keys out of time order");
        keys.push_back(key);
    }
    return true;
}

// Linear between the keys around time; the end keys hold outside them.
Vec3 sample(const std::vector<Animation3D::Key>& keys, float time, Vec3 rest) {
    if (keys.empty()) return rest;
    // Finds the first key strictly later than time. With keys at 1, 1 and 2, time 1 finds the key
    // at 2, so the second key at 1 supplies the value and the jump has already happened.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Animation3D::Key& key) { return t < key.time; });
    if (next == keys.begin()) return next->value;
    if (next == keys.end()) return keys.back().value;
    const Animation3D::Key& before = *(next - 1);
    // The divisor cannot be 0, because next is later than time and before is not. Keys at 1 and 3
    // with time 1.5 give f = 0.25.
    float f = (time - before.time) / (next->time - before.time);
    return before.value + (next->value - before.value) * f;
}

}  // namespace

Mat4 Animation3D::Pose::toMatrix() const {
    // The rightmost factor acts first: the mesh is scaled, then turned, then moved, so the
    // translation is neither scaled nor turned.
    return Mat4::translation(translate.x, translate.y, translate.z) * rotationFromEuler(rotate) *
           Mat4::scaling(scale.x, scale.y, scale.z);
}

Animation3D* Animation3D::create(const std::string& file, const std::string& animationName) {
    auto* animation = new Animation3D();
    // A refused object has not been given to the autorelease pool yet, so it is deleted directly.
    if (!animation->initWithFile(file, animationName)) {
        delete animation;
        return nullptr;
    }
    animation->autorelease();
    return animation;
}

std::string Animation3D::animationFileForModel(const std::string& modelPath) {
    size_t slash = modelPath.find_last_of('/');
    size_t dot = modelPath.find_last_of('.');
    // A dot in a directory name is no extension: "models.v2/box" becomes
    // "models.v2/box.anim.json", while "models/box.obj" becomes "models/box.anim.json".
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? modelPath.substr(0, dot) : modelPath) + ".anim.json";
}

bool Animation3D::initWithFile(const std::string& file, const std::string& animationName) {
    std::string path = FileUtils::getFileExtension(file) == ".json" ? file : animationFileForModel(file);
    // An empty name is tested by itself, since the line above would turn it into the path
    // ".anim.json".
    if (file.empty() || !FileUtils::instance().isFileExist(path))
        return fail(path, "animation file not found");
    return initWithJson(FileUtils::instance().getStringFromFile(path), animationName, path);
}

bool Animation3D::initWithJson(const std::string& json, const std::string& animationName,
                               const std::string& sourceName) {
    rapidjson::Document document;
    // Iteratively: a file of deeply nested arrays must not exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    if (document.HasParseError())
        return fail(sourceName, std::string("malformed JSON at offset ") +
                                    std::to_string(document.GetErrorOffset()) + ": " +
                                    rapidjson::GetParseError_En(document.GetParseError()));
    // The order matters: members can be looked up only in an object, and the "animations" member
    // must exist before it is indexed.
    if (!document.IsObject() || !document.HasMember("animations") || !document["animations"].IsArray())
        return fail(sourceName, "no \"animations\" list");

    const Json* chosen = nullptr;
    for (const Json& animation : document["animations"].GetArray()) {
        if (!animation.IsObject()) return fail(sourceName, "an animation is not an object");
        auto name = animation.FindMember("name");
        std::string text =
            name != animation.MemberEnd() && name->value.IsString() ? name->value.GetString() : "";
        // An animation without a name has the text "", so only an empty request can choose it. The
        // search stops at the first match, and entries after it are not checked.
        if (animationName.empty() || text == animationName) {
            chosen = &animation;
            break;
        }
    }
    if (!chosen)
        return fail(sourceName,
                    animationName.empty() ? "no animation" : "no animation named \"" + animationName + "\"");

    // Collected in locals and stored at the very end, so a failure halfway leaves the object's
    // earlier animation untouched.
    std::map<std::string, Curves> curves;
    float lastKey = 0;
    auto meshes = chosen->FindMember("meshes");
    if (meshes == chosen->MemberEnd() || !meshes->value.IsObject())
        return fail(sourceName, "no \"meshes\" object");
    for (const auto& mesh : meshes->value.GetObject()) {
        std::string meshName = mesh.name.GetString();
        if (!mesh.value.IsObject()) return fail(sourceName, "mesh \"" + meshName + "\" is not an object");
        // The entry is made even for a mesh with no channels; hasCurves is then true and getPose
        // gives the rest pose.
        Curves& meshCurves = curves[meshName];
        for (const auto& channel : mesh.value.GetObject()) {
            std::string channelName = channel.name.GetString();
            std::string where = "\"" + meshName + "\" " + channelName;
            std::vector<Key>* keys = channelName == "translate" ? &meshCurves.translate
                                     : channelName == "rotate"  ? &meshCurves.rotate
                                     : channelName == "scale"   ? &meshCurves.scale
                                                                : nullptr;
            // A misspelt channel name fails the whole load instead of leaving the mesh silently
            // still.
            if (!keys)
                return fail(sourceName, "mesh \"" + meshName + "\" has the unknown channel " + channelName);
            if (!readKeys(channel.value, *keys, where, sourceName)) return false;
            // Keys are in time order, so the last one in each list is its latest.
            if (!keys->empty()) lastKey = std::max(lastKey, keys->back().time);
        }
    }

    // A "duration" member replaces this even when it is shorter than the keys: with keys up to 2
    // and a duration of 1.5, getDuration gives 1.5 and the later keys stay in the curves.
    float duration = lastKey;
    auto durationMember = chosen->FindMember("duration");
    if (durationMember != chosen->MemberEnd()) {
        if (!durationMember->value.IsNumber() || durationMember->value.GetFloat() < 0)
            return fail(sourceName, "\"duration\" is not a number of seconds");
        duration = durationMember->value.GetFloat();
    }
    auto name = chosen->FindMember("name");
    _name = name != chosen->MemberEnd() && name->value.IsString() ? name->value.GetString() : "";
    _duration = duration;
    _curves = std::move(curves);
    return true;
}

bool Animation3D::getPose(const std::string& meshName, float time, Pose& pose) const {
    auto found = _curves.find(meshName);
    // pose is left as it was when false is returned.
    if (found == _curves.end()) return false;
    const Curves& curves = found->second;
    pose.translate = sample(curves.translate, time, Vec3());
    pose.rotate = sample(curves.rotate, time, Vec3());
    // Scale rests at 1, as a zero vector would shrink the mesh to a point.
    pose.scale = sample(curves.scale, time, Vec3(1, 1, 1));
    return true;
}

}  // namespace engine
