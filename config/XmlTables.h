#pragma once

#include <string>

// The tables read from XML files under "configXml/", in the holder ConfigDataTemplateXml<T>. Each
// field is filled from the attribute of the same name ("" or 0 when the element lacks it); rows are
// keyed by their Key field.

/// "configXml/ClothSceneConfig.xml": the cloth game's settings.
struct ClothSceneConfig {
    std::string Key;
    std::string data;
    float dataFloat = 0.0f;

    static void InitData();
};

/// "configXml/DrinkSceneConfig.xml": the drinks game's settings.
struct DrinkSceneConfig {
    std::string Key;
    int data = 0;

    static void InitData();
};

/// "configXml/InitModelState.xml": the character's initial outfit, by "princessNormal:" and a
/// dress-up category word.
struct InitModelState {
    std::string Key;
    int StateNo = 0;

    static void InitData();
};

/// Every text of the user interface by message key, in the current language (file chosen by
/// messageTemplateFile).
struct MessageTemplate {
    std::string Key;
    std::string Text;

    static void InitData();
};

/// "configXml/MusicDanceSceneConfig.xml": the music game's settings.
struct MusicDanceSceneConfig {
    std::string Key;
    float data = 0.0f;

    static void InitData();
};

/// The message file of a language name: "configXml/MessageTemplate_Chinese.xml" for "Chinese",
/// "configXml/MessageTemplate_Korean.xml" for "Korean", else "configXml/MessageTemplate.xml".
std::string messageTemplateFile(const std::string& languageName);
