#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "config/ConfigLanguageSetting.h"
#include "tests/support/EngineTest.h"

namespace configtest {

/// The engine fixture with no language singleton and every table of the game unbuilt.
class ConfigTest : public enginetest::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Makes number the current language, as start-up does.
    static void useLanguage(int number) { ConfigLanguageSetting::instance()->setCurLanguage(number); }
};

/// Sets (or, with null, unsets) an environment variable for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string _name;
    std::optional<std::string> _saved;
};

}  // namespace configtest
