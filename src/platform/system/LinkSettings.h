#pragma once
// The outside links of a build: the social accounts, the privacy page, the support address and
// the store pages, read from assets/settings/links.json at start. Who owns the game is a setting
// of the build, never a constant of the code.
#include <filesystem>
#include <string>

namespace rb {

struct LinkSettings {
  std::string socialAccount;   ///< the instagram account name
  std::string socialPageId;    ///< the facebook page id
  std::string socialAccountWeb;  ///< the same account's web page
  std::string socialPageWeb;     ///< the same page's web page
  std::string privacyUrl;
  std::string supportEmail;
  std::string androidStoreId;   ///< after "market://details?id="
  std::string androidStoreWeb;  ///< the web address of the same store page
  std::string iosStoreLink;
};

/// Reads `file`; false with `error` naming the file (and line) when it is missing, not JSON, or a
/// value is not a text. Unknown keys are refused too, so a misspelt key does not go unnoticed.
/// On failure `out` is left as it was.
bool LoadLinkSettings(const std::filesystem::path& file, LinkSettings& out, std::string& error);

}  // namespace rb
