#pragma once
// Writing JSON out. A text that is not valid UTF-8 (a name from an old save, a line of another
// tool's data) is written with U+FFFD in place of its bad bytes: the JSON library would otherwise
// stop the program with an exception in the middle of a report.
#include <string>

#include <nlohmann/json.hpp>

namespace rb {

/// `value` as JSON text, as nlohmann::json::dump(indent) writes it, with bad UTF-8 replaced.
[[nodiscard]] std::string JsonText(const nlohmann::json& value, int indent = -1);

}  // namespace rb
