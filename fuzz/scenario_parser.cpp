// Feeds arbitrary bytes to the scenario parser and the expectation comparison.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scenario/ScenarioDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built with an explicit length, because the input may hold zero bytes.
  const std::string text(reinterpret_cast<const char*>(data), size);
  rb::ScenarioScript script;
  std::string error;
  // Refusing the text is fine, refusing it without a reason is not.
  if (!rb::ParseScenario("fuzz.scn", text, script, error) && error.empty()) __builtin_trap();
  for (const auto& line : script.lines) {
    // Words 1 and 2 are read below.
    if (line.command != "expect" || line.words.size() < 3) continue;
    std::string why;
    // Different JSON kinds, so mismatched types are compared too.
    const nlohmann::json samples[] = {1.5, true, "text", nullptr, nlohmann::json::array({1, 2})};
    for (const auto& actual : samples) (void)rb::CompareExpectation(actual, line.words[1], line.words[2], why);
  }
  return 0;
}
