#include "platform/core/JsonSource.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace rb {
namespace {

struct TextPosition {
  int line = 1;
  int column = 1;
};

// Line and column of the byte at `offset`.
TextPosition PositionOf(std::string_view text, size_t offset) {
  TextPosition p;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++p.line;
      p.column = 1;
    } else {
      ++p.column;
    }
  }
  return p;
}

// Offset of the first list or object opened deeper than `limit`, or npos. Walks the bytes once
// with a counter (strings and comments skipped), so no input can make it recurse.
size_t FindTooDeep(std::string_view s, int limit) {
  int depth = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') {
      for (++i; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] == '\\') ++i;
      }
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      while (i < s.size() && s[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      i += 2;
      while (i + 1 < s.size() && !(s[i] == '*' && s[i + 1] == '/')) ++i;
      ++i;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::string::npos;
}

// A forgiving scanner that only walks the structure of text nlohmann already accepted (so no
// deeper than kMaxJsonDepth), recording where each value starts.
class LineScanner {
 public:
  LineScanner(std::string_view text, std::vector<JsonSource::LineNode>& nodes) : s_(text), nodes_(nodes) {}
  void Run() {
    nodes_.clear();
    SkipSpace();
    nodes_.emplace_back();
    Value(0);
  }

 private:
  void SkipSpace() {
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == '\n') {
        ++line_;
        ++i_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++i_;
      } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '/') {
        // As the parser reads it: a line comment also ends at a carriage return.
        while (i_ < s_.size() && s_[i_] != '\n' && s_[i_] != '\r') ++i_;
      } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '*') {
        i_ += 2;
        while (i_ + 1 < s_.size() && !(s_[i_] == '*' && s_[i_ + 1] == '/')) {
          if (s_[i_] == '\n') ++line_;
          ++i_;
        }
        i_ += 2;
      } else {
        break;
      }
    }
  }
  std::string String() {
    std::string out;
    ++i_;  // opening quote
    while (i_ < s_.size() && s_[i_] != '"') {
      if (s_[i_] == '\\' && i_ + 1 < s_.size()) {
        out += s_[i_ + 1];
        i_ += 2;
        continue;
      }
      out += s_[i_++];
    }
    ++i_;
    return out;
  }
  uint32_t NewNode() {
    nodes_.emplace_back();
    return static_cast<uint32_t>(nodes_.size() - 1);
  }
  // `node` is already made; the members are added as they are met.
  void Value(uint32_t node) {
    SkipSpace();
    if (i_ >= s_.size()) return;
    nodes_[node].line = line_;
    const char c = s_[i_];
    if (c == '{') {
      ++i_;
      for (;;) {
        SkipSpace();
        if (i_ >= s_.size() || s_[i_] == '}') break;
        if (s_[i_] != '"') {
          ++i_;
          continue;
        }
        const int keyLine = line_;
        std::string key = String();
        SkipSpace();
        if (i_ < s_.size() && s_[i_] == ':') ++i_;
        const uint32_t child = NewNode();
        nodes_[node].members.emplace_back(std::move(key), child);
        Value(child);
        // A value on the line after its key still reads best at the key's line.
        nodes_[child].line = keyLine;
        SkipSpace();
        if (i_ < s_.size() && s_[i_] == ',') ++i_;
      }
      ++i_;
      // A repeated key keeps its last value, as the parser does.
      auto& m = nodes_[node].members;
      std::stable_sort(m.begin(), m.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    } else if (c == '[') {
      ++i_;
      nodes_[node].isList = true;
      for (;;) {
        SkipSpace();
        if (i_ >= s_.size() || s_[i_] == ']') break;
        const size_t before = i_;
        const uint32_t child = NewNode();
        nodes_[node].members.emplace_back(std::string(), child);
        Value(child);
        SkipSpace();
        if (i_ < s_.size() && s_[i_] == ',') ++i_;
        // Text the parser never read (see Run) must not hold the scan in place.
        if (i_ == before) break;
      }
      ++i_;
    } else if (c == '"') {
      String();
    } else {
      while (i_ < s_.size() && s_[i_] != ',' && s_[i_] != '}' && s_[i_] != ']' && s_[i_] != '\n' &&
             s_[i_] != ' ' && s_[i_] != '\t' && s_[i_] != '\r' && s_[i_] != '/')
        ++i_;
    }
  }

  std::string_view s_;
  std::vector<JsonSource::LineNode>& nodes_;
  size_t i_ = 0;
  int line_ = 1;
};

