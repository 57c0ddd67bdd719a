// The translation file's rules, the table's failure handling, and labels that translate themselves.
#include <gtest/gtest.h>

#include "StateTestSupport.h"
#include "state/I18n.h"
#include "state/I18nTextTranslator.h"

namespace rb {
namespace {

using test::LogRecorder;

// Each row is checked in two ways: the table must equal the expected one exactly, with no extra
// key, and the warnings must be empty. A rule that began to warn about ignored lines would
// therefore fail here even if the table stayed right.
TEST(TranslationFile, LinesFollowTheFormatRules) {
  struct Case {
    const char* what;
    std::string text;
    TranslationTable expected;
  };
  // The C++ literals hide one distinction: "\n" is a real line end in the parsed text, while "\\n"
  // is the two characters backslash and n, which the parser itself must turn into a line break.
  // The row "A=a\\tb\\" ends in a single backslash, so it also covers an escape character with
  // nothing after it.
  const std::vector<Case> cases = {
      {"plain entries", "A=1\nB=2", {{"A", "1"}, {"B", "2"}}},
      {"a comment with = adds nothing", "#C=3\nA=1", {{"A", "1"}}},
      {"a # later in the line is not a comment", "A#=1", {{"A#", "1"}}},
      {"lines without = are ignored", "just words\n\nA=1\n# note", {{"A", "1"}}},
      {"the first = splits; later ones belong to the value", "A=b=c", {{"A", "b=c"}}},
      {"spaces around = stay in key and value", "KEY = value ", {{"KEY ", " value "}}},
      {"an empty value", "A=", {{"A", ""}}},
      {"\\n between words becomes a line break", "A=one\\ntwo", {{"A", "one\ntwo"}}},
      {"a backslash before another letter stays", "A=a\\tb\\", {{"A", "a\\tb\\"}}},
      {"Windows line ends", "A=1\r\nB=2\r\n", {{"A", "1"}, {"B", "2"}}},
      {"mixed line ends in one file", "A=1\r\nB=2\nC=3", {{"A", "1"}, {"B", "2"}, {"C", "3"}}},
      {"a lone carriage return is not a line end", "A=1\rB=2", {{"A", "1\rB=2"}}},
      {"a trailing carriage return without a line feed stays", "A=1\r", {{"A", "1\r"}}},
  };
  for (const Case& c : cases) {
    const TranslationParse parsed = ParseTranslations(c.text, "en.txt");
    EXPECT_EQ(parsed.table, c.expected) << c.what;
    EXPECT_TRUE(parsed.warnings.empty()) << c.what;
  }
}

TEST(TranslationFile, WindowsAndUnixLineEndsGiveTheSameTable) {
  // The "\\n" inside GO's value is not a line end, so the loop below leaves it alone and adds
  // carriage returns only to the real ones.
  const std::string unix = "# title\nHEALTH=HEALTH\nGO=Go!\\nNow\n\nSPEED=SPEED\n";
  std::string windows;
  for (char ch : unix) windows += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  // The two calls pass different file names, so the tables can match only if the name has no
  // influence on the entries.
  EXPECT_EQ(ParseTranslations(unix, "a").table, ParseTranslations(windows, "b").table);
  // Two empty tables would be equal too, so the size is pinned. The title comment and the blank
  // line add nothing, which leaves HEALTH, GO and SPEED.
  EXPECT_EQ(ParseTranslations(unix, "a").table.size(), 3u);
}

TEST(TranslationFile, ARepeatedKeyKeepsItsFirstValueAndWarnsOnce) {
  const TranslationParse parsed = ParseTranslations("A=first\nB=x\nA=second\nA=third\n", "I18n/en.txt");
  EXPECT_EQ(parsed.table.at("A"), "first");
  ASSERT_EQ(parsed.warnings.size(), 1u);
  EXPECT_NE(parsed.warnings[0].find("I18n/en.txt:3:"), std::string::npos) << parsed.warnings[0];
  EXPECT_NE(parsed.warnings[0].find("\"A\""), std::string::npos) << parsed.warnings[0];
}

TEST(TranslationFile, ATextThatIsNotValidUtf8KeepsItsValidPartAndWarns) {
  // The literal is split before "end" because a \x escape takes in every hex digit that follows,
  // and e is one. C3 A9 is a valid two-byte character and must survive, while FF can never occur
  // in UTF-8 and becomes EF BF BD, the replacement character.
  const TranslationParse parsed = ParseTranslations("OK=fine\nBAD=caf\xC3\xA9 \xFF" "end\n", "I18n/en.txt");
  EXPECT_EQ(parsed.table.at("OK"), "fine");
  EXPECT_EQ(parsed.table.at("BAD"), "caf\xC3\xA9 \xEF\xBF\xBD" "end");
  ASSERT_EQ(parsed.warnings.size(), 1u);
  EXPECT_NE(parsed.warnings[0].find("I18n/en.txt:2:"), std::string::npos) << parsed.warnings[0];
  EXPECT_NE(parsed.warnings[0].find("\"BAD\""), std::string::npos) << parsed.warnings[0];
}

// The process-wide table, pointed at readers made in the test; restored afterwards.
class TranslationTableTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Leave an empty table behind for the next test, without a missing-file error.
    I18n::SetResourceReader([](std::string_view) { return std::optional<std::string>(""); });
    // Setting a reader does not load anything by itself, so this call has to come after it to drop
    // the entries of the finished test.
    I18n::LoadLanguage();
  }
  // Only installs the reader, so a test must still call LoadLanguage. Passing nullopt plays a
  // missing file, whereas an empty string would be a file without entries.
  static void Serve(std::optional<std::string> text) {
    // The text is captured by value because the reader is called after Serve has returned.
    I18n::SetResourceReader([text](std::string_view path) -> std::optional<std::string> {
      // The resource is asked for without its extension, and another path counts as missing, so a
      // load that asked for the wrong name would not get this text.
      if (path != "I18n/en") return std::nullopt;
      return text;
    });
  }
};

