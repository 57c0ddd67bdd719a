/*
 * Turns "key=value" text into a lookup table held in one process-wide state. The first lookup
 * loads the table through the installed reader, so the reader has to be set before it; one set
 * later is used only by the next LoadLanguage call. Lookups that miss fall back to the key itself.
 */
#include "state/I18n.h"

#include <set>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace rb {

namespace {

constexpr std::string_view kLogTag = "i18n";

struct TableState {
  TranslationTable table;
  I18n::ResourceReader reader;
  // Keys already logged as missing. A reload empties it, so a key that is still missing is logged
  // once more.
  std::set<std::string, std::less<>> reportedMissing;
  bool loaded = false;
};

TableState& State() {
  static TableState state;
  return state;
}

// Only a backslash followed by "n" is replaced; any other backslash, including one at the end, is
// copied as it is. There is no escape for the backslash itself: two of them before "n" give one
// backslash and a line break.
std::string Unescape(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += value[i];
    }
  }
  return out;
}

}  // namespace

TranslationParse ParseTranslations(std::string_view text, std::string_view source) {
  TranslationParse result;
  std::set<std::string, std::less<>> warned;
  size_t start = 0;
  int lineNumber = 0;
  // Equality lets the empty rest after a final line feed through as one last line, which has no
  // "=" and adds nothing.
  while (start <= text.size()) {
    const size_t newline = text.find('\n', start);
    const bool last = newline == std::string_view::npos;
    std::string_view line = text.substr(start, last ? std::string_view::npos : newline - start);
    // Only a carriage return that comes right before a line feed ends the line with it.
    if (!last && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNumber;
    const size_t eq = line.find('=');
    // A found "=" means the line is not empty, so front() has a character to read.
    if (eq != std::string_view::npos && line.front() != '#') {
      std::string key(line.substr(0, eq));
      if (result.table.contains(key)) {
        // A key defined three times gives one warning, naming the line of its second definition.
        if (warned.insert(key).second) {
          result.warnings.push_back(std::string(source) + ":" + std::to_string(lineNumber) + ": the key \"" + key +
                                    "\" is defined again; its first value is kept");
        }
      } else {
        std::string value = Unescape(line.substr(eq + 1));
        if (!IsValidUtf8(value)) {
          // Shown on screen and written into reports, so the text is made valid here, once.
          result.warnings.push_back(std::string(source) + ":" + std::to_string(lineNumber) + ": the text of \"" +
                                    ValidUtf8(key) + "\" is not valid UTF-8; its bad bytes show as U+FFFD");
          value = ValidUtf8(value);
        }
        result.table.emplace(std::move(key), std::move(value));
      }
    }
    // Must come before the step below: npos + 1 wraps to 0 and would start the text over.
    if (last) break;
    start = newline + 1;
  }
  return result;
}

const TranslationTable& I18n::Fields() {
  if (!State().loaded) LoadLanguage();
  return State().table;
}

void I18n::LoadLanguage() {
  TableState& s = State();
  // Set before the read, so a missing resource is not tried again at every lookup.
  s.loaded = true;
  s.table.clear();
  s.reportedMissing.clear();
  const std::string code = kLanguageCode;
  // The table is always filled from the English resource.
  const std::string path = "I18n/" + code;
  const std::optional<std::string> text = s.reader ? s.reader(path) : std::nullopt;
  if (!text) {
    LogError(kLogTag, "File not found for I18n: Assets/Resources/I18n/" + code + ".txt");
    return;
  }
  TranslationParse parsed = ParseTranslations(*text, "assets/Resources/" + path + ".txt");
  for (const std::string& w : parsed.warnings) LogWarning(kLogTag, w);
  s.table = std::move(parsed.table);
}

void I18n::SetResourceReader(ResourceReader reader) { State().reader = std::move(reader); }

// The pointer refers into the table, so it must not be kept across a LoadLanguage call, which
// clears it.
const std::string* I18n::Find(std::string_view key) {
  const TranslationTable& table = Fields();
  const auto it = table.find(key);
  return it == table.end() ? nullptr : &it->second;
}

std::string I18n::Translate(std::string_view key) {
  if (const std::string* text = Find(key)) return *text;
  TableState& s = State();
  if (s.reportedMissing.emplace(key).second) {
    LogWarning(kLogTag, "no translation for \"" + std::string(key) + "\"; the key is shown as it is");
  }
  return std::string(key);
}

}  // namespace rb
