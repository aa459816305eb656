#pragma once

#include <map>
#include <optional>
#include <string>

#include "config/SoundTemplate.h"
#include "engine/base/Geometry.h"
#include "framework/core/KQPlatformTypes.h"
#include "game/shell/GameGlobals.h"
#include "kit/ZDAudioControllerT.h"

namespace engine {
class Node;
}

/// Services the shell and the scenes share: the game's one audio controller, the common sound group,
/// the advert requests, the audit notice labels, the first rating prompt and the scene names. Main
/// thread only.
class Common {
public:
    Common() = delete;

    /// The one audio controller: every sound and the music are played through it by sound key.
    static ZDAudioControllerT<SoundTemplate> sound;
    /// GameNumber -> scene name ("P001Welcome" ... "P012TalkOp"), filled on first use.
    static std::map<GameNumber, std::string> s_gameNamesMap;

    /// The text of the message table's row of key in the current language; "" when there is none.
    static std::string getMessageText(const std::string& key);
    /// Preloads every row of the sound group "Common", in key order.
    static void loadCommonEffect();
    /// The game shows no banner: both return at once.
    static void showAds(bool atBottom);
    static void showAds();
    /// The banner size of size code 53, in design units.
    static engine::Size getAdsSize();
    /// An interstitial request at a placement (KQUtils::showChartboost(1, force, always, location)).
    static void showChartBoost(KQChartboostLocation location, bool force, bool always);
    /// The play-button interstitial: at most once per 3000 ms and never on the very first play.
    static void showChartBoostOnPlayButton(bool flag);
    /// Java actions 115 and 116: the store's sign-in button appears or goes.
    static void showHuaweiSignInButton();
    static void hideHuaweiSignInButton();
    /// The audit build's three red notice labels on parent at z order 1000, moved by offset and scaled.
    static void showChinaAuditLabel(engine::Node* parent, engine::Vec2 offset, float scale);
    /// The first rating prompt, once per installation ("first_rate_show").
    static void showFirstTimeRate();
    /// The value of a per-store setting row such as "Google:EMAIL_SHARE"; none (logged) without one.
    static std::optional<std::string> getStoreSetting(const std::string& key);
    /// The scene name of a GameNumber; "P" and the number in at least three digits when it has none.
    static std::string getGameName(GameNumber number);
    /// The GameNumber whose scene name is name; otherwise the number after the first character
    /// ("P013" gives 13), 0 when there are no digits there (also for "").
    static GameNumber getGameNumber(const std::string& name);

    /// Empties the controller and the name table as at process start (for tests that restart the game
    /// within one process; the game never calls it).
    static void reset();
};
