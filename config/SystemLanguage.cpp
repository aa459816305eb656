/*
 * Turns the locale environment variables into a language number; the first one that is not empty
 * decides, even when its language is not in the list.
 */
#include "config/SystemLanguage.h"

#include <cstdlib>
#include <iterator>
#include <string>

int systemLanguageNumber() {
    // The index is the number, so the order has to match calcLanguageName(): "ja" and "Japanese"
    // are both 9.
    static const char* const kCodes[] = {"en", "zh", "fr", "it", "de", "es", "nl",
                                         "ru", "ko", "ja", "hu", "pt", "ar"};
    std::string locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // "zh_CN.UTF-8", "pt-BR", "ru@cyrillic": the language is what comes before the first separator.
    const std::string code = locale.substr(0, locale.find_first_of("_-.@"));
    for (int number = 0; number < static_cast<int>(std::size(kCodes)); ++number) {
        if (code == kCodes[number]) return number;
    }
    // No variable set, "C" or "sv_SE" all end here as English.
    return 0;
}
