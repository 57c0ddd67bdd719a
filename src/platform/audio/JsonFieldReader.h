#pragma once
// Strict reading of recipe JSON: every value is type- and range-checked and every key must be
// known, so a typo in a recipe is reported instead of silently ignored. Failures throw
// RecipeError naming the field path ("layers[2].envelope.attack"); the loaders catch it at the
// module boundary and turn it into an error result. Private to the audio module.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rb {

/// A content error at `field`; what() is "field: message".
class RecipeError : public std::runtime_error {
 public:
  RecipeError(const std::string& field, const std::string& message);
};

class JsonFieldReader {
 public:
  /// Reads `value`, found at `path` ("" for the document root).
  JsonFieldReader(const nlohmann::json& value, std::string path);

  /// The field path of this value, for messages.
  const std::string& Path() const { return path_; }
  const nlohmann::json& Value() const { return value_; }

  /// Fails unless this value is an object whose keys are all in `allowed` ("comment" is always
  /// allowed, so recipes can explain themselves).
  void RequireObject(std::initializer_list<std::string_view> allowed) const;
  /// Fails unless this value is an object; its keys are names the caller checks.
  void RequireMap() const;
  bool Has(std::string_view key) const;
  /// The member `key`; fails when missing.
  JsonFieldReader Member(std::string_view key) const;
  /// Element `index` of an array value.
  JsonFieldReader Element(std::size_t index) const;
  /// Number of elements; fails unless this value is an array.
  std::size_t ArraySize() const;

  /// Number member in [min, max]; `fallback` when absent, failure when required and absent.
  float Number(std::string_view key, float fallback, float min, float max) const;
  float RequiredNumber(std::string_view key, float min, float max) const;
  std::optional<float> OptionalNumber(std::string_view key, float min, float max) const;
  /// Whole-number member in [min, max].
  int Integer(std::string_view key, int fallback, int min, int max) const;
  bool Boolean(std::string_view key, bool fallback) const;
  /// String member; `fallback` when absent.
  std::string String(std::string_view key, std::string_view fallback) const;
  std::string RequiredString(std::string_view key) const;

  /// This value as a number in [min, max] / as a string.
  float AsNumber(float min, float max) const;
  std::string AsString() const;

  /// Fails at this value with `message`.
  [[noreturn]] void Fail(const std::string& message) const;

 private:
  std::string ChildPath(std::string_view key) const;

  const nlohmann::json& value_;
  std::string path_;
};

/// "file:line:column" of byte offset `byte` in `text` (1-based, as editors count).
std::string TextPosition(std::string_view source, std::string_view text, std::size_t byte);

}  // namespace rb
