/*
 * Checks where the preferences file goes: first the pure path rule in ProfileDirFor, then
 * DefaultProfileDir and OpenDefault, which read the environment and touch the disk. ScopedEnv
 * points XDG_DATA_HOME into a temporary folder, so these tests stay out of the user's real
 * profile.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/TempFolder.h"

namespace rb::test {
namespace {

TEST(PrefsProfileDir, FollowsTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An unset, empty or relative XDG value falls back to the home folder; with no absolute path
  // from either, the result is empty.
  const Case cases[] = {
      {"/data", "/home/p", "/data/ragbrawl"},
      {nullptr, "/home/p", "/home/p/.local/share/ragbrawl"},
      {"", "/home/p", "/home/p/.local/share/ragbrawl"},
      {"relative/data", "/home/p", "/home/p/.local/share/ragbrawl"},
      {"/data", nullptr, "/data/ragbrawl"},
      {nullptr, nullptr, ""},
      {nullptr, "relative-home", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("xdg=") + (c.xdg ? c.xdg : "(unset)") + " home=" + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(PreferencesStore::ProfileDirFor(c.xdg, c.home), std::filesystem::path(c.expected));
  }
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer from getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  // A variable that was unset is removed again, not left set to an empty string.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Not copied, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PrefsProfileDir, DefaultStoreLivesInTheCreatedProfileFolder) {
  TempFolder folder;
  const ScopedEnv data("XDG_DATA_HOME", (folder / "data").string());
  EXPECT_EQ(PreferencesStore::DefaultProfileDir(), folder / "data" / "ragbrawl");
  // Asking for the path is enough to create the folder, including the missing "data" above it.
  EXPECT_TRUE(std::filesystem::is_directory(folder / "data" / "ragbrawl"));

  PreferencesStore::OpenResult opened = PreferencesStore::OpenDefault();
  ASSERT_TRUE(opened.store.has_value());
  EXPECT_EQ(opened.message, "");
  EXPECT_EQ(opened.store->File(), folder / "data" / "ragbrawl" / "prefs.sqlite");
  ASSERT_TRUE(opened.store->SetInt("k", 1));
  EXPECT_TRUE(std::filesystem::exists(folder / "data" / "ragbrawl" / "prefs.sqlite"));
}

TEST(PrefsProfileDir, UnusableProfileFolderFallsBackToMemory) {
  TempFolder folder;
  {
    // Creates an empty regular file, beneath which no folder can be made, whatever the user's
    // permissions.
    std::ofstream blocker(folder / "file");
  }
  const ScopedEnv data("XDG_DATA_HOME", (folder / "file").string());
  EXPECT_EQ(PreferencesStore::DefaultProfileDir(), std::filesystem::path());

  PreferencesStore::OpenResult opened = PreferencesStore::OpenDefault();
  // The fallback still yields a working store; its empty File() and the message reveal that
  // nothing persists.
  ASSERT_TRUE(opened.store.has_value());
  EXPECT_TRUE(opened.store->File().empty());
  EXPECT_NE(opened.message.find("will not be saved"), std::string::npos) << opened.message;
  EXPECT_TRUE(opened.store->SetInt("k", 1));
  EXPECT_EQ(opened.store->GetInt("k"), 1);
}

}  // namespace
}  // namespace rb::test
