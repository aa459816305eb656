// Parses any text as JSON and reads the whole tree by the scene files' lookup rules.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/Log.h"
#include "framework/scene/Json.h"

namespace {

/// Reads every value the ways the readers do; returns a sum so that nothing is optimised away.
size_t walk(const Json& json) {
    size_t sum = static_cast<size_t>(json.type()) + static_cast<size_t>(json.asInt()) +
                 static_cast<size_t>(json.asFloat() != 0) + json.itemAt(-1).isAbsent() +
                 json.itemAt(json.size()).isAbsent();
    if (const char* text = json.asString()) sum += std::string(text).size();
    for (int i = 0; i < json.size(); ++i) {
        const Json child = json.itemAt(i);
        if (const char* key = child.key()) {
            // Members by key, without regard to case: the first match may be another member.
            sum += json.has(key) + static_cast<size_t>(json.getInt(key, 0)) + json.getBool(key, false) +
                   static_cast<size_t>(json.getFloat(key, 0) != 0) + json.getText(key).size() +
                   (json.getString(key) != nullptr);
        }
        sum += walk(child);
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setEchoToStderr(false);
    const std::unique_ptr<JsonDocument> document =
        JsonDocument::parse(reinterpret_cast<const char*>(data), size, "fuzz.json");
    if (document) walk(document->root());
    return 0;
}
