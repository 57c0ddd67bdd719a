/*
 * Converts between UTF-8 bytes and code points, with one strict decoder, DecodeAt, behind both the
 * checking and the repairing functions. The callers walk the text from the front and step by the
 * length DecodeAt reports, or by a single byte where it reports 0. Because they share that rule,
 * DecodeUtf8 and ValidUtf8 put replacement characters in the same places.
 */
#include "platform/core/Utf8.h"

namespace rb {
namespace {

// The length of the well-formed sequence at `i` and its code point; 0 when the byte at `i` does
// not start one.
std::size_t DecodeAt(std::string_view text, std::size_t i, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t minimum = 0;  // smaller values in this length are overlong forms
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    minimum = 0x10000;
  } else {
    // Lands here for a stray continuation byte (0x80 to 0xBF) and for 0xF8 and above.
    return 0;
  }
  if (i + length > text.size()) return 0;
  // The shift leaves just the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
  // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
  char32_t value = lead & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    value = (value << 6) | (c & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  cp = value;
  return length;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    const std::size_t length = DecodeAt(text, i, cp);
    out.push_back(length > 0 ? cp : kReplacementCharacter);
    // A bad byte is skipped alone, so the bytes after it get their own chance: E2 82 41 reads as
    // two U+FFFD and then 'A'.
    i += length > 0 ? length : 1;
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    const std::size_t length = DecodeAt(text, i, cp);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string ValidUtf8(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  std::string out;
  // Each replaced byte grows by two, since U+FFFD takes three bytes; the 8 spare bytes cover four
  // of them before the string has to grow.
  out.reserve(text.size() + 8);
  const std::string replacement = EncodeUtf8(kReplacementCharacter);
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    const std::size_t length = DecodeAt(text, i, cp);
    if (length > 0) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      out += replacement;
      ++i;
    }
  }
  return out;
}

std::string EncodeUtf8(char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
  std::string out;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  return out;
}

}  // namespace rb
