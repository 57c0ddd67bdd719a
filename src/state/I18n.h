#pragma once
// The process-wide translation table: key to display text, filled once from the text resource
// "I18n/en" (assets/Resources/I18n/en.txt).
//
// File format: one entry per line, "key=value". Lines end in "\r\n" or "\n" (a lone "\r" is part
// of the line). A line without "=" is ignored, and so is a line that begins with "#". The key is
// everything before the first "=", the value everything after it; neither is trimmed. In a value
// the two characters "\n" become a line break. A value that is not valid UTF-8 keeps its valid
// part and shows U+FFFD for each bad byte (with a warning naming the line).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

/// Key to text, with lookups by string_view.
using TranslationTable = std::map<std::string, std::string, std::less<>>;

/// What parsing a translation file gave.
struct TranslationParse {
  TranslationTable table;
  /// One line per key defined more than once ("<source>:<line>: ..."; the first definition is
  /// kept) and per value that was not valid UTF-8.
  std::vector<std::string> warnings;
};

/// Parses translation text; `source` names the file in warnings. Never fails.
[[nodiscard]] TranslationParse ParseTranslations(std::string_view text, std::string_view source);

class I18n {
 public:
  /// Reads a text resource by path ("I18n/en"); empty when there is none.
  using ResourceReader = std::function<std::optional<std::string>(std::string_view path)>;

  I18n() = delete;

  /// The table, loaded on first use with the current reader.
  [[nodiscard]] static const TranslationTable& Fields();
  /// (Re)fills the table from "I18n/en". A missing resource logs
  /// "File not found for I18n: Assets/Resources/I18n/en.txt" and leaves the table empty; a
  /// repeated key logs a warning naming the line and keeps its first value.
  static void LoadLanguage();
  /// Sets where LoadLanguage reads from (the game points it at its resources folder). Does not
  /// reload by itself.
  static void SetResourceReader(ResourceReader reader);

  /// The text stored under `key`, or null when the table has no such key.
  [[nodiscard]] static const std::string* Find(std::string_view key);
  /// The text stored under `key`; the key itself when the table lacks it (logged once per key).
  [[nodiscard]] static std::string Translate(std::string_view key);

  /// The language code the table is filled for.
  static constexpr const char* kLanguageCode = "en";
};

}  // namespace rb
