/*
 * Turns colour markup into runs of text in three passes: Tokenize cuts the string into text and
 * tags, MatchTags pairs the tags, and Parse replays the tokens with a stack of colours. Pairing
 * comes before the replay because a tag's partner may lie far ahead, and an opening tag without
 * one has to come out as text. Tokens are views into the caller's markup and last only as long as
 * Parse runs; the runs hold copies.
 */
#include "platform/ui/RichText.h"

#include <optional>

namespace rb {
namespace {

enum class TokenKind { Text, Open, Close };

struct Token {
  TokenKind kind = TokenKind::Text;
  std::string_view raw;
  glm::vec4 color{1.0f};
  bool matched = false;  // tags only: has a partner, so it is markup rather than text
};

constexpr std::string_view kOpenPrefix = "<color=";
constexpr std::string_view kClose = "</color>";

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> tokens;
  std::size_t textStart = 0;
  std::size_t i = 0;
  auto flushText = [&](std::size_t end) {
    if (end > textStart) tokens.push_back(Token{TokenKind::Text, s.substr(textStart, end - textStart)});
  };
  while (i < s.size()) {
    if (s[i] != '<') {
      ++i;
      continue;
    }
    // A '<' before the next '>' means this one opens no tag.
    const std::size_t end = s.find_first_of("<>", i + 1);
    // In "a < b <color=#FF0000>" the first '<' meets another '<' before any '>', so the scan moves
    // on by one character and still finds the real tag.
    if (end == std::string_view::npos || s[end] != '>') {
      ++i;
      continue;
    }
    const std::string_view candidate = s.substr(i, end - i + 1);
    Token tag;
    bool isTag = false;
    if (candidate == kClose) {
      tag.kind = TokenKind::Close;
      isTag = true;
    } else if (candidate.starts_with(kOpenPrefix)) {
      // Cuts off the prefix and the final '>': "<color=#FF0000>" has 15 characters, less 7 and 1
      // leaves the 7 of "#FF0000".
      const std::string_view value = candidate.substr(kOpenPrefix.size(), candidate.size() - kOpenPrefix.size() - 1);
      if (RichText::ParseHexColor(value, tag.color)) {
        tag.kind = TokenKind::Open;
        isTag = true;
      }
    }
    if (!isTag) {
      i = end + 1;  // the whole bracketed text stays in the current text token
      continue;
    }
    flushText(i);
    tag.raw = candidate;
    tokens.push_back(tag);
    i = end + 1;
    textStart = i;
  }
  flushText(s.size());
  return tokens;
}

// A closing tag pairs with the nearest opening tag still free. In
// "<color=#FF0000>a<color=#00FF00>b</color>" the second opening tag gets the partner and the first
// stays unmatched.
void MatchTags(std::vector<Token>& tokens) {
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == TokenKind::Open) {
      open.push_back(i);
    } else if (tokens[i].kind == TokenKind::Close && !open.empty()) {
      tokens[open.back()].matched = true;
      tokens[i].matched = true;
      open.pop_back();
    }
  }
}

}  // namespace

bool RichText::ParseHexColor(std::string_view text, glm::vec4& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  glm::vec4 color{1.0f};
  // Seven characters give three rounds and leave alpha at 1; nine give a fourth round that fills
  // alpha.
  for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
    const auto hi = HexDigit(text[1 + c * 2]);
    const auto lo = HexDigit(text[2 + c * 2]);
    if (!hi || !lo) return false;
    color[static_cast<glm::length_t>(c)] = static_cast<float>(*hi * 16 + *lo) / 255.0f;
  }
  out = color;
  return true;
}

RichText RichText::Parse(std::string_view markup, glm::vec4 baseColor) {
  std::vector<Token> tokens = Tokenize(markup);
  MatchTags(tokens);

  RichText result;
  std::vector<glm::vec4> colors;
  auto append = [&](std::string_view text) {
    if (text.empty()) return;
    const bool tagged = !colors.empty();
    const glm::vec4 color = tagged ? colors.back() : baseColor;
    // The tagged flag must match too, so tagged text in the base colour stays apart from untagged
    // text.
    if (!result.runs_.empty() && result.runs_.back().color == color && result.runs_.back().tagged == tagged) {
      result.runs_.back().text.append(text);
    } else {
      result.runs_.push_back(RichTextRun{std::string(text), color, tagged});
    }
  };
  for (const Token& token : tokens) {
    if (token.kind == TokenKind::Text || !token.matched) {
      append(token.raw);
    } else if (token.kind == TokenKind::Open) {
      colors.push_back(token.color);
    } else {
      // The stack can't be empty here, because a matched closing tag has its opening tag earlier
      // in the list.
      colors.pop_back();
    }
  }
  return result;
}

std::string RichText::PlainText() const {
  std::string text;
  for (const RichTextRun& run : runs_) text += run.text;
  return text;
}

}  // namespace rb
