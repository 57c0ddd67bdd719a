#include "diagnostics/SoakRun.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "diagnostics/InvariantMonitor.h"
#include "diagnostics/MatchHost.h"
#include "match/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/system/Random.h"
#include "state/GameData.h"

namespace rb {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kMinMatchSeconds = 30.0;    // shorter, and a match has barely begun
// A death match or team battle plays until its clock runs out (3 s of count-in and 118 s of
// clock), so its ranking screen pays and the player's level rises over a soak.
constexpr double kTimedMatchSeconds = 125.0;
// Real seconds a result screen may stay up before the soak calls it stuck (the death screen's
// count, the level progress and the autopilot's second take far less).
constexpr double kScreenLimitSeconds = 90.0;
constexpr double kAllowedGrowth = 0.05;
constexpr int kStages = 8;

struct Match {
  int mode = 0;
  int stage = 1;
};

// Every mode on every stage it is played on; daily quests pick their own stage.
std::vector<Match> Rotation() {
  std::vector<Match> all{{0, 1}};
  for (int mode : {1, 2, 3})
    for (int stage = 1; stage <= kStages; ++stage) all.push_back({mode, stage});
  all.push_back({4, 0});
  return all;
}

const char* ModeName(int mode) {
  static const char* names[] = {"tutorial", "campaign", "death match", "team battle", "daily quest"};
  return mode >= 0 && mode <= 4 ? names[mode] : "?";
}

}  // namespace

