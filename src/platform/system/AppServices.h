#pragma once
// Application and device services: outside links, the version, today's date as the player's
// locale writes it, the display's refresh rate, the frame-rate target, screen sleep and text
// resources under assets/Resources.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/LinkSettings.h"
#include "platform/system/UrlLauncher.h"

namespace rb {

/// A day of the proleptic Gregorian calendar.
struct CalendarDate {
  int year = 1970;
  int month = 1;  ///< 1 to 12
  int day = 1;    ///< 1 to the month's length
};

class AppServices {
 public:
  /// Links open with xdg-open; app schemes "fb" and "twitter"; assets in "./assets"; refresh
  /// rate 60 Hz; no frame-rate target; the screen may sleep.
  AppServices();
  /// As above, but links go to `launcher` (tests pass a recorder; nothing is opened).
  explicit AppServices(UrlLauncher launcher);

  // --- Outside links ---

  /// Opens `url` when IsAllowedUrl accepts it; true when the launcher started. A refused link is
  /// never passed on.
  [[nodiscard]] bool OpenUrl(std::string_view url);
  /// True for an "http://" or "https://" link with a host name (no user part, optional port), or
  /// "<app scheme>://..." for a scheme in AppSchemes. Schemes compare without case. Only the
  /// printable characters URLs may hold are accepted (no spaces, no control or non-ASCII bytes,
  /// "%" followed by two hex digits), at most 2048 of them.
  bool IsAllowedUrl(std::string_view url) const;
  /// Replaces the app schemes besides http and https (lower-cased). A malformed name, and the
  /// schemes that reach local files or run scripts (file, javascript, data, vbscript), are
  /// dropped; false when anything was dropped.
  bool SetAppSchemes(const std::vector<std::string>& schemes);
  const std::vector<std::string>& AppSchemes() const { return appSchemes_; }
  /// Replaces how links are started (null restores xdg-open).
  void SetUrlLauncher(UrlLauncher launcher);
  /// Opens the first of `urls` that is allowed and starts; false when none did (empty entries
  /// are skipped). An app link the device cannot take thus falls back to its web address.
  bool OpenFirst(std::initializer_list<std::string_view> urls);

  /// The build's outside links (empty until loaded).
  const LinkSettings& Links() const { return links_; }
  void SetLinks(LinkSettings links) { links_ = std::move(links); }
  /// Reads "<assets>/settings/links.json"; on failure the links stay as they were and `error`
  /// names the file and line.
  bool LoadLinks(std::string& error);

  // --- Application and date ---

  /// The game's version, "major.minor.patch".
  static std::string ApplicationVersion();
  /// Today's local date written as the user's locale writes a short date (strftime "%x" under the
  /// LC_TIME locale the environment names, as setlocale(LC_TIME, "") would pick; "C" when that
  /// locale is not installed).
  static std::string TodayShortDate();
  /// `date` as "%x" under the locale named `localeName` ("" for the environment's, "C" when the
  /// name is unknown). Empty for a date that does not exist.
  static std::string ShortDateText(const CalendarDate& date, const std::string& localeName);

  // --- Display and frame ---

  /// Refresh rate of the display's current mode in Hz; 60 until the window reports one.
  int DisplayRefreshRate() const { return refreshRate_; }
  /// Records the display's refresh rate; a rate outside 1 to 1000 Hz is refused (false).
  bool SetDisplayRefreshRate(int hertz);
  /// Frames per second the game asks for; 0 or less means no target (the platform's default).
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
  /// What the player holds: a desktop (keyboard and mouse) until the window reports a touch screen.
  enum class DeviceType { Desktop, Handheld };
  DeviceType Device() const { return deviceType_; }
  void SetDevice(DeviceType type) { deviceType_ = type; }
  /// Whether the screen may dim and sleep while the game runs. Only recorded here; the window
  /// module applies it.
  void SetScreenSleep(bool allowed) { screenSleep_ = allowed; }
  bool IsScreenSleepAllowed() const { return screenSleep_; }

  // --- Text resources ---

  /// The folder that holds Resources/.
  void SetAssetsDir(std::filesystem::path folder) { assetsDir_ = std::move(folder); }
  const std::filesystem::path& AssetsDir() const { return assetsDir_; }
  /// The text of "<assets>/Resources/<path>.txt" (bytes as stored, a leading UTF-8 byte-order mark
  /// removed). Empty when the path is not a valid resource path, or the file is missing,
  /// unreadable or larger than 16 MiB.
  std::optional<std::string> TextResource(std::string_view path) const;
  /// True for a relative path of non-empty '/'-separated names, none of them "." or "..", with no
  /// backslash or control characters ("I18n/en").
  static bool IsValidResourcePath(std::string_view path);

 private:
  UrlLauncher launcher_;
  LinkSettings links_;
  std::vector<std::string> appSchemes_;
  std::filesystem::path assetsDir_ = "assets";
  int refreshRate_ = 60;
  DeviceType deviceType_ = DeviceType::Desktop;
  int targetFrameRate_ = -1;
  bool screenSleep_ = true;
};

}  // namespace rb
