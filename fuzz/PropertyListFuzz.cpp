// Reads any bytes as a property list, writes it back and reads that again, and reads each string in
// it as a point, a size and a rectangle.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Value.h"
#include "engine/image/PlistGeometry.h"
#include "engine/platform/FileUtils.h"
#include "fuzz/FuzzEngine.h"

namespace {

// Walks the tree depth first: maps and lists recurse, and any other value is a leaf that is
// converted in each way. The results are dropped, since only the conversions matter here.
void readGeometry(const engine::Value& value) {
    switch (value.getType()) {
        case engine::Value::Type::MAP:
            for (const auto& [key, item] : value.asValueMap()) {
                engine::Vec2 point;
                // Keys are free text from the input as well, so they go through the point reader
                // too.
                engine::pointFromString(key, point);
                readGeometry(item);
            }
            break;
        case engine::Value::Type::VECTOR:
            for (const engine::Value& item : value.asValueVector()) readGeometry(item);
            break;
        default: {
            const std::string text = value.asString();
            engine::Vec2 point;
            engine::Size size;
            engine::Rect rect;
            engine::pointFromString(text, point);
            engine::sizeFromString(text, size);
            engine::rectFromString(text, rect);
            value.asInt();
            value.asFloat();
            value.asBool();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    engine::FileUtils& files = engine::FileUtils::instance();
    const engine::ValueMap map = files.getValueMapFromData(reinterpret_cast<const char*>(data), size);
    if (map.empty()) return 0;
    readGeometry(engine::Value(map));
    // Called for the path alone: null data of size 0 leaves an empty file, which the next line
    // overwrites.
    const std::string path = fuzz::writeScratchFile("fuzz_written.plist", nullptr, 0);
    // The list is read back only after a successful write; otherwise the file may still be the
    // empty one made above.
    if (files.writeValueMapToFile(map, path)) files.getValueMapFromFile(path);
    return 0;
}