// Linux: the second field of /proc/self/statm, in pages. Freed heap is handed back first, so a
// bigger match's high-water mark does not read as a leak.
double ResidentMB() {
  malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long long size = 0;
  long long resident = 0;
  if (!(statm >> size >> resident)) return 0.0;
  return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

int RunSoak(Engine& engine, MatchHost& game, const std::function<void()>& frame, const SoakPlan& plan) {
  const auto wallStart = std::chrono::steady_clock::now();
  InvariantMonitor& monitor = engine.AddSystem(std::make_unique<InvariantMonitor>(engine));
  const std::vector<Match> rotation = Rotation();
  const double total = std::max(plan.minutes, 0.0) * 60.0;
  const double share = std::max(total / static_cast<double>(rotation.size()), kMinMatchSeconds);
  Random draws(plan.seed);
  const std::size_t first = static_cast<std::size_t>(plan.seed % rotation.size());

  bool failed = false;
  bool autopilot = false;
  double spent = 0.0;
  size_t baselineObjects = 0;
  // Memory is judged from the second round of the rotation on: each mode and stage fills caches
  // the first time it is played (templates, navigation meshes, pictures), so the baseline is the
  // highest reading of the whole first round, when every cache is warm.
  double baselineMB = 0.0;
  int played = 0;
  for (std::size_t n = 0; spent < total || played == 0; ++n) {
    const Match match = rotation[(first + n) % rotation.size()];
    const uint64_t seed = plan.seed * 1000 + n;
    MatchHost::MatchStart start;
    start.mode = match.mode;
    start.stage = match.stage;
    start.level = draws.Range(1, 11);
    const GameObject* state = engine.world().FindWithTag(GameData::kTag);
    const GameData* data = state ? state->GetComponent<GameData>() : nullptr;
    const int quests = data ? static_cast<int>(data->questUnlock.size()) : 0;
    start.quest = quests > 0 ? draws.Range(0, quests) : 0;
    game.Seed(seed);
    std::string error;
    char label[128];
    std::snprintf(label, sizeof label, "%-11s stage %d level %2d quest %2d seed %llu", ModeName(match.mode), match.stage,
                  start.level, start.quest, static_cast<unsigned long long>(seed));
    char replay[200];
    std::snprintf(replay, sizeof replay, "ragbrawl --headless --autopilot --mode %d --stage %d --level %d --quest %d --seed %llu",
                  match.mode, match.stage, start.level, start.quest, static_cast<unsigned long long>(seed));
    if (!game.StartMatch(engine, start, error)) {
      std::printf("soak  %s  FAILED to start: %s\n", label, error.c_str());
      failed = true;
      break;
    }
    if (!autopilot) {
      game.StartAutopilot(engine);
      autopilot = true;
    }
    monitor.BeginMatch(label);
    const bool timed = match.mode == 2 || match.mode == 3;
    const double budget = timed ? std::max(share, kTimedMatchSeconds)
                                : std::min(share, std::max(total - spent, kMinMatchSeconds));
    double seconds = 0.0;
    // The match is over once the autopilot has left its result screen by the screen's own way on
    // (the stage is unloaded then); a match whose end has begun runs past its share to get there.
    GameObject* directorObject = engine.world().FindWithTag(MainScript::kTag);
    const Ref<MainScript> director(directorObject ? directorObject->GetComponent<MainScript>() : nullptr);
    double screenSeconds = 0.0;
    bool screenStuck = false;
    while ((seconds < budget || screenSeconds > 0.0) && !engine.QuitRequested()) {
      frame();
      seconds += kFrame;
      if (!director.Get()) break;
      if (game.SecondsSinceMatchEnd(engine) >= 0.0) screenSeconds += kFrame;
      if (screenSeconds > kScreenLimitSeconds) {
        screenStuck = true;
        break;
      }
      if (!engine.world().SceneLoadError().empty()) break;
    }
    spent += seconds;
    ++played;
    InvariantMonitor::Verdict v = monitor.Current();
    if (!engine.world().SceneLoadError().empty()) v.broken.push_back("scene load: " + engine.world().SceneLoadError());
    if (v.errorsLogged > 0 && v.broken.empty()) v.broken.push_back("errors logged: " + std::to_string(v.errorsLogged));
    if (screenStuck) v.broken.push_back("the result screen was still up " + std::to_string(static_cast<int>(kScreenLimitSeconds)) +
                                        " s after the match ended");
    const GameObject* stateNow = engine.world().FindWithTag(GameData::kTag);
    const GameData* dataNow = stateNow ? stateNow->GetComponent<GameData>() : nullptr;
    const int level = dataNow ? dataNow->playerLvl : 0;
    const int gems = dataNow ? dataNow->gemCount : 0;
    const float progress = dataNow ? dataNow->playerLvlProgress : 0.0f;

    // Between matches the same menu scene is loaded, so its object count and the memory can be
    // compared with the first time: what a match leaves behind shows as growth.
    if (engine.world().LoadSceneNow("MainMenu", error)) {
      for (int i = 0; i < 3; ++i) frame();
      const size_t objects = engine.world().LiveObjectCount();
      const double mb = ResidentMB();
      if (played == 1) baselineObjects = objects;
      else if (static_cast<double>(objects) > static_cast<double>(baselineObjects) * (1.0 + kAllowedGrowth))
        v.broken.push_back("live objects grew from " + std::to_string(baselineObjects) + " to " + std::to_string(objects));
      if (n < rotation.size()) {
        baselineMB = std::max(baselineMB, mb);
      } else if (mb > baselineMB * (1.0 + kAllowedGrowth)) {
        char line[112];
        std::snprintf(line, sizeof line, "resident memory grew from %.0f MB (first round) to %.0f MB", baselineMB, mb);
        v.broken.push_back(line);
      }
    } else {
      v.broken.push_back("main menu: " + error);
    }

    std::printf("soak  %s  %6.1f s  %2d fighters  %3d deaths  longest hitless %5.1f s  upright >= %.2f  lvl %3d + %4.1f  gems %6d  %s\n",
                label, v.seconds, v.fighters, v.deaths, v.longestHitlessSeconds, v.lowestUpright, level, progress, gems,
                v.broken.empty() ? "ok" : "BROKEN");
    for (const std::string& line : v.broken) std::printf("      %s\n", line.c_str());
    if (!v.broken.empty()) {
      std::printf("      replay: %s\n", replay);
      failed = true;
    }
    std::fflush(stdout);
    if (engine.QuitRequested()) break;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  if (static_cast<std::size_t>(played) <= rotation.size())
    std::printf("soak: memory not judged: shorter than two rounds of the %zu matches of the rotation\n", rotation.size());
  std::printf("soak: %d matches, %.1f simulated minutes in %.0f s of wall time (%.0fx real time): %s\n", played,
              spent / 60.0, wall, wall > 0.0 ? spent / wall : 0.0, failed ? "INVARIANTS BROKEN" : "every invariant held");
  return failed ? 1 : 0;
}

}  // namespace rb
