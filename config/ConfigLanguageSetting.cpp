/*
 * Keeps the language number and its table name in step, setting both from the store or from the
 * caller. instance() queries the store as it creates the object, so the name is valid when a
 * table's beginBuild() compares it with the one it was built for.
 */
#include "config/ConfigLanguageSetting.h"

#include <iterator>

#include "config/SystemLanguage.h"
#include "engine/platform/KeyValueStore.h"

namespace {

const char* const kLanguageTypeKey = "LanguageType";

}  // namespace

ConfigLanguageSetting* ConfigLanguageSetting::instance() {
    if (!s_pInstance) {
        s_pInstance.reset(new ConfigLanguageSetting());
        s_pInstance->queryUsedLanguage();
    }
    return s_pInstance.get();
}

void ConfigLanguageSetting::release() {
    s_pInstance.reset();
}

int ConfigLanguageSetting::queryUsedLanguage() {
    int number = engine::KeyValueStore::instance().getIntegerForKey(kLanguageTypeKey, -1);
    // -1 marks a missing entry, so a stored -1 also leads to the system language.
    if (number == -1) number = systemLanguageNumber();
    curLanguage = number;
    curLanguageName = calcLanguageName(number);
    return number;
}

// The index is the number, so "Default" has to fill place 6 to keep "Russian" at 7.
std::string ConfigLanguageSetting::calcLanguageName(int number) {
    // Dutch (6) has no table name of its own.
    static const char* const kNames[] = {"English",   "Chinese",    "French",  "Italian", "German",
                                         "Spanish",   "Default",    "Russian", "Korean",  "Japanese",
                                         "Hungarian", "Portuguese", "Arabic"};
    if (number < 0 || number >= static_cast<int>(std::size(kNames))) return "Default";
    return kNames[number];
}

void ConfigLanguageSetting::setCurLanguage(int number) {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.setIntegerForKey(kLanguageTypeKey, number);
    store.flush();
    curLanguage = number;
    curLanguageName = calcLanguageName(number);
}
