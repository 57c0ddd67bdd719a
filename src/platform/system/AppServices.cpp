/*
 * Vets outside links before handing them to a launcher, formats dates by locale, and reads text
 * files from the assets folder. A link passes through IsAllowedUrl, where the small character and
 * scheme helpers above the class methods decide, and reaches launcher_ after that. SetAppSchemes
 * feeds the list that check consults, with names already lower-cased, so the comparison there is a
 * plain one. Text resources follow the same pattern: the path is checked first, then joined to
 * assetsDir_ and read. Failures come back as false, an empty string or nullopt.
 */
#include "platform/system/AppServices.h"

#include <locale.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <fstream>
#include <system_error>

namespace rb {
namespace {

constexpr std::size_t kMaxUrlLength = 2048;
constexpr std::uintmax_t kMaxResourceBytes = 16u * 1024u * 1024u;

// Plain ASCII ranges rather than isalpha and its kin: the answer does not vary with the locale,
// and a negative char is harmless.
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lowered(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = Lower(c);
  return result;
}

// The characters RFC 3986 lets a URL hold: unreserved, reserved and '%'.
bool IsUrlCharacter(char c) {
  if (IsAlpha(c) || IsDigit(c)) return true;
  return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

bool IsSchemeName(std::string_view scheme) {
  if (scheme.empty() || !IsAlpha(scheme.front())) return false;
  return std::all_of(scheme.begin(), scheme.end(),
                     [](char c) { return IsAlpha(c) || IsDigit(c) || c == '+' || c == '-' || c == '.'; });
}

// Expects lower-case input; "File" would slip past, so callers run Lowered first.
bool IsForbiddenScheme(std::string_view lowered) {
  return lowered == "file" || lowered == "javascript" || lowered == "data" || lowered == "vbscript";
}

// "host" or "host:port", the host a DNS name or a bracketed IPv6 address.
bool IsWebAuthority(std::string_view authority) {
  std::string_view host = authority;
  std::string_view port;
  if (!authority.empty() && authority.front() == '[') {
    // For "[::1]:8080" the bracket closes at index 4, leaving "::1" as the address, ":8080" as the
    // rest and "8080" as the port. A close at index 1 means empty brackets.
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos || close == 1) return false;
    const std::string_view address = authority.substr(1, close - 1);
    if (!std::all_of(address.begin(), address.end(), [](char c) { return IsHex(c) || c == ':' || c == '.'; })) return false;
    const std::string_view rest = authority.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') return false;
    port = rest.empty() ? rest : rest.substr(1);
    if (!rest.empty() && port.empty()) return false;
  } else {
    const std::size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
      if (port.empty()) return false;
    }
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    if (!std::all_of(host.begin(), host.end(), [](char c) { return IsAlpha(c) || IsDigit(c) || c == '-' || c == '.'; })) {
      return false;
    }
  }
  // An empty port here means none was given, and all_of accepts it; a colon with nothing after it
  // was already refused in both branches.
  return port.size() <= 5 && std::all_of(port.begin(), port.end(), IsDigit);
}

}  // namespace

AppServices::AppServices() : AppServices(UrlLauncher{}) {}

AppServices::AppServices(UrlLauncher launcher) : appSchemes_{"fb", "twitter"} { SetUrlLauncher(std::move(launcher)); }

void AppServices::SetUrlLauncher(UrlLauncher launcher) {
  // launcher_ therefore holds a target from construction on, which lets OpenUrl call it unchecked;
  // an empty std::function would throw.
  launcher_ = launcher ? std::move(launcher) : UrlLauncher(&LaunchWithXdgOpen);
}

bool AppServices::SetAppSchemes(const std::vector<std::string>& schemes) {
  appSchemes_.clear();
  bool allKept = true;
  for (const std::string& scheme : schemes) {
    const std::string lowered = Lowered(scheme);
    if (!IsSchemeName(lowered) || IsForbiddenScheme(lowered)) {
      allKept = false;
      continue;
    }
    // A duplicate is skipped without counting as dropped: {"FB", "fb", "file"} stores "fb" once,
    // and the result is false because of "file" alone.
    if (std::find(appSchemes_.begin(), appSchemes_.end(), lowered) == appSchemes_.end()) appSchemes_.push_back(lowered);
  }
  return allKept;
}