// The DOM parser, remembering where it stopped and why instead of throwing.
class LocatingSax : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
 public:
  explicit LocatingSax(nlohmann::json& root) : json_sax_dom_parser(root, false) {}
  bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& ex) {
    failed = true;
    byte = position;
    token = lastToken.size();
    overflow = dynamic_cast<const nlohmann::detail::out_of_range*>(&ex) != nullptr;
    what = ex.what();
    return false;
  }
  bool failed = false;
  bool overflow = false;  // a number too large: the lexer has read one byte past it
  size_t byte = 0;
  size_t token = 0;
  std::string what;
};

// The library's reason without its "[json.exception...]" tag and repeated position.
std::string Reason(std::string what) {
  const size_t tag = what.find("] ");
  if (tag != std::string::npos) what = what.substr(tag + 2);
  if (what.rfind("parse error", 0) == 0) {
    const size_t colon = what.find(": ");
    if (colon != std::string::npos) what = what.substr(colon + 2);
  }
  return PrintableText(what);
}

std::string Unescape(std::string_view key) {
  std::string out;
  for (size_t i = 0; i < key.size(); ++i) {
    if (key[i] == '~' && i + 1 < key.size() && (key[i + 1] == '0' || key[i + 1] == '1')) {
      out += key[i + 1] == '0' ? '~' : '/';
      ++i;
    } else {
      out += key[i];
    }
  }
  return out;
}

}  // namespace

std::string JsonPointerKey(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

std::string PrintableText(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 && c != '\n' && c != '\t') {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

int JsonSource::LineOf(const std::string& pointer) const {
  if (lineNodes.empty()) return 1;
  uint32_t node = 0;
  std::string_view rest = pointer;
  while (!rest.empty() && rest.front() == '/') {
    rest.remove_prefix(1);
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    const LineNode& n = lineNodes[node];
    bool found = false;
    if (n.isList) {
      size_t index = 0;
      auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
      if (ec == std::errc() && p == part.data() + part.size() && index < n.members.size()) {
        node = n.members[index].second;
        found = true;
      }
    } else {
      const std::string key = Unescape(part);
      auto it = std::upper_bound(n.members.begin(), n.members.end(), key,
                                 [](const std::string& k, const auto& m) { return k < m.first; });
      if (it != n.members.begin() && std::prev(it)->first == key) {
        node = std::prev(it)->second;
        found = true;
      }
    }
    if (!found) break;
  }
  return lineNodes[node].line;
}

bool ParseJsonSource(const std::string& file, const std::string& text, JsonSource& out, std::string& error) {
  out.file = file;
  out.lineNodes.clear();
  out.root = nlohmann::json();
  // The parser takes a NUL byte outside a text for the end of the input, so what follows it is
  // never read: the checks and the line scan stop there too.
  const std::string_view read = std::string_view(text).substr(0, text.find('\0'));
  const size_t deep = FindTooDeep(read, kMaxJsonDepth);
  if (deep != std::string::npos) {
    const TextPosition p = PositionOf(text, deep);
    error = file + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) +
            ": lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }
  LocatingSax sax(out.root);
  (void)nlohmann::json::sax_parse(text, &sax, nlohmann::json::input_format_t::json, /*strict=*/true,
                                  /*ignore_comments=*/true);
  if (sax.failed) {
    out.root = nlohmann::json();
    // The position counts the bytes read, the offending one included; a number too large is
    // shown where it begins.
    size_t at = sax.byte > 0 ? sax.byte - 1 : 0;
    if (sax.overflow) at = at >= sax.token ? at - sax.token : 0;
    const TextPosition p = PositionOf(text, at);
    error = file + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) +
            ": invalid JSON: " + Reason(sax.what);
    return false;
  }
  LineScanner(read, out.lineNodes).Run();
  return true;
}

bool LoadJsonSource(const std::string& displayName, const std::string& path, JsonSource& out, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = displayName + ": file not found";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = displayName + ": file not found";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ParseJsonSource(displayName, ss.str(), out, error);
}

}  // namespace rb
