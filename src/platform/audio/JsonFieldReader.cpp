/*
 * Reads typed values out of a JSON tree and throws RecipeError with the field's path when one is
 * missing, of the wrong type or out of range. Member and Element return a reader for a child value
 * with a longer path, and the keyed getters build on Has and Member, so a failure names the exact
 * spot. A reader only refers to its JSON value, so the document must outlive every reader made
 * from it.
 */
#include "platform/audio/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace rb {
namespace {

// Stream formatting keeps messages short: 0.05 prints as 0.05, where std::to_string would give
// 0.050000.
std::string Show(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string TypeName(const nlohmann::json& v) { return v.type_name(); }

}  // namespace

// The document root has an empty path, so its errors carry no leading colon.
RecipeError::RecipeError(const std::string& field, const std::string& message)
    : std::runtime_error(field.empty() ? message : field + ": " + message) {}

JsonFieldReader::JsonFieldReader(const nlohmann::json& value, std::string path)
    : value_(value), path_(std::move(path)) {}

void JsonFieldReader::RequireObject(std::initializer_list<std::string_view> allowed) const {
  if (!value_.is_object()) Fail("expected an object, got " + TypeName(value_));
  for (const auto& [key, member] : value_.items()) {
    if (key == "comment") continue;
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      std::string known;
      for (const std::string_view k : allowed) known += (known.empty() ? "" : ", ") + std::string(k);
      // Thrown directly instead of through Fail, so that the path names the unknown key and not
      // the object around it.
      throw RecipeError(ChildPath(key), "unknown key (expected one of: " + known + ")");
    }
  }
}

void JsonFieldReader::RequireMap() const {
  if (!value_.is_object()) Fail("expected an object, got " + TypeName(value_));
}

bool JsonFieldReader::Has(std::string_view key) const {
  // A key set to null counts as present, so a getter fails on its type instead of using the
  // fallback. A value that is not an object has no keys, so Member reports them as missing.
  return value_.is_object() && value_.contains(key);
}

JsonFieldReader JsonFieldReader::Member(std::string_view key) const {
  if (!Has(key)) throw RecipeError(ChildPath(key), "missing");
  return JsonFieldReader(value_.at(std::string(key)), ChildPath(key));
}

JsonFieldReader JsonFieldReader::Element(std::size_t index) const {
  // A bad index throws the JSON library's own exception, not a RecipeError, so callers keep it
  // below ArraySize.
  return JsonFieldReader(value_.at(index), path_ + "[" + std::to_string(index) + "]");
}

std::size_t JsonFieldReader::ArraySize() const {
  if (!value_.is_array()) Fail("expected an array, got " + TypeName(value_));
  return value_.size();
}

float JsonFieldReader::AsNumber(float min, float max) const {
  if (!value_.is_number()) Fail("expected a number, got " + TypeName(value_));
  const double v = value_.get<double>();
  if (!std::isfinite(v)) Fail("must be finite");
  // Compared as float, the type of the bounds, so that a JSON 0.01 meets a limit written as 0.01f.
  const auto f = static_cast<float>(v);
  if (f < min || f > max) {
    // With limits 0 and 4, -1 gives "must not be negative (got -1)" and 5 gives "must be between 0
    // and 4 (got 5)".
    if (min == 0.0f && f < 0.0f) Fail("must not be negative (got " + Show(f) + ")");
    Fail("must be between " + Show(min) + " and " + Show(max) + " (got " + Show(f) + ")");
  }
  return f;
}

std::string JsonFieldReader::AsString() const {
  if (!value_.is_string()) Fail("expected a string, got " + TypeName(value_));
  return value_.get<std::string>();
}

float JsonFieldReader::Number(std::string_view key, float fallback, float min, float max) const {
  // The fallback is returned as given, without a range check.
  return Has(key) ? Member(key).AsNumber(min, max) : fallback;
}

float JsonFieldReader::RequiredNumber(std::string_view key, float min, float max) const {
  return Member(key).AsNumber(min, max);
}

std::optional<float> JsonFieldReader::OptionalNumber(std::string_view key, float min,
                                                     float max) const {
  if (!Has(key)) return std::nullopt;
  return Member(key).AsNumber(min, max);
}

int JsonFieldReader::Integer(std::string_view key, int fallback, int min, int max) const {
  if (!Has(key)) return fallback;
  const JsonFieldReader field = Member(key);
  // 4.0 is refused as well, since the JSON library stores it as a floating-point number.
  if (!field.value_.is_number_integer()) {
    field.Fail("expected a whole number, got " + TypeName(field.value_));
  }
  // Read at 64 bits so that 5000000000 is reported as out of range before the narrowing to int.
  const auto v = field.value_.get<int64_t>();
  if (v < min || v > max) {
    field.Fail("must be between " + std::to_string(min) + " and " + std::to_string(max) +
               " (got " + std::to_string(v) + ")");
  }
  return static_cast<int>(v);
}

bool JsonFieldReader::Boolean(std::string_view key, bool fallback) const {
  if (!Has(key)) return fallback;
  const JsonFieldReader field = Member(key);
  if (!field.value_.is_boolean()) field.Fail("expected true or false, got " + TypeName(field.value_));
  return field.value_.get<bool>();
}

std::string JsonFieldReader::String(std::string_view key, std::string_view fallback) const {
  return Has(key) ? Member(key).AsString() : std::string(fallback);
}

std::string JsonFieldReader::RequiredString(std::string_view key) const {
  return Member(key).AsString();
}

void JsonFieldReader::Fail(const std::string& message) const { throw RecipeError(path_, message); }

std::string JsonFieldReader::ChildPath(std::string_view key) const {
  // Path "layers[2]" and key "envelope" give "layers[2].envelope"; a key at the root gets no
  // leading dot.
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

std::string TextPosition(std::string_view source, std::string_view text, std::size_t byte) {
  std::size_t line = 1;
  std::size_t column = 1;
  // The byte counts from 1, so the characters before it number one less; 0 gives 1:1, and a
  // position past the end stops at the end. For "{", a newline, a space and "x", byte 4 walks
  // three characters and gives 2:2.
  const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return std::string(source) + ":" + std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace rb
