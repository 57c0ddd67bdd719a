#pragma once
// UTF-8 for every text the game shows or writes out. Malformed input never stops the text: each
// bad byte reads as U+FFFD, so a corrupt translation or save still shows the rest of its line, and
// a text made valid here can go into JSON, which refuses anything else.
#include <string>
#include <string_view>

namespace rb {

/// The replacement character shown for bytes that are not valid UTF-8.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Decodes `text` into code points. Invalid sequences (stray continuation bytes, truncated or
/// overlong forms, surrogates, values above U+10FFFF) become one U+FFFD per bad byte.
std::u32string DecodeUtf8(std::string_view text);

/// Encodes one code point (U+FFFD for a surrogate or a value above U+10FFFF).
std::string EncodeUtf8(char32_t codepoint);

/// True when `text` is valid UTF-8 throughout.
bool IsValidUtf8(std::string_view text);

/// `text` with every byte that is not part of valid UTF-8 replaced by U+FFFD, as DecodeUtf8 reads
/// it; valid text comes back unchanged.
std::string ValidUtf8(std::string_view text);

}  // namespace rb
