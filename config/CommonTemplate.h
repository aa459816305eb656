#pragma once

#include <string>

/// Per-store settings of the app, keyed by the store name ("iOS", "Amazon" or "Google"), ":" and the
/// setting name (THIS_APP_ID, THIS_APP_STORE_URL, THIS_APP_STORE_URL_LONG, GOOGLE_ADS_ID,
/// GOOGLE_ADS_ID_INTERSTITIAL, EMAIL_FEEDBACK, EMAIL_SHARE). The mail texts are Chinese when the
/// language name is "Chinese", English otherwise.
struct CommonTemplate {
    std::string key;
    std::string value;

    /// Builds the 18 rows in ConfigDataTemplate<CommonTemplate>.
    static void InitData();
};
