// Time, random-number and repeat-guard helpers of KQUtils, read from the engine's clock and generator.
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "framework/core/KQUtils.h"

std::map<std::string, int64_t> KQUtils::s_canClickLastTimeMap;

int64_t KQUtils::millisecond() {
    return engine::Clock::instance().nowMilliseconds();
}

std::string KQUtils::getSystemYMD() {
    return engine::Clock::instance().formatLocalTime("%Y%m%d");
}

std::string KQUtils::getSystemYMDHMS() {
    return engine::Clock::instance().formatLocalTime("%Y%m%d%H%M%S");
}

void KQUtils::randomize() {
    engine::Random::instance().seed(static_cast<uint32_t>(millisecond() / 1000));
}

int KQUtils::randomInt(int n) {
    if (n == 0) return 0;
    // A non-negative int like the C library's rand(); C's % keeps the dividend's sign.
    const int value = static_cast<int>(engine::Random::instance().next() >> 1);
    return value % n;
}

bool KQUtils::canClick(const char* key, long ms) {
    const int64_t now = millisecond();
    auto [entry, inserted] = s_canClickLastTimeMap.try_emplace(key ? key : "", now);
    if (inserted) return true;
    if (now - entry->second <= ms) return false;
    entry->second = now;
    return true;
}
