#pragma once

// Settings of the product that the platform requests carry.

/// The base package id; KQUtils::getFullPackageName adds the channel's suffix. The store links of the
/// rating buttons are "market://details?id=" and the full package name.
constexpr const char* kProductPackageId = "com.example.fashionstory";
/// The social network's application id that photo shares carry.
constexpr const char* kSocialNetworkAppId = "1000000000000001";
/// The system photo album's folder for the game's snapshots.
constexpr const char* kPhotoAlbumName = "Glimmerset";
/// The parents' page the welcome scene's parents' button opens.
constexpr const char* kParentsPageLink = "https://www.example.com/fashionstory/parents";
/// The privacy policy the welcome scene opens: the Chinese one for the Chinese language, the general
/// one for every other.
constexpr const char* kPrivacyPolicyLinkChinese = "https://www.example.com/fashionstory/privacy-zh";
constexpr const char* kPrivacyPolicyLink = "https://www.example.com/fashionstory/privacy";
