/*
 * Serialises JSON without throwing on bad UTF-8, leaving valid non-ASCII characters unescaped.
 */
#include "platform/core/JsonText.h"

namespace rb {

std::string JsonText(const nlohmann::json& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace rb
