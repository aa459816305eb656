#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"

namespace engine {

/// A model animation: keyframed poses of meshes, found by mesh name.
///
/// Animation files are JSON of this engine's own:
///
///     {
///       "animations": [
///         {
///           "name": "open",
///           "duration": 1.5,
///           "meshes": {
///             "lid": {
///               "translate": [[0, 0, 0, 0], [1.5, 0, 30, 0]],
///               "rotate":    [[0, 0, 0, 0], [1.5, -60, 0, 0]],
///               "scale":     [[0, 1, 1, 1]]
///             }
///           }
///         }
///       ]
///     }
///
/// Each key is [time, x, y, z] with the time in seconds from the start of the animation (0 or
/// more, keys in order of time; two keys at one time make a jump). "translate" moves the mesh in
/// model space, "rotate" holds Euler angles in degrees (see rotationFromEuler) and "scale" scales
/// it, all about the model's origin: the pose is T(translate) * R(rotate) * S(scale). A missing
/// channel keeps its rest value (no move, no turn, scale 1). Between keys values change linearly,
/// angles included (so a turn from 0 to 360 is a whole turn); before the first key and after the
/// last the end key holds. "duration" may be left out: it is then the time of the last key.
///
/// The animations of a model file "name.obj" are in "name.anim.json" beside it.
class Animation3D : public Ref {
public:
    struct Key {
        float time = 0;
        Vec3 value;
    };
    struct Curves {
        std::vector<Key> translate, rotate, scale;
    };
    /// A mesh's pose at one time.
    struct Pose {
        Vec3 translate;
        Vec3 rotate;
        Vec3 scale{1, 1, 1};
        Mat4 toMatrix() const;
    };

    /// The animation of that name in file (the first one when the name is empty). file is an
    /// animation file (".json"), or a model file whose own animation file is read. Null (and a
    /// log line) when the file is missing or malformed or has no such animation.
    static Animation3D* create(const std::string& file, const std::string& animationName = "");
    /// The animation file of a model: its path with the extension replaced by ".anim.json".
    static std::string animationFileForModel(const std::string& modelPath);

    bool initWithFile(const std::string& file, const std::string& animationName);
    /// As initWithFile for JSON text; sourceName names it in log lines.
    bool initWithJson(const std::string& json, const std::string& animationName,
                      const std::string& sourceName);

    const std::string& getName() const { return _name; }
    float getDuration() const { return _duration; }
    bool hasCurves(const std::string& meshName) const { return _curves.count(meshName) > 0; }
    /// The pose of the mesh at time (seconds); false when the animation does not move that mesh.
    bool getPose(const std::string& meshName, float time, Pose& pose) const;

private:
    std::string _name;
    float _duration = 0;
    std::map<std::string, Curves> _curves;
};

}  // namespace engine
