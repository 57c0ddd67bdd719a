/*
 * Exercises AppServices: which links it opens, which text resources it reads, how it writes dates,
 * and the device settings it keeps. Most tests pass in their own launcher so that no link is
 * really opened; one uses the default launcher with a replacement xdg-open placed first on the
 * PATH. Tests that change PATH or LC_ALL put the old value back before the first check that
 * follows, so a failure does not leak into later tests.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/TempFolder.h"
#include "platform/system/AppServices.h"

namespace rb::test {
namespace {

// Records the links it is given instead of opening anything.
struct LinkRecorder {
  std::vector<std::string> opened;
  // What the launcher reports back; set it to false to imitate a link that could not be opened.
  bool result = true;
  UrlLauncher Launcher() {
    // The function holds a pointer to this recorder, so the recorder has to outlive the
    // AppServices using it. The tests declare it first for that reason.
    return [this](const std::string& url) {
      opened.push_back(url);
      return result;
    };
  }
};

TEST(AppServicesLinks, OnlyWebAndAppLinksAreOpened) {
  struct Case {
    const char* url;
    bool allowed;
  };
  // The refused rows cover unlisted schemes, spaces and control characters, raw non-ASCII bytes,
  // broken percent escapes, a user name before the host, a missing host, an empty or too long
  // port, a host starting with a hyphen, and an app link with nothing after its scheme. Schemes
  // are matched without regard to case.
  const Case cases[] = {
      {"http://ok", true},
      {"https://example.com/games/app?id=1&ref=menu#top", true},
      {"HTTPS://Example.COM", true},
      {"https://example.com:8443/path", true},
      {"https://[2001:db8::1]/", true},
      {"https://example.com/a%20b", true},
      {"fb://profile/1234567890", true},
      {"twitter://user?screen_name=someone", true},
      {"javascript:alert(1)", false},
      {"JavaScript://%0Aalert(1)", false},
      {"file:///etc/passwd", false},
      {"data:text/html,hello", false},
      {"https://x y", false},
      {"https://example.com/\nnext", false},
      {"https://ex\xC3\xA4mple.com", false},
      {"https://example.com/%zz", false},
      {"https://example.com/%4", false},
      {"https://trusted.example@evil.example/", false},
      {"http://", false},
      {"http:ok", false},
      {"https://:443", false},
      {"https://example.com:", false},
      {"https://example.com:123456", false},
      {"https://-example.com", false},
      {"fb:", false},
      {"fb://", false},
      {"mailto:someone@example.com", false},
      {"instagram://user?username=x", false},
      {"-https://example.com", false},
      {"example.com", false},
      {"", false},
  };
  LinkRecorder recorder;
  AppServices services(recorder.Launcher());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(services.IsAllowedUrl(c.url), c.allowed);
    // Emptied for each row, so that the list shows what this one call handed over.
    recorder.opened.clear();
    EXPECT_EQ(services.OpenUrl(c.url), c.allowed);
    EXPECT_EQ(recorder.opened, c.allowed ? std::vector<std::string>{c.url} : std::vector<std::string>{});
  }
  // Each character is allowed, but 20 + 2100 = 2120 of them exceed the length limit.
  EXPECT_FALSE(services.IsAllowedUrl("https://example.com/" + std::string(2100, 'a')));
}

TEST(AppServicesLinks, LauncherFailureIsReported) {
  LinkRecorder recorder;
  recorder.result = false;
  AppServices services(recorder.Launcher());
  EXPECT_FALSE(services.OpenUrl("https://example.com"));
  // One attempt and no retry after the failure.
  EXPECT_EQ(recorder.opened.size(), 1u);
}

TEST(AppServicesLinks, AppSchemesAreConfigurable) {
  AppServices services([](const std::string&) { return true; });
  EXPECT_EQ(services.AppSchemes(), (std::vector<std::string>{"fb", "twitter"}));
  // False says that some entries were refused, yet the good ones are still taken. "Instagram" is
  // stored in lower case; "file" and "JavaScript" are refused even though they are well formed,
  // "bad scheme" for its space and "9x" for starting with a digit.
  EXPECT_FALSE(services.SetAppSchemes({"Instagram", "fb", "file", "JavaScript", "bad scheme", "9x"}));
  EXPECT_EQ(services.AppSchemes(), (std::vector<std::string>{"instagram", "fb"}));
  EXPECT_TRUE(services.IsAllowedUrl("instagram://user?username=x"));
  // The new list replaces the old one, so twitter is no longer accepted.
  EXPECT_FALSE(services.IsAllowedUrl("twitter://user?screen_name=x"));
  EXPECT_FALSE(services.IsAllowedUrl("file:///etc/passwd"));
  // Web links do not depend on the list.
  EXPECT_TRUE(services.SetAppSchemes({}));
  EXPECT_TRUE(services.IsAllowedUrl("https://example.com"));
}

// The real launcher, pointed at a stand-in xdg-open that writes down the arguments it got: the
// link must arrive as one argument, byte for byte, with no shell having looked at it.
TEST(AppServicesLinks, XdgOpenGetsTheLinkAsOneArgument) {
  TempFolder folder;
  const std::filesystem::path record = folder / "arguments";
  const std::filesystem::path script = folder / "xdg-open";
  {
    // The enclosing block closes the script before it is run; Linux refuses to execute a file that
    // is still open for writing.
    std::ofstream out(script);
    // The script writes the argument count and then each argument on its own line. It writes to
    // "partial" and renames that to the final name, so the loop below sees either no file or a
    // complete one.
    out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << (folder / "partial").string() << "'\nmv '"
        << (folder / "partial").string() << "' '" << record.string() << "'\n";
  }
  ASSERT_EQ(chmod(script.c_str(), 0700), 0);
  const char* oldPath = std::getenv("PATH");
  const std::string savedPath = oldPath != nullptr ? oldPath : "";
  // Put in front of the old PATH so that this xdg-open is found before an installed one, while sh
  // and mv can still be found.
  setenv("PATH", (folder.Path().string() + ":" + savedPath).c_str(), 1);

  AppServices services;
  // Quotes, semicolons, & and $( ) would all mean something to a shell, and * could expand to file
  // names.
  const std::string sneaky = "https://example.com/?q=';touch+pwned;'&r=$(id)&s=*";
  ASSERT_TRUE(services.IsAllowedUrl(sneaky));
  const bool started = services.OpenUrl(sneaky);
  // Restored before the ASSERT, which leaves the test at once when it fails.
  setenv("PATH", savedPath.c_str(), 1);
  ASSERT_TRUE(started);

  std::string arguments;
  // The script runs in a process of its own and may finish after OpenUrl has returned. 500 tries
  // of 10 ms wait about 5 s at most.
  for (int i = 0; i < 500 && arguments.empty(); ++i) {
    std::ifstream in(record);
    arguments.assign(std::istreambuf_iterator<char>(in), {});
    if (arguments.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(arguments, "1\n" + sneaky + "\n");
}

TEST(AppServicesResources, PathRules) {
  struct Case {
    const char* path;
    bool valid;
  };
  // Paths are relative, with forward slashes and no empty, "." or ".." segments. Two dots matter
  // only as a whole segment, which is why "..hidden" passes.
  const Case cases[] = {
      {"I18n/en", true},
      {"greeting", true},
      {"a/b/c.d", true},
      {"..hidden", true},
      {"", false},
      {"/etc/passwd", false},
      {"../secrets", false},
      {"I18n/../../etc/passwd", false},
      {"I18n/..", false},
      {"./I18n/en", false},
      {"I18n//en", false},
      {"I18n/en/", false},
      {"I18n\\en", false},
      {"I18n/e\nn", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(AppServices::IsValidResourcePath(c.path), c.valid);
  }
  // The explicit length of 9 keeps the zero byte and the x after it in the view. Read as a C
  // string it would end early and look like the valid "I18n/en".
  EXPECT_FALSE(AppServices::IsValidResourcePath(std::string_view("I18n/en\0x", 9)));
}

class AppServicesTextResource : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder / "assets" / "Resources" / "I18n");
    // Begins with the three-byte UTF-8 byte order mark and mixes both kinds of line ending.
    Write("assets/Resources/I18n/en.txt", "\xEF\xBB\xBFtitle=Ragdoll brawl\r\nplay=Play\n");
    Write("assets/Resources/I18n/fr.txt", "");
    // Lies beside Resources, exactly where "../outside" would lead if it were followed.
    Write("assets/outside.txt", "must not be reachable");
    // A directory whose name looks like a text file, to check that it is not read as one.
    std::filesystem::create_directories(folder / "assets" / "Resources" / "folder.txt");
    services.SetAssetsDir(folder / "assets");
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream out(folder / name, std::ios::binary);
    out << text;
  }
  TempFolder folder;
  AppServices services{[](const std::string&) { return false; }};
};

TEST_F(AppServicesTextResource, ReadsTheTextWithoutItsByteOrderMark) {
  // The mark is removed but \r\n stays as it is. The caller leaves out ".txt", which is added
  // during the lookup.
  EXPECT_EQ(services.TextResource("I18n/en"), std::optional<std::string>("title=Ragdoll brawl\r\nplay=Play\n"));
  // An empty file is found and gives empty text, which differs from the nullopt for a missing one.
  EXPECT_EQ(services.TextResource("I18n/fr"), std::optional<std::string>(""));
}

TEST_F(AppServicesTextResource, MissingOrRefusedPathsGiveNothing) {
  // "I18n/en.txt" fails because the extension would be added twice.
  for (const char* path : {"I18n/de", "I18n/en.txt", "../outside", "folder", "/etc/passwd", ""}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(services.TextResource(path), std::nullopt);
  }
  services.SetAssetsDir(folder / "nowhere");
  EXPECT_EQ(services.TextResource("I18n/en"), std::nullopt);
}

TEST(AppServicesDate, ShortDateUnderTheCLocale) {
  struct Case {
    CalendarDate date;
    const char* text;
  };
  // Dates that do not exist give empty text instead of rolling over into the next month. 2000 was
  // a leap year and 2023 was not, so 29 February passes in one and fails in the other.
  const Case cases[] = {
      {{2024, 3, 7}, "03/07/24"},
      {{1999, 12, 31}, "12/31/99"},
      {{2000, 2, 29}, "02/29/00"},
      {{2024, 2, 30}, ""},
      {{2023, 2, 29}, ""},
      {{2024, 13, 1}, ""},
      {{2024, 0, 1}, ""},
      {{2024, 4, 31}, ""},
      {{0, 1, 1}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month) + "-" + std::to_string(c.date.day));
    EXPECT_EQ(AppServices::ShortDateText(c.date, "C"), c.text);
  }
  // An unknown locale falls back to "C" rather than failing.
  EXPECT_EQ(AppServices::ShortDateText({2024, 3, 7}, "xx_NOWHERE.UTF-8"), "03/07/24");
}

TEST(AppServicesDate, TodayFollowsTheEnvironmentLocale) {
  const char* old = std::getenv("LC_ALL");
  // Keeps a copy, and also whether the variable existed at all, since unset and empty are restored
  // differently.
  const std::optional<std::string> saved = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
  setenv("LC_ALL", "C", 1);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string today = AppServices::TodayShortDate();
  std::array<char, 32> expected{};
  std::strftime(expected.data(), expected.size(), "%m/%d/%y", &local);
  if (saved) {
    setenv("LC_ALL", saved->c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  EXPECT_EQ(today, expected.data());
}

TEST(AppServicesDevice, SettingsKeepTheirValues) {
  AppServices services([](const std::string&) { return false; });
  EXPECT_EQ(AppServices::ApplicationVersion(), RB_VERSION);
  EXPECT_EQ(services.DisplayRefreshRate(), 60);
  EXPECT_TRUE(services.SetDisplayRefreshRate(144));
  // A refused rate leaves the last good one in place, as the 144 below shows.
  for (const int bad : {0, -60, 100000}) EXPECT_FALSE(services.SetDisplayRefreshRate(bad));
  EXPECT_EQ(services.DisplayRefreshRate(), 144);

  EXPECT_LE(services.TargetFrameRate(), 0);
  services.SetTargetFrameRate(30);
  EXPECT_EQ(services.TargetFrameRate(), 30);
  EXPECT_TRUE(services.IsScreenSleepAllowed());
  services.SetScreenSleep(false);
  EXPECT_FALSE(services.IsScreenSleepAllowed());
}

}  // namespace
}  // namespace rb::test
