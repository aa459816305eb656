/*
 * Keeps config tests independent of each other by releasing the language singleton and the tables
 * both before and after each test. ScopedEnvironment does the same for one environment variable.
 */
#include "tests/config/ConfigTest.h"

#include "config/CommonTemplate.h"
#include "config/ConfigDataTemplate.h"
#include "config/IapAndGetFreeCount.h"
#include "config/LevelConfig.h"
#include "config/SoundTemplate.h"
#include "config/XmlTables.h"

namespace configtest {
namespace {

// A table missing from this list would carry its rows, and their language, into the next test.
void releaseAllTables() {
    ConfigDataTemplate<CommonTemplate>::Release();
    ConfigDataTemplate<LevelConfig>::Release();
    ConfigDataTemplate<SoundTemplate>::Release();
    ConfigDataTemplate<IapAndGetFreeCount>::Release();
    ConfigDataTemplateXml<ClothSceneConfig>::Release();
    ConfigDataTemplateXml<DrinkSceneConfig>::Release();
    ConfigDataTemplateXml<InitModelState>::Release();
    ConfigDataTemplateXml<MessageTemplate>::Release();
    ConfigDataTemplateXml<MusicDanceSceneConfig>::Release();
}

}  // namespace

void ConfigTest::SetUp() {
    EngineTest::SetUp();
    ConfigLanguageSetting::release();
    releaseAllTables();
}

void ConfigTest::TearDown() {
    // Undoes SetUp in reverse, while the engine fixture is still up.
    releaseAllTables();
    ConfigLanguageSetting::release();
    EngineTest::TearDown();
}

ScopedEnvironment::ScopedEnvironment(const char* name, const char* value) : _name(name) {
    // Copied at once, because setenv may invalidate the pointer from getenv. An unset variable
    // leaves _saved empty, while one set to "" is restored as "".
    if (const char* old = std::getenv(name)) _saved = old;
    if (value) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

ScopedEnvironment::~ScopedEnvironment() {
    if (_saved) {
        setenv(_name.c_str(), _saved->c_str(), 1);
    } else {
        unsetenv(_name.c_str());
    }
}

}  // namespace configtest
