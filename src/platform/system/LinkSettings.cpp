/*
 * Fills a LinkSettings from a JSON object by matching each key against a table of member pointers,
 * and stops at the first key or value it cannot accept. Values gather in a working copy that
 * replaces the caller's settings once the whole object has been read.
 */
#include "platform/system/LinkSettings.h"

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/core/JsonSource.h"

namespace rb {

bool LoadLinkSettings(const std::filesystem::path& file, LinkSettings& out, std::string& error) {
  const std::string name = "settings/" + file.filename().string();
  JsonSource src;
  if (!LoadJsonSource(name, file.string(), src, error)) return false;
  if (!src.root.is_object()) {
    error = name + ":1: expected an object of link settings";
    return false;
  }
  // Starting from `out` keeps settings the file leaves out: one holding just "privacyUrl" changes
  // that field alone.
  LinkSettings read = out;
  // A new LinkSettings field needs an entry here, or its key is refused as unknown.
  const std::vector<std::pair<const char*, std::string LinkSettings::*>> keys = {
      {"socialAccount", &LinkSettings::socialAccount},     {"socialPageId", &LinkSettings::socialPageId},
      {"socialAccountWeb", &LinkSettings::socialAccountWeb}, {"socialPageWeb", &LinkSettings::socialPageWeb},
      {"privacyUrl", &LinkSettings::privacyUrl},           {"supportEmail", &LinkSettings::supportEmail},
      {"androidStoreId", &LinkSettings::androidStoreId},   {"androidStoreWeb", &LinkSettings::androidStoreWeb},
      {"iosStoreLink", &LinkSettings::iosStoreLink}};
  for (const auto& [key, value] : src.root.items()) {
    const std::string line = std::to_string(src.LineOf("/" + JsonPointerKey(key)));
    std::string LinkSettings::*field = nullptr;
    for (const auto& [known, member] : keys) {
      if (key == known) field = member;
    }
    if (!field) {
      error = name + ":" + line + ": unknown link setting \"" + key + "\"";
      return false;
    }
    if (!value.is_string()) {
      error = name + ":" + line + ": \"" + key + "\" must be a text";
      return false;
    }
    read.*field = value.get<std::string>();
  }
  out = std::move(read);
  return true;
}

}  // namespace rb
