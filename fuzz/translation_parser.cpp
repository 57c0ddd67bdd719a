// Feeds arbitrary bytes to the translation file parser: it never fails, every key it keeps must
// come from the text, and every text it keeps is valid UTF-8 (it goes to the screen and reports).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Utf8.h"
#include "state/I18n.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const rb::TranslationParse parsed = rb::ParseTranslations(text, "I18n/fuzz.txt");
  for (const auto& [key, value] : parsed.table) {
    if (text.find(key) == std::string::npos) __builtin_trap();
    if (!rb::IsValidUtf8(value)) __builtin_trap();
  }
  return 0;
}
