#include "diagnostics/FreeForAllSoak.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics/FreeForAllLedger.h"
#include "diagnostics/InvariantMonitor.h"
#include "diagnostics/MatchHost.h"
#include "diagnostics/SoakRun.h"
#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "match/MatchRecord.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "state/GameData.h"
#include "state/SpawnBullet.h"

namespace rb {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kFramesPerMinute = 60 * kFramesPerSecond;
constexpr int kDeathMatch = 2;
// The last of the director's bots is in 0.9 s after the start; a respawn takes 13 s, so at 5 s
// everyone present is one of the first.
constexpr int kSpawnedInFrames = 5 * kFramesPerSecond;

GameData* FindGameData(World& world) {
  GameObject* o = world.FindWithTag(GameData::kTag);
  return o ? o->GetComponent<GameData>() : nullptr;
}

MainScript* FindDirector(World& world) {
  GameObject* o = world.FindWithTag(MainScript::kTag);
  return o ? o->GetComponent<MainScript>() : nullptr;
}

double PeakRssMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The bots draw their weapons from the unlocked list, which a fresh profile keeps to bare fists:
// the fight opens every weapon template that fires nothing (the fists and the melee weapons).
std::vector<int> FistsAndMelee(const GameData& data) {
  std::vector<int> melee;
  for (std::size_t i = 0; i < data.weapon.size(); ++i) {
    const GameObject* weapon = data.weapon[i].Get();
    if (weapon && !weapon->GetComponentInChildren<SpawnBullet>(true)) melee.push_back(static_cast<int>(i));
  }
  return melee;
}

FreeForAllCounts CountHoldings(Engine& engine) {
  World& world = engine.world();
  FreeForAllCounts c;
  c.objects = world.LiveObjectCount();
  for (const auto& object : world.AllObjects())
    if (object) c.components += object->Components().size();
  c.routines = engine.scheduler().Count();
  if (PhysicsSystem* physics = engine.Service<PhysicsSystem>()) {
    PhysicsDebugData data;
    physics->CollectDebugData(data);
    c.colliders = data.colliders.size();
    c.joints = data.joints.size();
  }
  if (NavigationSystem* navigation = engine.Service<NavigationSystem>())
    if (const NavMesh* mesh = navigation->Mesh()) c.agents = static_cast<std::size_t>(mesh->Crowd().AgentCount());
  return c;
}

int CreditedKills(const MainScript& director) {
  const MatchRecord* record = director.gameObject().GetComponent<MatchRecord>();
  if (!record) return 0;
  int kills = 0;
  for (const MatchRecord::Entry& e : record->Entries()) kills += e.killCount;
  return kills;
}

std::size_t TeamCount(World& world) {
  std::vector<int> teams;
  for (const RagdollPlayer* rp : world.FindComponents<RagdollPlayer>()) teams.push_back(rp->team);
  std::sort(teams.begin(), teams.end());
  return static_cast<std::size_t>(std::unique(teams.begin(), teams.end()) - teams.begin());
}

// What the monitor sees that this run notes without failing: a fighter's share of upright steps
// (balance under blows, judged by the fighter's own tests and the rotation soak). A body flung out
// of the arena fails: the physics world removes what falls out before the monitor could see it.
bool Noted(const std::string& line) { return line.rfind("upright", 0) == 0; }

// A fighter's upright line is rewritten with new figures while it lives: one line per fighter.
std::string KeyOf(const std::string& line) {
  const std::size_t figures = line.rfind("upright", 0) == 0 ? line.find(" upright in") : std::string::npos;
  return figures == std::string::npos ? line : line.substr(0, figures);
}

// Adds each line to `broken` or `noted`; a line already there (by its key) takes the new figures.
void Collect(const std::vector<std::string>& lines, std::vector<std::string>& broken, std::vector<std::string>& noted) {
  for (const std::string& line : lines) {
    std::vector<std::string>& into = Noted(line) ? noted : broken;
    const std::string key = KeyOf(line);
    auto known = std::find_if(into.begin(), into.end(), [&key](const std::string& l) { return KeyOf(l) == key; });
    if (known == into.end()) into.push_back(line);
    else *known = line;
  }
}

// The physics world puts a body whose state stopped being finite back where it was, and says so
// in a warning: the transforms the monitor reads are then finite, so the warning is the NaN.
class WarningWatch {
 public:
  WarningWatch()
      : sink_(AddLogSink([this](LogLevel level, std::string_view line) {
          if (level != LogLevel::Warning) return;
          ++warnings;
          if (line.find("stopped being finite") != std::string_view::npos && nonFinite.empty()) nonFinite = std::string(line);
        })) {}
  ~WarningWatch() { RemoveLogSink(sink_); }
  WarningWatch(const WarningWatch&) = delete;
  WarningWatch& operator=(const WarningWatch&) = delete;

