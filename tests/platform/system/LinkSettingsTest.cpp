// The build's link settings: the shipped file reads whole, and a bad file is refused with its
// file and line, leaving the links as they were.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/prefs/TempFolder.h"
#include "platform/system/AppServices.h"

namespace rb::test {
namespace {

TEST(LinkSettings, TheShippedFileGivesEveryLink) {
  AppServices app{[](const std::string&) { return true; }};
  app.SetAssetsDir(RB_SOURCE_DIR "/assets");
  std::string error;
  ASSERT_TRUE(app.LoadLinks(error)) << error;
  const LinkSettings& l = app.Links();
  for (const std::string* v : {&l.socialAccount, &l.socialPageId, &l.socialAccountWeb, &l.socialPageWeb, &l.privacyUrl,
                               &l.supportEmail, &l.androidStoreId, &l.androidStoreWeb, &l.iosStoreLink}) {
    EXPECT_FALSE(v->empty());
  }
  // Every web address is one the launcher accepts.
  for (const std::string* v : {&l.socialAccountWeb, &l.socialPageWeb, &l.privacyUrl, &l.androidStoreWeb, &l.iosStoreLink}) {
    EXPECT_TRUE(app.IsAllowedUrl(*v)) << *v;
  }
}

TEST(LinkSettings, ABadFileIsRefusedWithItsLineAndChangesNothing) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"{\n  \"privacyUrl\": \"https://a.example/p\",\n  \"privacyUlr\": \"x\"\n}", "links.json:3: unknown link setting"},
      {"{\n  \"supportEmail\": 5\n}", "links.json:2: \"supportEmail\" must be a text"},
      {"[\"privacyUrl\"]", "expected an object"},
      {"{ \"privacyUrl\": ", "links.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "settings");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadLinks reads it.
    std::ofstream(folder.Path() / "settings" / "links.json") << c.text;
    AppServices app{[](const std::string&) { return true; }};
    app.SetAssetsDir(folder.Path());
    LinkSettings before;
    before.privacyUrl = "https://kept.example/";
    app.SetLinks(before);
    std::string error;
    EXPECT_FALSE(app.LoadLinks(error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(app.Links().privacyUrl, "https://kept.example/");
  }
  // Nothing is written under this folder, so there is no settings/links.json to open.
  TempFolder empty;
  AppServices app{[](const std::string&) { return true; }};
  app.SetAssetsDir(empty.Path());
  std::string error;
  EXPECT_FALSE(app.LoadLinks(error)) << "a missing file";
}

TEST(LinkSettings, OpenFirstFallsBackFromARefusedAppLinkToItsWebPage) {
  // Declared before the AppServices whose callback captures it by reference, so it outlives that
  // callback.
  std::vector<std::string> opened;
  AppServices app{[&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  }};
  // The market link and the empty entry are passed over without reaching the opener, so only the
  // https address is recorded.
  EXPECT_TRUE(app.OpenFirst({"market://details?id=org.example", "", "https://store.example/app"}));
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app"});
  // An opener that reports failure for both addresses leaves nothing opened, so the result is
  // false.
  AppServices failing{[](const std::string&) { return false; }};
  EXPECT_FALSE(failing.OpenFirst({"https://a.example/", "https://b.example/"}));
  // This opener would return true, so the false result shows that neither entry was handed to it.
  EXPECT_FALSE(app.OpenFirst({"", "market://x"}));
}

}  // namespace
}  // namespace rb::test