TEST_F(TranslationTableTest, LoadsTheEnglishResource) {
  Serve("HEALTH=Health\nSPEED=Speed\n");
  I18n::LoadLanguage();
  EXPECT_EQ(I18n::Fields().size(), 2u);
  EXPECT_EQ(I18n::Translate("HEALTH"), "Health");
  ASSERT_NE(I18n::Find("SPEED"), nullptr);
  EXPECT_EQ(I18n::Find("DAMAGE"), nullptr);
}

TEST_F(TranslationTableTest, AMissingFileLogsTheErrorLineAndLeavesTheTableEmpty) {
  Serve(std::nullopt);
  // The recorder has to exist before the load, since it keeps only lines logged while it lives.
  LogRecorder log;
  I18n::LoadLanguage();
  EXPECT_TRUE(I18n::Fields().empty());
  EXPECT_EQ(LogRecorder::Count(log.errors, "File not found for I18n: Assets/Resources/I18n/en.txt"), 1);
}

TEST_F(TranslationTableTest, ARepeatedKeyIsLoggedWithTheFileAndLine) {
  Serve("A=1\nA=2\n");
  LogRecorder log;
  I18n::LoadLanguage();
  EXPECT_EQ(I18n::Translate("A"), "1");
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("assets/Resources/I18n/en.txt:2:"), std::string::npos) << log.warnings[0];
}

TEST_F(TranslationTableTest, AKeyTheTableLacksShowsItselfAndWarnsOnce) {
  Serve("A=1\n");
  I18n::LoadLanguage();
  // Created after the load, so it sees only what the lookups log. The second lookup of NOPE must
  // return the key again without a second warning.
  LogRecorder log;
  EXPECT_EQ(I18n::Translate("NOPE"), "NOPE");
  EXPECT_EQ(I18n::Translate("NOPE"), "NOPE");
  EXPECT_EQ(LogRecorder::Count(log.warnings, "NOPE"), 1);
}

// A stand-in for the interface's text label: any component with a reflected "text" field.
class FakeLabel : public Component {
 public:
  static constexpr const char* kTypeName = "FakeLabel";
  std::string text;
  static void Reflect(Fields<FakeLabel>& f) { f("text", &FakeLabel::text); }
};

TEST_F(TranslationTableTest, LabelsTranslateThemselvesOnTheirFirstFrame) {
  Serve("PLAY=Play now\nTITLE=Ragbrawl\n");
  I18n::LoadLanguage();
  struct Case {
    const char* what;
    std::string textId, labelText;
    std::string expectedText, expectedId;
  };
  // In the second row the label's own text becomes the key: PLAY is copied into TextId and the
  // label then shows "Play now". In the third row Back is copied the same way, but the table lacks
  // it, so the label keeps its text. In the last row the missing key must not replace Quit, unlike
  // Translate, which would return the key itself.
  const std::vector<Case> cases = {
      {"TextId names the key", "TITLE", "placeholder", "Ragbrawl", "TITLE"},
      {"an empty TextId uses the label's own text", "", "PLAY", "Play now", "PLAY"},
      {"an unknown own text stays", "", "Back", "Back", "Back"},
      {"an unknown TextId leaves the label alone", "MISSING", "Quit", "Quit", "MISSING"},
  };
  for (const Case& c : cases) {
    // A new engine for each row keeps the labels of earlier rows out of the world, while the table
    // loaded above serves them all.
    Engine engine;
    GameObject& o = engine.world().CreateObject("Label");
    auto& label = o.AddComponent<FakeLabel>();
    label.text = c.labelText;
    auto& translator = o.AddComponent<I18nTextTranslator>();
    // The fields can still be set after AddComponent because the translation waits for the first
    // frame.
    translator.TextId = c.textId;
    EXPECT_EQ(label.text, c.labelText) << c.what << ": nothing happens before the first frame";
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(label.text, c.expectedText) << c.what;
    EXPECT_EQ(translator.TextId, c.expectedId) << c.what;
  }
}

TEST_F(TranslationTableTest, ATranslatorWithoutALabelDoesNothing) {
  Serve("A=1\n");
  I18n::LoadLanguage();
  Engine engine;
  GameObject& o = engine.world().CreateObject("Bare");
  auto& translator = o.AddComponent<I18nTextTranslator>();
  engine.RunFrame(1.0f / 60.0f);
  // With no label there is no text to take as the key, so TextId stays empty after a full frame.
  EXPECT_TRUE(translator.TextId.empty());
}

}  // namespace
}  // namespace rb
