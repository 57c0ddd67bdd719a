// JSON written out never stops the program over a text that is not valid UTF-8.
#include <gtest/gtest.h>

#include "platform/core/JsonText.h"

namespace rb {
namespace {

TEST(JsonText, BadUtf8InTextsAndKeysIsWrittenAsReplacementCharacters) {
  nlohmann::json value = {{"name", "\xFF\xFE" "Bob"}, {"fine", "caf\xC3\xA9"}};
  value["k\xC0"] = 1;
  EXPECT_THROW((void)value.dump(), nlohmann::json::type_error) << "the library alone refuses it";
  std::string text;
  ASSERT_NO_THROW(text = JsonText(value, 2));
  const nlohmann::json back = nlohmann::json::parse(text);
  EXPECT_EQ(back.at("name"), "\xEF\xBF\xBD\xEF\xBF\xBD" "Bob");
  EXPECT_EQ(back.at("fine"), "caf\xC3\xA9");
  EXPECT_TRUE(back.contains("k\xEF\xBF\xBD"));
  const nlohmann::json plain = {{"a", 1}, {"b", "text"}};
  EXPECT_EQ(JsonText(plain), plain.dump());
}

}  // namespace
}  // namespace rb
