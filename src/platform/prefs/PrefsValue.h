#pragma once
// Platform-private: how the prefs module holds values in memory.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace rb {

/// A stored value; the alternative's index is the `kind` column of the table (0 int, 1 float
/// kept as double, 2 text).
using PrefsValue = std::variant<int, double, std::string>;

struct PrefsKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

/// Every stored value by key, looked up without building a string.
using PrefsCache = std::unordered_map<std::string, PrefsValue, PrefsKeyHash, std::equal_to<>>;

}  // namespace rb
