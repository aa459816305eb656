#pragma once

#include <memory>
#include <string>

/// The current language of the configuration tables, kept in the key-value store under
/// "LanguageType". Main thread only.
class ConfigLanguageSetting {
public:
    /// The singleton; the first call creates it and reads the stored language.
    static ConfigLanguageSetting* instance();
    /// Destroys the singleton; the next instance() creates it again.
    static void release();

    /// Reads "LanguageType" (the system language when nothing is stored), makes it current and
    /// returns it; writes nothing.
    int queryUsedLanguage();
    /// The table name of an engine language number: "English", "Chinese", ... , "Arabic";
    /// "Default" for 6 (Dutch) and for every number outside 0 to 12.
    static std::string calcLanguageName(int number);

    int getCurLanguage() const { return curLanguage; }
    std::string getCurLanguageName() const { return curLanguageName; }
    /// Stores the number under "LanguageType" and makes it current; each table rebuilds itself
    /// for it at its next InitData().
    void setCurLanguage(int number);

private:
    ConfigLanguageSetting() = default;

    inline static std::unique_ptr<ConfigLanguageSetting> s_pInstance;

    std::string curLanguageName;
    int curLanguage = 0;
};
