/*
 * Turns text into a JSON tree plus a map from JSON pointer to line number. The nlohmann parser
 * decides whether the text is valid; only after it accepts does LineScanner walk the same text
 * again to record where values start. LineOf reads that map, so its pointers must be escaped the
 * way JsonPointerKey escapes them. LoadJsonSource just reads the bytes and hands them to
 * ParseJsonSource.
 */
#include "platform/core/JsonSource.h"

#include <fstream>
#include <sstream>

namespace rb {
namespace {

// A forgiving scanner that only walks the structure of text nlohmann already accepted, recording
// where each value starts.
class LineScanner {
 public:
  // Text and map are held by reference and must outlive the scanner.
  LineScanner(const std::string& text, std::map<std::string, int>& lines) : s_(text), lines_(lines) {}
  void Run() {
    SkipSpace();
    Value("");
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
        while (i_ < s_.size() && s_[i_] != '\n') ++i_;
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
      // Takes the backslash and the character after it as a pair, so an escaped quote does not end
      // the string.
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
  void Value(const std::string& ptr) {
    SkipSpace();
    if (i_ >= s_.size()) return;
    lines_[ptr] = line_;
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
        const std::string key = String();
        SkipSpace();
        if (i_ < s_.size() && s_[i_] == ':') ++i_;
        const std::string child = ptr + "/" + JsonPointerKey(key);
        Value(child);
        // A value on the line after its key still reads best at the key's line.
        lines_[child] = keyLine;
        SkipSpace();
        if (i_ < s_.size() && s_[i_] == ',') ++i_;
      }
      ++i_;
    } else if (c == '[') {
      ++i_;
      for (int index = 0;; ++index) {
        SkipSpace();
        if (i_ >= s_.size() || s_[i_] == ']') break;
        Value(ptr + "/" + std::to_string(index));
        SkipSpace();
        if (i_ < s_.size() && s_[i_] == ',') ++i_;
      }
      ++i_;
    } else if (c == '"') {
      String();
    } else {
      // Also stops at a slash, so a comment right after a number is left for SkipSpace and its
      // line breaks are counted.
      while (i_ < s_.size() && s_[i_] != ',' && s_[i_] != '}' && s_[i_] != ']' && s_[i_] != '\n' &&
             s_[i_] != ' ' && s_[i_] != '\t' && s_[i_] != '\r' && s_[i_] != '/')
        ++i_;
    }
  }

  const std::string& s_;
  std::map<std::string, int>& lines_;
  size_t i_ = 0;
  int line_ = 1;
};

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

int JsonSource::LineOf(const std::string& pointer) const {
  std::string p = pointer;
  for (;;) {
    auto it = lines.find(p);
    if (it != lines.end()) return it->second;
    // Drops one part at a time: "/a/b" falls back to "/a", then to the empty pointer, which is the
    // root.
    const size_t slash = p.rfind('/');
    if (slash == std::string::npos) return 1;
    p = p.substr(0, slash);
  }
}

bool ParseJsonSource(const std::string& file, const std::string& text, JsonSource& out, std::string& error) {
  out.file = file;
  out.lines.clear();
  out.root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  // On failure the output keeps the file name, a discarded root and an empty line map.
  if (out.root.is_discarded()) {
    // Re-parse with exceptions only to obtain the library's position and reason.
    try {
      const nlohmann::json again = nlohmann::json::parse(text, nullptr, true, true);
      (void)again;
      error = file + ":1: invalid JSON";
    } catch (const nlohmann::json::parse_error& e) {
      // Count lines up to the byte the parser stopped at.
      int line = 1;
      int column = 1;
      for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
          ++line;
          column = 1;
        } else {
          ++column;
        }
      }
      std::string what = e.what();
      // Cuts the library's own prefix, since the message already starts with file, line and
      // column.
      const size_t colon = what.find(": ");
      if (colon != std::string::npos) what = what.substr(colon + 2);
      error = file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": invalid JSON: " + what;
    } catch (const nlohmann::json::exception& e) {
      // Other refusals carry no position (a number too large for any type, for one).
      std::string what = e.what();
      const size_t colon = what.find("] ");
      if (colon != std::string::npos) what = what.substr(colon + 2);
      error = file + ":1: invalid JSON: " + what;
    }
    return false;
  }
  LineScanner(text, out.lines).Run();
  return true;
}

bool LoadJsonSource(const std::string& displayName, const std::string& path, JsonSource& out, std::string& error) {
  // Binary mode keeps the bytes unchanged, so error positions match the file.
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
