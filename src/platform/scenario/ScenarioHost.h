#pragma once
// What the scenario driver needs from the running game; the executable provides it.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/MathTypes.h"

namespace rb {

class Engine;

enum class PointerAction { Down, Move, Up };

class ScenarioHost {
 public:
  virtual ~ScenarioHost() = default;
  virtual Engine& engine() = 0;
  /// Runs `frames` frames of the virtual clock.
  virtual void RunFrames(int frames) = 0;
  /// Every call below returns false with `error` set when it cannot be done.
  virtual bool Seed(uint64_t seed, std::string& error) = 0;
  /// A new empty store in a temporary folder, or the store in `dir`.
  virtual bool UseFreshProfile(std::string& error) = 0;
  virtual bool UseProfile(const std::string& dir, std::string& error) = 0;
  virtual bool LoadScene(const std::string& name, std::string& error) = 0;
  /// The normal start-up: the first scene of the build list.
  virtual bool StartGame(std::string& error) = 0;
  /// key: "W", "Space", "Escape", a letter or a digit.
  virtual bool Key(const std::string& key, bool down, std::string& error) = 0;
  /// Presses and releases the pointer over the centre of the named interface element.
  virtual bool Tap(const std::string& objectName, std::string& error) = 0;
  /// Holds the named on-screen stick at (x, y) in [−1, 1], or releases it.
  virtual bool Stick(const std::string& objectName, float x, float y, bool release, std::string& error) = 0;
  /// Pointer and touches in canvas units (1920 wide).
  virtual bool Pointer(PointerAction action, float x, float y, std::string& error) = 0;
  virtual bool Touch(int id, PointerAction action, float x, float y, std::string& error) = 0;
  /// "int", "float" or "text" value of the preferences store.
  virtual std::optional<nlohmann::json> Preference(const std::string& kind, const std::string& key,
                                                   std::string& error) = 0;
  virtual bool Screenshot(const std::string& file, std::string& error) = 0;
  /// Copies the template at `path` ("templates/items/bomb") upright at `at`, named `name` unless empty.
  virtual bool Place(const std::string& path, const Vec3& at, const std::string& name, std::string& error) {
    (void)path, (void)at, (void)name;
    error = "this host places no templates";
    return false;
  }
  /// Extra keys for dumps (the host's own state), may be empty.
  virtual nlohmann::json HostState() { return nlohmann::json::object(); }
};

}  // namespace rb