bool AppServices::IsAllowedUrl(std::string_view url) const {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  for (std::size_t i = 0; i < url.size(); ++i) {
    if (!IsUrlCharacter(url[i])) return false;
    // The length test comes first so that the two reads after it stay inside the view; a link
    // ending in "%4" is refused there.
    if (url[i] == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2]))) return false;
  }
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || !IsSchemeName(url.substr(0, colon))) return false;
  const std::string scheme = Lowered(url.substr(0, colon));
  const std::string_view rest = url.substr(colon + 1);
  // Forms without the slashes, such as "mailto:someone", stop here whatever their scheme.
  if (!rest.starts_with("//")) return false;
  const std::string_view afterSlashes = rest.substr(2);

  if (scheme == "http" || scheme == "https") {
    const std::string_view authority = afterSlashes.substr(0, afterSlashes.find_first_of("/?#"));
    // A user part ("https://trusted@elsewhere") only serves to disguise where a link goes.
    if (authority.find('@') != std::string_view::npos) return false;
    return IsWebAuthority(authority);
  }
  if (IsForbiddenScheme(scheme)) return false;
  const bool known = std::find(appSchemes_.begin(), appSchemes_.end(), scheme) != appSchemes_.end();
  return known && !afterSlashes.empty();
}

bool AppServices::OpenUrl(std::string_view url) {
  if (!IsAllowedUrl(url)) return false;
  return launcher_(std::string(url));
}

bool AppServices::OpenFirst(std::initializer_list<std::string_view> urls) {
  for (const std::string_view url : urls) {
    // A refused link and a launcher that returns false are treated alike: the next entry gets its
    // turn.
    if (!url.empty() && OpenUrl(url)) return true;
  }
  return false;
}

bool AppServices::LoadLinks(std::string& error) {
  return LoadLinkSettings(assetsDir_ / "settings" / "links.json", links_, error);
}

std::string AppServices::ApplicationVersion() { return RB_VERSION; }

std::string AppServices::ShortDateText(const CalendarDate& date, const std::string& localeName) {
  using namespace std::chrono;
  // Checked before the conversions below, because chrono's month and day store small unsigned
  // values and a negative or huge number would not survive the cast.
  if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) return {};
  const year_month_day ymd{year{date.year}, month{static_cast<unsigned>(date.month)}, day{static_cast<unsigned>(date.day)}};
  // Catches days within 1 to 31 that their month lacks, such as 29 February 2023.
  if (!ymd.ok()) return {};
  const sys_days days{ymd};

  // tm counts years from 1900 and months from 0, and the weekday and day of year must be filled in
  // by hand since strftime does not derive them. 1 March 2024 becomes year 124, month 2, weekday 5
  // (Friday) and day of year 60.
  std::tm fields{};
  fields.tm_year = date.year - 1900;
  fields.tm_mon = date.month - 1;
  fields.tm_mday = date.day;
  fields.tm_wday = static_cast<int>(weekday{days}.c_encoding());
  fields.tm_yday = static_cast<int>((days - sys_days{year{date.year} / January / 1}).count());

  // A locale object of our own rather than setlocale: the process-wide locale stays as it is and
  // other threads formatting meanwhile are not disturbed.
  locale_t locale = newlocale(LC_TIME_MASK, localeName.c_str(), static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) locale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return {};
  std::array<char, 128> text{};
  const std::size_t length = strftime_l(text.data(), text.size(), "%x", &fields, locale);
  freelocale(locale);
  return std::string(text.data(), length);
}

std::string AppServices::TodayShortDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return {};
  // Converts back to calendar numbers, as ShortDateText applies the tm offsets itself.
  return ShortDateText(CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, "");
}

bool AppServices::SetDisplayRefreshRate(int hertz) {
  if (hertz < 1 || hertz > 1000) return false;
  refreshRate_ = hertz;
  return true;
}

bool AppServices::IsValidResourcePath(std::string_view path) {
  if (path.empty() || path.size() > 1024 || path.front() == '/') return false;
  for (const char c : path) {
    // Where char is signed, UTF-8 bytes above 0x7f are negative; without the cast they would count
    // as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\') return false;
  }
  std::size_t start = 0;
  // The bound is inclusive so that a trailing slash gives one last, empty name: "a/" comes round
  // with start at 2, its size, and is refused.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view name = path.substr(start, end - start);
    if (name.empty() || name == "." || name == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> AppServices::TextResource(std::string_view path) const {
  if (!IsValidResourcePath(path)) return std::nullopt;
  std::filesystem::path file = assetsDir_ / "Resources" / std::filesystem::path(std::string(path));
  // Appends to the name instead of replacing an extension, so "notes.v2" becomes "notes.v2.txt".
  file += ".txt";
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kMaxResourceBytes) return std::nullopt;

  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  // A file that shrank after its size was taken is refused, not returned padded with zero bytes.
  if (in.bad() || static_cast<std::uintmax_t>(in.gcount()) != size) return std::nullopt;
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

}  // namespace rb
