#pragma once

#include <string>
#include <vector>

#include "config/ConfigDataTemplate.h"

/// One sound of the game by sound key (group, ":" and a three-digit number or a name) with its files
/// and playing rules, as the audio controller reads them.
struct SoundTemplate {
    std::string key;
    /// One or more sound file paths joined by ":".
    std::string files;
    /// How one of several files is chosen: "Order", "NoRepetitionRandom", anything else random.
    std::string playMode;
    /// Seconds after which the effect is stopped; 0 for none.
    float stopAfter = 0.0f;
    /// Seconds before the effect starts; 0 for none.
    float startDelay = 0.0f;
    bool loop = false;
    /// Sound keys joined by ","; while one of them sounds this key does not play. Empty for none.
    std::string blockKeys;
    /// 0.0 to 1.0.
    float volume = 1.0f;

    /// Builds the 86 rows in ConfigDataTemplate<SoundTemplate>.
    static void InitData();
};

/// The sound table's holder, which also lists the rows of one group.
template <>
class ConfigDataTemplate<SoundTemplate> : public KeyedTableHolder<SoundTemplate, CompiledTableSource> {
public:
    /// Builds the table, then fills arr with the rows whose key followed by ":" begins with group
    /// followed by ":" (unless it ends with one), in key order, and returns it: "Common" and "Common:"
    /// list the whole group, "Common:001" that one row. The next call replaces the list.
    static const std::vector<SoundTemplate*>& Lis(const std::string& group);
};
