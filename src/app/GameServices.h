#pragma once
// The engine services and game modules the executable puts together, and how the scenario
// driver's inputs reach them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "diagnostics/MatchHost.h"
#include "platform/scenario/ScenarioHost.h"

namespace rb {

class Engine;
class GameData;
class DataLoader;
struct MatchCatalogue;

struct GameServicesConfig {
  std::string assetsDir;
  bool headless = true;
  bool houseAdverts = true;  ///< false: no advertising service has adverts (--adverts none)
};

class GameServices : public MatchHost {
 public:
  GameServices();
  ~GameServices() override;

  /// Registers every component type and adds the engine's services; false with a message when
  /// a service the game cannot run without fails.
  [[nodiscard]] bool Install(Engine& engine, DataLoader& loader, const GameServicesConfig& config, std::string& error);
  /// Opens the preferences store of a profile folder (empty: the default folder).
  [[nodiscard]] bool OpenProfile(Engine& engine, const std::string& dir, std::string& error);
  void Seed(uint64_t seed) override;
  /// True once the game can start a match directly from the command line.
  static bool CanStartMatches();
  /// What the first scene's game state offers a direct start (stages, levels, quests, open
  /// arenas); false with a message when there is no game state.
  [[nodiscard]] static bool Catalogue(Engine& engine, MatchCatalogue& out, std::string& error);
  [[nodiscard]] bool StartMatch(Engine& engine, const MatchStart& start, std::string& error) override;
  void StartAutopilot(Engine& engine) override;
  /// Death matches from now on have `bots` bots in all (kept across scene loads; see
  /// DeathMatchCrowd).
  void StartDeathMatchCrowd(Engine& engine, int bots);
  /// The catalogue weapons of store tab `tab` (bare fists left out), or just `weapon` when given.
  static std::vector<int> WeaponChoice(const GameData& data, std::optional<int> tab, std::optional<int> weapon);
  /// Arms the user from `weapons` (a seeded draw) before a direct start...
  void ArmUser(Engine& engine, const std::vector<int>& weapons);
  /// ...and, once the stage is loaded, every fighter the director draws a weapon for.
  void ArmEveryone(Engine& engine, const std::vector<int>& weapons);
  GameData* FindGameState(Engine& engine);
  /// True while a match is in play: its start counter is over and its end has not come. A scene
  /// without a match director counts as in play throughout.
  [[nodiscard]] bool MatchInPlay(Engine& engine) const;
  /// Game seconds since the match's end sequence began; negative while it has not (or without a
  /// match).
  [[nodiscard]] double SecondsSinceMatchEnd(Engine& engine) const override;
  /// True once the match's result screen has paid, saved and waits for a button.
  [[nodiscard]] bool MatchScreenWaits(Engine& engine) const;
  /// The game's quit call (saving) before the process ends.
  void OnQuit(Engine& engine);

  /// After each frame: input edges of the frame are forgotten.
  void EndFrame();
  bool Key(const std::string& key, bool down, std::string& error);
  bool Tap(Engine& engine, const std::string& objectName, std::string& error);
  bool Stick(Engine& engine, const std::string& objectName, float x, float y, bool release, std::string& error);
  bool Pointer(PointerAction action, float x, float y, std::string& error);
  bool Touch(int id, PointerAction action, float x, float y, std::string& error);
  std::optional<nlohmann::json> Preference(const std::string& kind, const std::string& key, std::string& error);
  bool Screenshot(Engine& engine, const std::string& file, std::string& error);
  /// Report keys of the game's own state (the match state once there is one).
  nlohmann::json Report(Engine& engine);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rb