  int warnings = 0;
  std::string nonFinite;  ///< the first such warning

 private:
  int sink_;
};

void PrintFrom(const std::vector<std::string>& lines, std::size_t from, const char* prefix) {
  for (std::size_t i = from; i < lines.size(); ++i) std::printf("      %s%s\n", prefix, lines[i].c_str());
}

}  // namespace

int RunFreeForAll(Engine& engine, MatchHost& game, const std::function<void()>& frame, const FreeForAllPlan& plan) {
  const auto wallStart = std::chrono::steady_clock::now();
  World& world = engine.world();
  GameData* data = FindGameData(world);
  if (!data) {
    std::printf("free-for-all: the first scene has no game state\n");
    return 1;
  }
  const int stages = std::max(static_cast<int>(data->stageUnlock.size()) - 1, 1);
  const int stage = plan.stage > 0 ? plan.stage : 1 + static_cast<int>(plan.seed % static_cast<uint64_t>(stages));
  const int minutes = std::max(1, static_cast<int>(std::ceil(plan.minutes)));

  data->dismemberSetting = 1;  // off
  game.Seed(plan.seed);
  MatchHost::MatchStart start;
  start.mode = kDeathMatch;
  start.stage = stage;
  std::string error;
  if (!game.StartMatch(engine, start, error)) {
    std::printf("free-for-all: stage %d failed to start: %s\n", stage, error.c_str());
    return 1;
  }
  // The director has set the match up but drawn no bot yet: the weapons and the clock are set
  // before its first frame. The clock outlasts the run, so only the run's length ends the fight
  // (its minutes last 59 s and a frame, so twice the run's minutes is plenty).
  data->unlockedWeapon = plan.weapons.empty() ? FistsAndMelee(*data) : plan.weapons;
  MainScript* director = FindDirector(world);
  if (!director || director->currentMode != "battle") {
    std::printf("free-for-all: stage %d has no death-match director\n", stage);
    return 1;
  }
  director->timerMinute = static_cast<float>(2 * minutes + 1);
  game.StartAutopilot(engine);
  InvariantMonitor& monitor = engine.AddSystem(std::make_unique<InvariantMonitor>(engine));
  const WarningWatch watch;
  char label[64];
  std::snprintf(label, sizeof label, "free-for-all stage %d seed %llu", stage, static_cast<unsigned long long>(plan.seed));
  monitor.BeginMatch(label);
  std::printf("free-for-all: %d simulated minutes of death match on stage %d, seed %llu, dismemberment off, %zu weapons "
              "(%s)\n",
              minutes, stage, static_cast<unsigned long long>(plan.seed), data->unlockedWeapon.size(),
              plan.weapons.empty() ? "fists and melee" : "as asked");

  std::vector<std::string> broken;  // every broken line so far, in order
  std::vector<std::string> noted;
  std::size_t brokenShown = 0;
  std::size_t notedShown = 0;
  int fighters = 0;
  std::optional<FreeForAllLedger> ledger;  // made once the fighters are in
  std::vector<FreeForAllCounts> seconds;   // this minute's samples, one a second
  const int64_t total = static_cast<int64_t>(minutes) * kFramesPerMinute;
  for (int64_t f = 1; f <= total && !engine.QuitRequested(); ++f) {
    frame();
    director = FindDirector(world);
    if (!world.SceneLoadError().empty() || !director) {
      broken.push_back("the stage went away: " + (world.SceneLoadError().empty() ? world.CurrentSceneName() : world.SceneLoadError()));
      break;
    }
    if (director->endGame) {
      broken.push_back("the match ended by itself after " + std::to_string(f / kFramesPerSecond) + " s");
      break;
    }
    if (f == kSpawnedInFrames) {
      fighters = static_cast<int>(world.FindComponents<RagdollPlayer>().size());
      ledger.emplace(fighters);
      std::printf("free-for-all: %d fighters of %zu teams\n", fighters, TeamCount(world));
    }
    if (!ledger) continue;
    if (f % kFramesPerSecond == 0) seconds.push_back(CountHoldings(engine));
    if (f % kFramesPerMinute != 0) continue;

    const InvariantMonitor::Verdict v = monitor.Current();
    FreeForAllSample s;
    s.minute = static_cast<int>(f / kFramesPerMinute);
    s.kills = CreditedKills(*director);
    s.deaths = v.deaths;
    s.respawns = v.fighters - fighters;
    s.fighters = static_cast<int>(world.FindComponents<RagdollPlayer>().size());
    s.alive = static_cast<int>(director->playersAlive.size());
    s.counts = MedianCounts(seconds);
    seconds.clear();
    s.residentMB = ResidentMB();
    const int killsBefore = ledger->Samples().empty() ? 0 : ledger->Samples().back().kills;
    for (const std::string& line : ledger->Add(s)) broken.push_back("minute " + std::to_string(s.minute) + ": " + line);
    Collect(v.broken, broken, noted);
    if (!watch.nonFinite.empty()) Collect({"non-finite physics state: " + watch.nonFinite}, broken, noted);
    std::printf("ffa  minute %2d  kills %3d (+%2d)  deaths %3d  respawns %3d  alive %2d/%d  objects %4zu  components %4zu"
                "  routines %3zu  colliders %3zu  joints %3zu  agents %2zu  resident %3.0f MB  %s\n",
                s.minute, s.kills, s.kills - killsBefore, s.deaths, s.respawns, s.alive, s.fighters, s.counts.objects,
                s.counts.components, s.counts.routines, s.counts.colliders, s.counts.joints, s.counts.agents, s.residentMB,
                broken.size() == brokenShown ? "ok" : "BROKEN");
    PrintFrom(broken, brokenShown, "");
    PrintFrom(noted, notedShown, "noted: ");
    brokenShown = broken.size();
    notedShown = noted.size();
    std::fflush(stdout);
  }
  if (!ledger) broken.push_back("the run ended before the fighters were in");
  const InvariantMonitor::Verdict v = monitor.Current();
  Collect(v.broken, broken, noted);
  if (!watch.nonFinite.empty()) Collect({"non-finite physics state: " + watch.nonFinite}, broken, noted);
  if (v.errorsLogged > 0 && broken.empty()) broken.push_back("errors logged: " + std::to_string(v.errorsLogged));
  PrintFrom(broken, brokenShown, "");
  PrintFrom(noted, notedShown, "noted: ");
  const bool failed = !broken.empty();

  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double simulated = v.seconds;
  const int kills = ledger && !ledger->Samples().empty() ? ledger->Samples().back().kills : 0;
  if (ledger && !ledger->MemoryJudged())
    std::printf("free-for-all: memory not judged: %d minutes or less\n", FreeForAllLedger::kWarmUpMinutes);
  std::printf("free-for-all: %.1f simulated minutes in %.0f s of wall time (%.0fx real time): %d kills, %d deaths, "
              "%d respawns, longest hitless %.1f s, lowest upright %.2f, peak resident %.0f MB, %d warnings logged, %zu noted: "
              "%s\n",
              simulated / 60.0, wall, wall > 0.0 ? simulated / wall : 0.0, kills, v.deaths, v.fighters - fighters,
              v.longestHitlessSeconds, v.lowestUpright, PeakRssMB(), watch.warnings, noted.size(),
              failed ? "INVARIANTS BROKEN" : "every invariant held");
  if (failed)
    std::printf("free-for-all: replay: ragbrawl --headless --free-for-all %d --stage %d --seed %llu\n", minutes, stage,
                static_cast<unsigned long long>(plan.seed));
  std::fflush(stdout);
  return failed ? 1 : 0;
}

}  // namespace rb
