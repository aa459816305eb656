/*
 * Parses skeleton JSON and builds a SkeletonData from it, with both public entry points meeting in
 * read. read hands the parsed document to a Reader, which fills bones, slots, skins, events and
 * animations in that order. The first problem found stops everything: a step stores a message in
 * error and its false or null result passes up through the callers, after which read logs the
 * message and drops the half-built data. Lengths and positions are multiplied by _scale on the way
 * in, while angles, scale factors and texture coordinates are not.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/skeleton/AdoptRef.h"
#include "engine/skeleton/AttachmentTimeline.h"
#include "engine/skeleton/BoneTimeline.h"
#include "engine/skeleton/BoundingBoxAttachment.h"
#include "engine/skeleton/ColorTimeline.h"
#include "engine/skeleton/DrawOrderTimeline.h"
#include "engine/skeleton/EventTimeline.h"

namespace engine::skeleton {

namespace {

using Json = rapidjson::Value;

/// Reads the parts of one skeleton data; every step returns false after setting error.
class Reader {
public:
    Reader(const AtlasAttachmentLoader& loader, float scale) : _loader(loader), _scale(scale) {}

    // The results go to separate vectors rather than a SkeletonData because its private members
    // are open to SkeletonJson, its friend, and not to this class.
    bool readRoot(const Json& root, std::vector<std::unique_ptr<BoneData>>& bones,
                  std::vector<std::unique_ptr<SlotData>>& slots, std::vector<std::unique_ptr<Skin>>& skins,
                  std::vector<std::unique_ptr<EventData>>& events,
                  std::vector<std::unique_ptr<Animation>>& animations, float& width, float& height);

    std::string error;

private:
    bool fail(std::string text) {
        error = std::move(text);
        return false;
    }
    static std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

    // Optional members: absent gives the fallback, a value of the wrong type is an error.
    bool number(const Json& object, const char* key, float fallback, float& out, const std::string& where);
    bool integer(const Json& object, const char* key, int fallback, int& out, const std::string& where);
    bool boolean(const Json& object, const char* key, bool fallback, bool& out, const std::string& where);
    bool string(const Json& object, const char* key, const std::string& fallback, std::string& out,
                const std::string& where);
    bool color(const Json& object, const char* key, Color4F& out, const std::string& where);
    bool curve(const Json& key, Curve& out, const std::string& where);
    bool array(const Json& object, const char* key, const Json*& out, const std::string& where);
    bool floats(const Json& object, const char* key, float scale, std::vector<float>& out,
                const std::string& where);

    bool readBones(const Json& list, std::vector<std::unique_ptr<BoneData>>& bones);
    bool readSlots(const Json& list, const std::vector<std::unique_ptr<BoneData>>& bones,
                   std::vector<std::unique_ptr<SlotData>>& slots);
    bool readSkin(const std::string& name, const Json& object,
                  const std::vector<std::unique_ptr<SlotData>>& slots, Skin& skin);
    RefPtr<Attachment> readAttachment(const std::string& key, const Json& object, const std::string& where);
    bool readEvents(const Json& object, std::vector<std::unique_ptr<EventData>>& events);
    bool readAnimation(const std::string& name, const Json& object,
                       const std::vector<std::unique_ptr<BoneData>>& bones,
                       const std::vector<std::unique_ptr<SlotData>>& slots,
                       const std::vector<std::unique_ptr<EventData>>& events,
                       std::vector<std::unique_ptr<Animation>>& animations);
    bool readBoneTimelines(const Json& object, const std::vector<std::unique_ptr<BoneData>>& bones,
                           std::vector<std::unique_ptr<Timeline>>& timelines, const std::string& where);
    bool readSlotTimelines(const Json& object, const std::vector<std::unique_ptr<SlotData>>& slots,
                           std::vector<std::unique_ptr<Timeline>>& timelines, const std::string& where);
    bool readEventKeys(const Json& list, const std::vector<std::unique_ptr<EventData>>& events,
                       std::vector<std::unique_ptr<Timeline>>& timelines, const std::string& where);
    bool readDrawOrder(const Json& list, const std::vector<std::unique_ptr<SlotData>>& slots,
                       std::vector<std::unique_ptr<Timeline>>& timelines, const std::string& where);
    /// The key's "time", no earlier than the previous key's.
    bool keyTime(const Json& key, float previous, float& time, const std::string& where);

    const AtlasAttachmentLoader& _loader;
    float _scale;
};

// Returns the first item with that name, or null. The pointer stays valid while the vector grows,
// because each item is owned by its own unique_ptr and does not move; parent links, slots and
// event keys rely on this.
template <typename T>
const T* byName(const std::vector<std::unique_ptr<T>>& items, std::string_view name) {
    for (const auto& item : items)
        if (item->name == name) return item.get();
    return nullptr;
}

// On success out holds either the fallback or the member's value, so callers may pass
// uninitialised variables and use them once true is returned. Whole numbers are accepted too,
// since IsNumber covers every JSON number. A JSON null is not a number and fails, unlike in
// string.
bool Reader::number(const Json& object, const char* key, float fallback, float& out,
                    const std::string& where) {
    auto found = object.FindMember(key);
    if (found == object.MemberEnd()) {
        out = fallback;
        return true;
    }
    if (!found->value.IsNumber()) return fail(where + ": " + key + " is not a number");
    out = found->value.GetFloat();
    return true;
}

// Stricter than number: IsInt refuses 2.0, which is parsed as a double, and whole numbers beyond
// the range of int.
bool Reader::integer(const Json& object, const char* key, int fallback, int& out, const std::string& where) {
    auto found = object.FindMember(key);
    if (found == object.MemberEnd()) {
        out = fallback;
        return true;
    }
    if (!found->value.IsInt()) return fail(where + ": " + key + " is not an integer");
    out = found->value.GetInt();
    return true;
}

bool Reader::boolean(const Json& object, const char* key, bool fallback, bool& out,
                     const std::string& where) {
    auto found = object.FindMember(key);
    if (found == object.MemberEnd()) {
        out = fallback;
        return true;
    }
    if (!found->value.IsBool()) return fail(where + ": " + key + " is not true or false");
    out = found->value.GetBool();
    return true;
}

// A null member counts as absent here and takes the fallback, which number, integer and boolean do
// not allow.
bool Reader::string(const Json& object, const char* key, const std::string& fallback, std::string& out,
                    const std::string& where) {
    auto found = object.FindMember(key);
    if (found == object.MemberEnd() || found->value.IsNull()) {
        out = fallback;
        return true;
    }
    if (!found->value.IsString()) return fail(where + ": " + key + " is not a string");
    out.assign(found->value.GetString(), found->value.GetStringLength());
    return true;
}

// Leaves out untouched when the colour is absent, null or empty, so the caller's initial value is
// the default. Otherwise it takes six or eight hex digits.
bool Reader::color(const Json& object, const char* key, Color4F& out, const std::string& where) {
    std::string text;
    if (!string(object, key, "", text, where)) return false;
    if (text.empty()) return true;
    if ((text.size() != 8 && text.size() != 6) ||
        text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return fail(where + ": " + key + " " + quoted(text) + " is not an rrggbbaa colour");
    // Alpha starts at 1 and stays so for six digits, as the loop then runs three times. For
    // example "ff8000" gives 255 / 255 = 1, 128 / 255 = about 0.502, 0 and alpha 1, while
    // "ff800080" sets alpha to about 0.502.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i)
        channels[i] = static_cast<float>(std::strtol(text.substr(2 * i, 2).c_str(), nullptr, 16)) / 255.0f;
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Resets out to linear before anything else, since readBoneTimelines reuses one Curve for all keys
// of a timeline and a key without a curve must not inherit the previous key's.
bool Reader::curve(const Json& key, Curve& out, const std::string& where) {
    auto found = key.FindMember("curve");
    out = Curve::linear();
    if (found == key.MemberEnd()) return true;
    const Json& value = found->value;
    if (value.IsString()) {
        std::string_view name(value.GetString(), value.GetStringLength());
        if (name == "stepped") {
            out = Curve::stepped();
            return true;
        }
        if (name == "linear") return true;
        return fail(where + ": unknown curve " + quoted(name));
    }
    // The four numbers are cx1, cy1, cx2 and cy2. Curve::bezier clamps the two x values to 0..1,
    // so a cx1 of 1.2 in the file becomes 1 without an error, while the y values are taken as they
    // are.
    if (value.IsArray() && value.Size() == 4) {
        float c[4];
        for (rapidjson::SizeType i = 0; i < 4; ++i) {
            if (!value[i].IsNumber()) return fail(where + ": curve values must be numbers");
            c[i] = value[i].GetFloat();
        }
        out = Curve::bezier(c[0], c[1], c[2], c[3]);
        return true;
    }
    return fail(where + ": curve must be \"linear\", \"stepped\" or four numbers");
}

// Tells absent from wrong: a missing member is success with out null, so callers must test out
// before using it. Otherwise out points into the document and is valid only as long as the
// document is.
bool Reader::array(const Json& object, const char* key, const Json*& out, const std::string& where) {
    auto found = object.FindMember(key);
    out = nullptr;
    if (found == object.MemberEnd()) return true;
    if (!found->value.IsArray()) return fail(where + ": " + key + " is not a list");
    out = &found->value;
    return true;
}

bool Reader::floats(const Json& object, const char* key, float scale, std::vector<float>& out,
                    const std::string& where) {
    const Json* list = nullptr;
    if (!array(object, key, list, where)) return false;
    out.clear();
    if (!list) return true;
    for (const Json& item : list->GetArray()) {
        if (!item.IsNumber()) return fail(where + ": " + key + " holds a value that is not a number");
        out.push_back(item.GetFloat() * scale);
    }
    return true;
}

bool Reader::keyTime(const Json& key, float previous, float& time, const std::string& where) {
    // Callers look up further members of the key once this function has returned true, and
    // FindMember needs an object.
    if (!key.IsObject()) return fail(where + ": a key is not an object");
    if (!number(key, "time", 0, time, where)) return false;
    if (time < 0 || time < previous) return fail(where + ": key times must not be negative or go back");
    return true;
}

// The order of the sections matters: slots look up bones, skins look up slots, and animations look
// up bones, slots and events, each in a vector filled before. A missing section is no error and
// leaves its vector empty.
bool Reader::readRoot(const Json& root, std::vector<std::unique_ptr<BoneData>>& bones,
                      std::vector<std::unique_ptr<SlotData>>& slots,
                      std::vector<std::unique_ptr<Skin>>& skins,
                      std::vector<std::unique_ptr<EventData>>& events,
                      std::vector<std::unique_ptr<Animation>>& animations, float& width, float& height) {
    if (!root.IsObject()) return fail("the document is not an object");
    auto skeleton = root.FindMember("skeleton");
    if (skeleton != root.MemberEnd() && skeleton->value.IsObject()) {
        if (!number(skeleton->value, "width", 0, width, "skeleton")) return false;
        if (!number(skeleton->value, "height", 0, height, "skeleton")) return false;
    }

    const Json* list = nullptr;
    if (!array(root, "bones", list, "skeleton") || (list && !readBones(*list, bones))) return false;
    // array sets list to null for a missing member, so the bones list cannot be read a second time
    // as slots.
    if (!array(root, "slots", list, "skeleton") || (list && !readSlots(*list, bones, slots))) return false;

    auto skinsMember = root.FindMember("skins");
    if (skinsMember != root.MemberEnd()) {
        if (!skinsMember->value.IsObject()) return fail("skins is not an object");
        for (const auto& skin : skinsMember->value.GetObject()) {
            std::string name(skin.name.GetString(), skin.name.GetStringLength());
            if (!skin.value.IsObject()) return fail("skin " + quoted(name) + " is not an object");
            skins.push_back(std::make_unique<Skin>(name));
            if (!readSkin(name, skin.value, slots, *skins.back())) return false;
        }
    }

    auto eventsMember = root.FindMember("events");
    if (eventsMember != root.MemberEnd() && !readEvents(eventsMember->value, events)) return false;

    auto animationsMember = root.FindMember("animations");
    if (animationsMember != root.MemberEnd()) {
        if (!animationsMember->value.IsObject()) return fail("animations is not an object");
        for (const auto& animation : animationsMember->value.GetObject()) {
            std::string name(animation.name.GetString(), animation.name.GetStringLength());
            if (!readAnimation(name, animation.value, bones, slots, events, animations)) return false;
        }
    }
    return true;
}

// Parents must come earlier in the list. A bone is appended only at the end of its round, so the
// search for its parent sees earlier bones alone and a bone naming itself fails. Cycles are thus
// impossible, and walking the bones in index order meets every parent before its children, which
// Skeleton's constructor depends on.
bool Reader::readBones(const Json& list, std::vector<std::unique_ptr<BoneData>>& bones) {
    for (const Json& item : list.GetArray()) {
        auto bone = std::make_unique<BoneData>();
        std::string where = "bone " + std::to_string(bones.size());
        if (!item.IsObject()) return fail(where + " is not an object");
        if (!string(item, "name", "", bone->name, where)) return false;
        if (bone->name.empty()) return fail(where + " has no name");
        where = "bone " + quoted(bone->name);
        // Names must be unique because parents, slots and timelines find their bone by name, and
        // byName would stop at the first.
        if (byName(bones, bone->name)) return fail(where + " is defined twice");
        std::string parent;
        if (!string(item, "parent", "", parent, where)) return false;
        if (!parent.empty()) {
            bone->parent = byName(bones, parent);
            if (!bone->parent) return fail(where + ": parent " + quoted(parent) + " is not an earlier bone");
        }
        bone->index = static_cast<int>(bones.size());
        if (!number(item, "length", 0, bone->length, where) || !number(item, "x", 0, bone->x, where) ||
            !number(item, "y", 0, bone->y, where) || !number(item, "rotation", 0, bone->rotation, where) ||
            !number(item, "scaleX", 1, bone->scaleX, where) ||
            !number(item, "scaleY", 1, bone->scaleY, where) ||
            !number(item, "shearX", 0, bone->shearX, where) ||
            !number(item, "shearY", 0, bone->shearY, where) ||
            !boolean(item, "inheritRotation", true, bone->inheritRotation, where) ||
            !boolean(item, "inheritScale", true, bone->inheritScale, where))
            return false;
        bone->length *= _scale;
        bone->x *= _scale;
        bone->y *= _scale;
        bones.push_back(std::move(bone));
    }
    return true;
}

bool Reader::readSlots(const Json& list, const std::vector<std::unique_ptr<BoneData>>& bones,
                       std::vector<std::unique_ptr<SlotData>>& slots) {
    for (const Json& item : list.GetArray()) {
        auto slot = std::make_unique<SlotData>();
        std::string where = "slot " + std::to_string(slots.size());
        if (!item.IsObject()) return fail(where + " is not an object");
        if (!string(item, "name", "", slot->name, where)) return false;
        if (slot->name.empty()) return fail(where + " has no name");
        where = "slot " + quoted(slot->name);
        if (byName(slots, slot->name)) return fail(where + " is defined twice");
        std::string bone, blend;
        if (!string(item, "bone", "", bone, where)) return false;
        // A missing bone member leaves the name empty, which no bone has because readBones refuses
        // it, so this lookup also enforces that the member is present. Skeleton's constructor
        // dereferences the slot's bone without a test.
        slot->bone = byName(bones, bone);
        if (!slot->bone) return fail(where + ": unknown bone " + quoted(bone));
        if (!color(item, "color", slot->color, where) ||
            !string(item, "attachment", "", slot->attachmentName, where) ||
            !string(item, "blend", "normal", blend, where))
            return false;
        if (blend == "normal")
            slot->blendMode = BlendMode::Normal;
        else if (blend == "additive")
            slot->blendMode = BlendMode::Additive;
        else if (blend == "multiply")
            slot->blendMode = BlendMode::Multiply;
        else if (blend == "screen")
            slot->blendMode = BlendMode::Screen;
        else
            return fail(where + ": unknown blend " + quoted(blend));
        // The list order becomes the setup draw order, and this index is what skins, slot
        // timelines and draw order keys store.
        slot->index = static_cast<int>(slots.size());
        slots.push_back(std::move(slot));
    }
    return true;
}

// Walks two nested objects: slot names, then the attachment keys within each slot. An attachment
// is stored under its key, which may differ from the attachment's own name.
bool Reader::readSkin(const std::string& name, const Json& object,
                      const std::vector<std::unique_ptr<SlotData>>& slots, Skin& skin) {
    for (const auto& slotEntry : object.GetObject()) {
        std::string slotName(slotEntry.name.GetString(), slotEntry.name.GetStringLength());
        const std::string where = "skin " + quoted(name) + ", slot " + quoted(slotName);
        const SlotData* slot = byName(slots, slotName);
        if (!slot) return fail(where + ": unknown slot");
        if (!slotEntry.value.IsObject()) return fail(where + " is not an object");
        for (const auto& attachmentEntry : slotEntry.value.GetObject()) {
            std::string key(attachmentEntry.name.GetString(), attachmentEntry.name.GetStringLength());
            RefPtr<Attachment> attachment =
                readAttachment(key, attachmentEntry.value, where + ", attachment " + quoted(key));
            if (!attachment) return false;
            skin.addAttachment(slot->index, key, std::move(attachment));
        }
    }
    return true;
}

// Returns null exactly when an error has been recorded, which readSkin relies on to stop.
RefPtr<Attachment> Reader::readAttachment(const std::string& key, const Json& object,
                                          const std::string& where) {
    if (!object.IsObject()) {
        fail(where + " is not an object");
        return nullptr;
    }
    std::string type, name, path;
    // The left-to-right order of || matters: name falls back to the key, and path to the name just
    // read. An entry "hat" with only the name "hats/red" asks for path "hats/red"; with neither
    // member it asks for "hat".
    if (!string(object, "type", "region", type, where) || !string(object, "name", key, name, where) ||
        !string(object, "path", name, path, where))
        return nullptr;

    if (type == "region") {
        RefPtr<RegionAttachment> region = _loader.newRegionAttachment(name, path);
        if (!region) {
            fail(where + ": no atlas region " + quoted(path));
            return nullptr;
        }
        float x, y, rotation, scaleX, scaleY, width, height;
        Color4F tint;
        if (!number(object, "x", 0, x, where) || !number(object, "y", 0, y, where) ||
            !number(object, "rotation", 0, rotation, where) || !number(object, "scaleX", 1, scaleX, where) ||
            !number(object, "scaleY", 1, scaleY, where) || !number(object, "width", 32, width, where) ||
            !number(object, "height", 32, height, where) || !color(object, "color", tint, where))
            return nullptr;
        // x, y, width and height are distances and take _scale, while scaleX and scaleY are
        // factors of the attachment itself. With _scale 0.5, a picture 64 wide is stored as 32
        // wide with scaleX still 1. Scaling both would shrink the corners twice, to 16.
        region->setX(x * _scale);
        region->setY(y * _scale);
        region->setRotation(rotation);
        region->setScaleX(scaleX);
        region->setScaleY(scaleY);
        region->setWidth(width * _scale);
        region->setHeight(height * _scale);
        region->setColor(tint);
        // Has to follow the setters, which only store values; without it the corners would not
        // reflect this placement.
        region->updateOffset();
        return RefPtr<Attachment>(region.get());
    }

    if (type == "mesh") {
        RefPtr<MeshAttachment> mesh = _loader.newMeshAttachment(name, path);
        if (!mesh) {
            fail(where + ": no atlas region " + quoted(path));
            return nullptr;
        }
        std::vector<float> uvs, vertices, triangleValues;
        float width, height;
        int hull;
        Color4F tint;
        if (!floats(object, "uvs", 1, uvs, where) || !floats(object, "vertices", _scale, vertices, where) ||
            !floats(object, "triangles", 1, triangleValues, where) ||
            !integer(object, "hull", 0, hull, where) || !number(object, "width", 0, width, where) ||
            !number(object, "height", 0, height, where) || !color(object, "color", tint, where))
            return nullptr;
        if (vertices.size() != uvs.size()) {
            fail(where + ": vertices must be plain (x, y) pairs, one per uv pair");
            return nullptr;
        }
        // Triangle indices are stored as uint16_t, whose highest value is 65535, so 65536 points
        // are the most that can be addressed. The vertices have the same count as the uvs by now,
        // so testing the uvs for pairs covers them too.
        if (uvs.size() % 2 != 0 || triangleValues.size() % 3 != 0 || uvs.size() / 2 > 65536) {
            fail(where + ": uvs need pairs and triangles need three points each");
            return nullptr;
        }
        std::vector<uint16_t> triangles;
        // With 8 uv numbers there are 4 points: 0 to 3 pass, while 4, -1 and 1.5 are refused. A
        // float holds whole numbers far beyond 65535 exactly, so no valid index is rounded on the
        // way.
        for (float value : triangleValues) {
            // In range (NaN is not) before the whole-number test, whose cast needs a value an int holds.
            if (!(value >= 0 && value < uvs.size() / 2) || value != std::floor(value)) {
                fail(where + ": a triangle names a point the mesh does not have");
                return nullptr;
            }
            triangles.push_back(static_cast<uint16_t>(value));
        }
        // The lists are moved only now because the range test above still needs the size of uvs.
        mesh->setVertices(std::move(vertices));
        mesh->setRegionUVs(std::move(uvs));
        mesh->setTriangles(std::move(triangles));
        mesh->setHullLength(hull);
        mesh->setWidth(width * _scale);
        mesh->setHeight(height * _scale);
        mesh->setColor(tint);
        return RefPtr<Attachment>(mesh.get());
    }

    if (type == "boundingbox") {
        std::vector<float> vertices;
        int count;
        if (!floats(object, "vertices", _scale, vertices, where)) return nullptr;
        // vertexCount is a cross-check rather than a source of data: when absent it defaults to
        // the number of pairs found. With 8 numbers, 4 passes and 3 fails. An odd amount of
        // numbers fails either way, since 7 / 2 = 3 and 3 * 2 is not 7.
        if (!integer(object, "vertexCount", static_cast<int>(vertices.size() / 2), count, where))
            return nullptr;
        if (vertices.size() % 2 != 0 || static_cast<size_t>(count) * 2 != vertices.size()) {
            fail(where + ": vertices must hold vertexCount (x, y) pairs");
            return nullptr;
        }
        RefPtr<BoundingBoxAttachment> box = adoptRef(new BoundingBoxAttachment(name));
        box->setVertices(std::move(vertices));
        return RefPtr<Attachment>(box.get());
    }

    fail(where + ": unknown type " + quoted(type));
    return nullptr;
}

bool Reader::readEvents(const Json& object, std::vector<std::unique_ptr<EventData>>& events) {
    if (!object.IsObject()) return fail("events is not an object");
    for (const auto& entry : object.GetObject()) {
        auto event = std::make_unique<EventData>();
        event->name.assign(entry.name.GetString(), entry.name.GetStringLength());
        const std::string where = "event " + quoted(event->name);
        if (!entry.value.IsObject()) return fail(where + " is not an object");
        if (!integer(entry.value, "int", 0, event->intValue, where) ||
            !number(entry.value, "float", 0, event->floatValue, where) ||
            !string(entry.value, "string", "", event->stringValue, where))
            return false;
        events.push_back(std::move(event));
    }
    return true;
}

bool Reader::readAnimation(const std::string& name, const Json& object,
                           const std::vector<std::unique_ptr<BoneData>>& bones,
                           const std::vector<std::unique_ptr<SlotData>>& slots,
                           const std::vector<std::unique_ptr<EventData>>& events,
                           std::vector<std::unique_ptr<Animation>>& animations) {
    const std::string where = "animation " + quoted(name);
    if (!object.IsObject()) return fail(where + " is not an object");
    std::vector<std::unique_ptr<Timeline>> timelines;

    auto bonesMember = object.FindMember("bones");
    if (bonesMember != object.MemberEnd() && !readBoneTimelines(bonesMember->value, bones, timelines, where))
        return false;
    auto slotsMember = object.FindMember("slots");
    if (slotsMember != object.MemberEnd() && !readSlotTimelines(slotsMember->value, slots, timelines, where))
        return false;
    const Json* list = nullptr;
    if (!array(object, "events", list, where) || (list && !readEventKeys(*list, events, timelines, where)))
        return false;
    if (!array(object, "drawOrder", list, where) || (list && !readDrawOrder(*list, slots, timelines, where)))
        return false;

    // The longest timeline sets the length: durations of 0.5, 1.2 and 0.8 give 1.2, and no
    // timelines give 0. This has to run before the list is moved into the animation.
    float duration = 0;
    for (const auto& timeline : timelines) duration = std::max(duration, timeline->getDuration());
    animations.push_back(std::make_unique<Animation>(name, std::move(timelines), duration));
    return true;
}

// Makes one timeline for each kind listed under a bone. All four kinds store their keys as an (x,
// y) pair; rotate puts its angle in x and leaves y at 0.
bool Reader::readBoneTimelines(const Json& object, const std::vector<std::unique_ptr<BoneData>>& bones,
                               std::vector<std::unique_ptr<Timeline>>& timelines, const std::string& where) {
    if (!object.IsObject()) return fail(where + ": bones is not an object");
    for (const auto& boneEntry : object.GetObject()) {
        std::string boneName(boneEntry.name.GetString(), boneEntry.name.GetStringLength());
        const std::string boneWhere = where + ", bone " + quoted(boneName);
        const BoneData* bone = byName(bones, boneName);
        if (!bone) return fail(boneWhere + ": unknown bone");
        if (!boneEntry.value.IsObject()) return fail(boneWhere + " is not an object");
        for (const auto& timelineEntry : boneEntry.value.GetObject()) {
            std::string kind(timelineEntry.name.GetString(), timelineEntry.name.GetStringLength());
            const std::string timelineWhere = boneWhere + ", " + kind;
            Timeline::Type type;
            float fallback = 0;
            if (kind == "rotate") {
                type = Timeline::Type::Rotate;
            } else if (kind == "translate") {
                type = Timeline::Type::Translate;
            } else if (kind == "scale") {
                type = Timeline::Type::Scale;
                fallback = 1;
            } else if (kind == "shear") {
                type = Timeline::Type::Shear;
            } else {
                return fail(timelineWhere + ": unknown timeline");
            }
            if (!timelineEntry.value.IsArray()) return fail(timelineWhere + " is not a list");
            // Only translate keys are distances. With _scale 0.5 a translate key of (100, 40) is
            // stored as (50, 20), while a rotate key of 90 stays 90.
            const float valueScale = type == Timeline::Type::Translate ? _scale : 1.0f;
            auto timeline = std::make_unique<BoneTimeline>(type, bone->index);
            // time carries over from key to key as the lower limit for the next one and starts at
            // 0 for each timeline. x and y are written anew for every key, except y in rotate
            // timelines, which keeps this 0.
            float time = 0, x = 0, y = 0;
            Curve keyCurve;
            for (const Json& key : timelineEntry.value.GetArray()) {
                if (!keyTime(key, time, time, timelineWhere)) return false;
                if (type == Timeline::Type::Rotate) {
                    if (!number(key, "angle", 0, x, timelineWhere)) return false;
                } else if (!number(key, "x", fallback, x, timelineWhere) ||
                           !number(key, "y", fallback, y, timelineWhere)) {
                    return false;
                }
                if (!curve(key, keyCurve, timelineWhere)) return false;
                timeline->addFrame(time, x * valueScale, y * valueScale, keyCurve);
            }
            timelines.push_back(std::move(timeline));
        }
    }
    return true;
}

bool Reader::readSlotTimelines(const Json& object, const std::vector<std::unique_ptr<SlotData>>& slots,
                               std::vector<std::unique_ptr<Timeline>>& timelines, const std::string& where) {
    if (!object.IsObject()) return fail(where + ": slots is not an object");
    for (const auto& slotEntry : object.GetObject()) {
        std::string slotName(slotEntry.name.GetString(), slotEntry.name.GetStringLength());
        const std::string slotWhere = where + ", slot " + quoted(slotName);
        const SlotData* slot = byName(slots, slotName);
        if (!slot) return fail(slotWhere + ": unknown slot");
        if (!slotEntry.value.IsObject()) return fail(slotWhere + " is not an object");
        for (const auto& timelineEntry : slotEntry.value.GetObject()) {
            std::string kind(timelineEntry.name.GetString(), timelineEntry.name.GetStringLength());
            const std::string timelineWhere = slotWhere + ", " + kind;
            if (!timelineEntry.value.IsArray()) return fail(timelineWhere + " is not a list");
            float time = 0;
            if (kind == "color") {
                auto timeline = std::make_unique<ColorTimeline>(slot->index);
                for (const Json& key : timelineEntry.value.GetArray()) {
                    // Declared inside the loop so that each key starts from the default colour:
                    // color leaves it alone when the key has none, and a shared variable would
                    // repeat the previous key's.
                    Color4F keyColor;
                    Curve keyCurve;
                    if (!keyTime(key, time, time, timelineWhere) ||
                        !color(key, "color", keyColor, timelineWhere) || !curve(key, keyCurve, timelineWhere))
                        return false;
                    timeline->addFrame(time, keyColor, keyCurve);
                }
                timelines.push_back(std::move(timeline));
            } else if (kind == "attachment") {
                auto timeline = std::make_unique<AttachmentTimeline>(slot->index);
                for (const Json& key : timelineEntry.value.GetArray()) {
                    if (!keyTime(key, time, time, timelineWhere)) return false;
                    auto nameMember = key.FindMember("name");
                    // An absent or null name leaves this empty, which is kept apart from a name
                    // that is an empty string. The string helper could not tell the two apart, as
                    // it returns plain text.
                    std::optional<std::string> attachment;
                    if (nameMember != key.MemberEnd() && !nameMember->value.IsNull()) {
                        if (!nameMember->value.IsString())
                            return fail(timelineWhere + ": name is not a string");
                        attachment.emplace(nameMember->value.GetString(),
                                           nameMember->value.GetStringLength());
                    }
                    timeline->addFrame(time, std::move(attachment));
                }
                timelines.push_back(std::move(timeline));
            } else {
                return fail(timelineWhere + ": unknown timeline");
            }
        }
    }
    return true;
}

bool Reader::readEventKeys(const Json& list, const std::vector<std::unique_ptr<EventData>>& events,
                           std::vector<std::unique_ptr<Timeline>>& timelines, const std::string& where) {
    const std::string keysWhere = where + ", events";
    auto timeline = std::make_unique<EventTimeline>();
    float time = 0;
    for (const Json& key : list.GetArray()) {
        if (!keyTime(key, time, time, keysWhere)) return false;
        std::string name;
        if (!string(key, "name", "", name, keysWhere)) return false;
        const EventData* data = byName(events, name);
        if (!data) return fail(keysWhere + ": unknown event " + quoted(name));
        Event event{data, time, data->intValue, data->floatValue, data->stringValue};
        // The event's own values are the fallbacks: if the event has float 0.7 and the key gives
        // only int 2, the key gets int 2, float 0.7 and the event's string.
        if (!integer(key, "int", data->intValue, event.intValue, keysWhere) ||
            !number(key, "float", data->floatValue, event.floatValue, keysWhere) ||
            !string(key, "string", data->stringValue, event.stringValue, keysWhere))
            return false;
        timeline->addFrame(event);
    }
    timelines.push_back(std::move(timeline));
    return true;
}

// Turns each key's moves into a complete order, where order[place] is the index of the slot drawn
// there. With slots 0 to 3 and slot 2 moved by -2, order is first {2, -1, -1, -1}, unchanged is
// {0, 1, 3}, and the result is {2, 0, 1, 3}.
bool Reader::readDrawOrder(const Json& list, const std::vector<std::unique_ptr<SlotData>>& slots,
                           std::vector<std::unique_ptr<Timeline>>& timelines, const std::string& where) {
    const std::string keysWhere = where + ", drawOrder";
    const int slotCount = static_cast<int>(slots.size());
    auto timeline = std::make_unique<DrawOrderTimeline>();
    float time = 0;
    for (const Json& key : list.GetArray()) {
        if (!keyTime(key, time, time, keysWhere)) return false;
        const Json* offsets = nullptr;
        if (!array(key, "offsets", offsets, keysWhere)) return false;
        // The empty order makes DrawOrderTimeline::apply restore the setup order. An offsets list
        // that is present but empty reaches the same order through the code below, written out as
        // 0, 1, 2 and so on.
        if (!offsets) {
            timeline->addFrame(time, {});
            continue;
        }
        // Each listed slot moves by its offset from its setup place; the others keep their setup order
        // in the places left over. Listed slots must come in setup order.
        std::vector<int> order(static_cast<size_t>(slotCount), -1);
        // Slots without an offset, in rising index order. Each listed slot takes exactly one
        // place, so in the end there are as many of these as free places.
        std::vector<int> unchanged;
        // The next setup index not yet dealt with; everything below it is either placed in order
        // or waiting in unchanged.
        int original = 0;
        for (const Json& offsetEntry : offsets->GetArray()) {
            if (!offsetEntry.IsObject()) return fail(keysWhere + ": an offset is not an object");
            std::string slotName;
            int offset;
            if (!string(offsetEntry, "slot", "", slotName, keysWhere) ||
                !integer(offsetEntry, "offset", 0, offset, keysWhere))
                return false;
            const SlotData* slot = byName(slots, slotName);
            if (!slot) return fail(keysWhere + ": unknown slot " + quoted(slotName));
            // Once a slot is placed, original is one past it, so this refuses a slot listed twice
            // as well as one out of order.
            if (slot->index < original) return fail(keysWhere + ": offsets must list slots in setup order");
            while (original < slot->index) unchanged.push_back(original++);
            // In 64 bits: an offset near the int limits would overflow.
            const int64_t place = int64_t{original} + offset;
            // Two slots may not land on the same place: with slot 0 moved by 1, slot 1 with offset
            // 0 is refused. The range tests come first because place is then used as an index.
            if (place < 0 || place >= slotCount || order[static_cast<size_t>(place)] != -1)
                return fail(keysWhere + ": slot " + quoted(slotName) + " is moved out of the order");
            order[static_cast<size_t>(place)] = original++;
        }
        while (original < slotCount) unchanged.push_back(original++);
        // Filled from the back, so the highest remaining index goes to the last free place and can
        // be taken with pop_back. Going forwards with back() would reverse the unchanged slots.
        for (int place = slotCount - 1; place >= 0; --place) {
            if (order[static_cast<size_t>(place)] != -1) continue;
            order[static_cast<size_t>(place)] = unchanged.back();
            unchanged.pop_back();
        }
        timeline->addFrame(time, std::move(order));
    }
    timelines.push_back(std::move(timeline));
    return true;
}

}  // namespace

RefPtr<SkeletonData> SkeletonJson::readSkeletonDataFile(const std::string& path) {
    FileUtils& files = FileUtils::instance();
    if (files.fullPathForFilename(path).empty()) {
        _error = "no such file: " + path;
        logPrint(LogPriority::Debug, "engine", "SkeletonJson: %s", _error.c_str());
        return nullptr;
    }
    // The view handed to read only has to last for the call, as the names and values that end up
    // in the data are copies.
    return read(files.getStringFromFile(path), path);
}

// The text need not end with a zero, since its length goes to the parser with it. "(text)" stands
// in for a path in log messages.
RefPtr<SkeletonData> SkeletonJson::readSkeletonData(std::string_view json) {
    return read(json, "(text)");
}

// Clears the previous error first, so that _error describes the latest call and is empty exactly
// when data is returned.
RefPtr<SkeletonData> SkeletonJson::read(std::string_view json, const std::string& source) {
    _error.clear();
    rapidjson::Document document;
    // Iteratively: a file of deeply nested arrays must not exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    RefPtr<SkeletonData> data = adoptRef(new SkeletonData());
    if (document.HasParseError()) {
        _error = std::string("malformed JSON at offset ") + std::to_string(document.GetErrorOffset()) + ": " +
                 rapidjson::GetParseError_En(document.GetParseError());
    } else {
        Reader reader(_loader, _scale);
        if (!reader.readRoot(document, data->_bones, data->_slots, data->_skins, data->_events,
                             data->_animations, data->_width, data->_height))
            _error = reader.error;
    }
    // The text itself is the failure flag, so every failing step must supply a message that is not
    // empty. Returning null releases data together with whatever was already read into it.
    if (!_error.empty()) {
        logPrint(LogPriority::Debug, "engine", "SkeletonJson: %s: %s", source.c_str(), _error.c_str());
        return nullptr;
    }
    // Looked up only now, when all skins are in place. The pointer refers to a skin owned by the
    // same data and is null when none has that name, in which case Skeleton finds attachments only
    // through its current skin.
    data->_defaultSkin = data->findSkin("default");
    return data;
}

}  // namespace engine::skeleton
