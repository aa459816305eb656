// Opens any bytes as a key-value store file, reads the game's keys and writes one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    const std::string path = fuzz::writeScratchFile("fuzz_store.sqlite", data, size);
    engine::KeyValueStore store;
    if (store.open(path)) {
        for (const char* key : {"isBGMusicMute", "isEffectMute", "LanguageType", "isFirstPlay", ""}) {
            store.hasKey(key);
            store.getIntegerForKey(key);
            store.getBoolForKey(key);
            store.getFloatForKey(key);
            store.getStringForKey(key);
        }
        store.setIntegerForKey("isFirstPlay", 1);
        store.close();
    }
    // A damaged file is moved aside: leave nothing behind for the next input.
    fuzz::removeScratchFiles();
    return 0;
}
