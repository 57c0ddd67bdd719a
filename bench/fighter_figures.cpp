// Figures of the fighter's body in the real game world (the test arena, every service, the real
// fighter and skin templates), for the questions a player asks of a fight: does a knocked-out
// fighter fall and get up again, how far does a punch reach, how far from their target do bots
// punch, how long until someone dies. Not a Google Benchmark: each mode plays seeded runs and
// prints a table.
//
//   fighter_figures knockout [SEEDS]      lean 1.5 s into a knock-out (ForceSleep, critical punch),
//                                         time to stand after waking, lowest part centre during
//                                         it, the root's height 1.5 s after waking vs standing
//   fighter_figures reach [SEEDS]         the user's single punch at distances between roots, and a
//                                         rank-4 bot's attacks started near its attack distance, with
//                                         the root distance a punch would have to land from for 80 %
//                                         of those started at 80-100 % of it to land
//   fighter_figures lunge [SEEDS]         how far one punch of a standing fighter carries its root,
//                                         at the root's standing mass and at lighter what-if masses
//   fighter_figures duel RANK [SEEDS]     two equal fist bots: time to the first death, the share
//                                         of punches thrown that landed, and the share of punching
//                                         steps with the target out of reach
//   fighter_figures trace [SKIN] [PUSH]   one knock-out of a standing fighter, every 0.1 s
// FIGURES_VERBOSE=1 prints every run; FIGURES_ASSETS=DIR plays with another copy of the assets.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "bare_test_arena.h"
#include "fighter/CombatRules.h"
#include "fighter/RagdollHand.h"
#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "match/RankingSystem.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Joystick.h"
#include "state/GameData.h"
#include "state/SkinMainInfo.h"
#include "ui/match/GameCanvas.h"

namespace {

using namespace rb;

constexpr float kDt = 0.02f;

struct SkinCase {
  const char* name;
  int skinNo;
};
// Catalogue numbers: a standard skin, the small, the giant, a zombie and the witch.
const SkinCase kNormal{"normal", 0};
const SkinCase kSmall{"small", 26};
const SkinCase kGiant{"giant", 30};
const SkinCase kZombie{"zombie", 43};
const SkinCase kWitch{"witch", 20};

float Tilt(const GameObject* part) {
  if (!part) return 0.0f;
  const Vec3 up = part->transform().Up();
  return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
}

float LowestPart(const RagdollPlayer& rp) {
  float low = rp.transform().Position().y;
  if (const GameObject* skin = rp.activeSkin.Get())
    for (const GameObject* c : skin->Children()) low = std::min(low, c->transform().Position().y);
  return low;
}

/// The test arena with the game's services and none of its own fighters; the camera is taken away
/// so a stick value is a world direction (x, z).
struct Arena {
  Engine engine;
  std::unique_ptr<DataLoader> loader;
  GameServices game;
  std::filesystem::path profile;
  MainScript* director = nullptr;
  GameData* data = nullptr;
  std::string error;

  explicit Arena(uint64_t seed) {
    // FIGURES_ASSETS points at another copy of the assets (an older body, say) to compare with.
    const char* assets = std::getenv("FIGURES_ASSETS");
    const std::string dir = assets && *assets ? assets : RB_ASSETS_DIR;
    loader = std::make_unique<DataLoader>(engine.world(), dir);
    if (!loader->Install(error)) return;
    GameServicesConfig config;
    config.assetsDir = dir;
    config.headless = true;
    if (!game.Install(engine, *loader, config, error)) return;
    game.Seed(seed);
    profile = std::filesystem::temp_directory_path() /
              ("rb-fighter-figures-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    std::filesystem::create_directories(profile);
    if (!game.OpenProfile(engine, profile.string(), error)) return;
    bench::BareTestArena arena;
    if (!bench::LoadBareTestArena(engine, kDt, arena, error)) return;
    director = arena.director;
    data = arena.data;
    data->selectedMode = 2;
    director->currentMode = "battle";
    director->mainRP = nullptr;
    director->mainCamera = nullptr;
    director->startGame = true;
  }
  ~Arena() {
    std::error_code ec;
    if (!profile.empty()) std::filesystem::remove_all(profile, ec);
  }
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kDt);
  }

  /// A fighter with its feet at `feet` facing along +z. A dummy is made as the user's fighter and
  /// then handed no input at all: no stick, no brain, no navigation proxy, so it stands still.
  enum class Kind { User, Bot, Dummy };
  RagdollPlayer* Spawn(int skinNo, Vec3 feet, Kind kind, int team, int rank = 4, float yawDegrees = 0.0f, int health = 0) {
    World& w = engine.world();
    const float s = SkinScale(skinNo);
    const Quat facing = glm::angleAxis(glm::radians(yawDegrees), Vec3(0, 1, 0));
    GameObject& copy = w.Copy(*data->ragdollPlayer.Get(), feet + Vec3(0.0f, 1.4f * s - (s - 1.0f) * 1.4f, 0.0f), facing);
    RagdollPlayer* rp = copy.GetComponent<RagdollPlayer>();
    if (!rp) return nullptr;
    rp->skinNo = skinNo;
    rp->weaponNo = 0;
    rp->team = team;
    rp->botRank = rank;
    rp->health = health;
    rp->isPlayer = kind != Kind::Bot;
    rp->username = "F" + std::to_string(director->playersAlive.size());
    director->playersAlive.emplace_back(rp);
    if (RankingSystem* ranking = director->rankSystem.Get()) ranking->playersList.emplace_back(rp);
    if (kind == Kind::User) director->mainRP = rp;
    Steps(1);
    if (kind == Kind::Dummy) rp->isPlayer = false;
    return rp;
  }
  float SkinScale(int skinNo) const {
    const GameObject* t = skinNo < static_cast<int>(data->skin.size()) ? data->skin[skinNo].Get() : nullptr;
    const SkinMainInfo* info = t ? t->GetComponent<SkinMainInfo>() : nullptr;
    return info ? info->scale : 1.0f;
  }
  Joystick* AttackStick() const {
    GameCanvas* canvas = director->gameCanvas.Get();
    return canvas ? canvas->vj3.Get() : nullptr;
  }
};

struct Share {
  int hits = 0;
  int tries = 0;
  void Add(bool hit) {
    hits += hit ? 1 : 0;
    ++tries;
  }
  double Percent() const { return tries ? 100.0 * hits / tries : 0.0; }
};

double Median(std::vector<double> v) {
  if (v.empty()) return -1.0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

/// The value below which the share `q` of `v` lies (nearest rank); -1 for none.
double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return -1.0;
  std::sort(v.begin(), v.end());
  const size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size())));
  return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

// ---- Knock-outs ----

struct KnockOut {
  bool ok = false;
  float lean = 0.0f;       // upper trunk 1.5 s in, degrees
  float standAfter = -1;   // seconds after isSleeping cleared until upright again (-1: not in 3 s)
  float lowest = 0.0f;     // lowest part centre above the floor during the whole knock-out (m)
  float rootRise = 0.0f;   // the root's height 1.5 s after waking less its standing height (m)
};

KnockOut RunKnockOut(const SkinCase& skin, bool byPunch, uint64_t seed) {
  KnockOut out;
  Arena a(seed);
  if (!a.director) {
    std::fprintf(stderr, "%s\n", a.error.c_str());
    return out;
  }
  // Health enough that the punches until a critical one never kill it.
  RagdollPlayer* victim = a.Spawn(skin.skinNo, Vec3(0.0f), Arena::Kind::Dummy, 5, 0, 0.0f, 100000);
  if (!victim) return out;
  a.Steps(50);
  const float s = a.SkinScale(skin.skinNo);
  const float standingHead = victim->Head()->transform().Position().y;
  const float standingRoot = victim->transform().Position().y;
  if (byPunch) {
    // The user's fighter faces the victim at a distance its punch lands from and punches until one
    // is critical.
    RagdollPlayer* attacker = a.Spawn(kNormal.skinNo, Vec3(0.0f, 0.0f, -0.8f * std::max(s, 1.0f)), Arena::Kind::User, 0);
    Joystick* stick = a.AttackStick();
    if (!attacker || !stick) return out;
    // A punch, not a hold: a held fighter hangs in the holder's hands by design.
    for (RagdollHand* h : {attacker->fistL.Get(), attacker->fistR.Get()})
      if (h) h->enableGrab = false;
    a.Steps(25);
    stick->Hold(Vec2(0.0f, 1.0f));
    int frames = 0;
    while (!victim->isSleeping && frames++ < 3000) a.Steps(1);
    stick->Release();
    if (!victim->isSleeping) return out;
    // On flat ground: the puncher goes, so the victim has nothing to fall against.
    a.engine.world().Destroy(attacker->gameObject());
  } else {
    victim->ForceSleep();
    a.Steps(1);
  }
  float lowest = LowestPart(*victim);
  for (int i = 0; i < 75; ++i) {  // 1.5 s
    a.Steps(1);
    lowest = std::min(lowest, LowestPart(*victim));
  }
  out.lean = Tilt(victim->UpperBod());
  if (std::getenv("FIGURES_VERBOSE"))
    std::printf("  %s %s seed %d: lean %.1f, root %.1f, hip %.1f, root y %.2f\n", skin.name, byPunch ? "punch" : "sleep",
                static_cast<int>(seed), out.lean, Tilt(&victim->gameObject()), Tilt(victim->Hip()), victim->transform().Position().y);
  int guard = 0;
  while (victim->isSleeping && guard++ < 1000) {
    a.Steps(1);
    lowest = std::min(lowest, LowestPart(*victim));
  }
  for (int i = 0; i < 75; ++i) {  // 1.5 s
    a.Steps(1);
    lowest = std::min(lowest, LowestPart(*victim));
    if (out.standAfter < 0.0f && Tilt(victim->UpperBod()) < 20.0f &&
        victim->Head()->transform().Position().y > standingHead - 0.3f * s)
      out.standAfter = (i + 1) * kDt;
  }
  out.rootRise = victim->transform().Position().y - standingRoot;
  out.lowest = lowest;
  out.ok = true;
  return out;
}

int KnockOuts(int seeds) {
  std::printf("%-7s %-6s %6s %8s %8s %10s %9s %10s %11s\n", "skin", "cause", "runs", "lean45%", "leanMed", "stand1.5%",
              "standMax", "lowestMin", "rootAfter");
  for (const SkinCase& skin : {kNormal, kSmall, kGiant, kZombie}) {
    for (const bool byPunch : {false, true}) {
      Share fell, stood;
      std::vector<double> leans;
      float standMax = 0.0f, lowestMin = 1e9f, rootLow = 1e9f, rootHigh = -1e9f;
      for (int seed = 1; seed <= seeds; ++seed) {
        const KnockOut k = RunKnockOut(skin, byPunch, static_cast<uint64_t>(seed));
        if (!k.ok) continue;
        fell.Add(k.lean >= 45.0f);
        stood.Add(k.standAfter >= 0.0f && k.standAfter <= 1.5f);
        leans.push_back(k.lean);
        standMax = std::max(standMax, k.standAfter < 0.0f ? 99.0f : k.standAfter);
        lowestMin = std::min(lowestMin, k.lowest);
        rootLow = std::min(rootLow, k.rootRise);
        rootHigh = std::max(rootHigh, k.rootRise);
      }
      std::printf("%-7s %-6s %6d %7.0f%% %7.1f° %9.0f%% %8.2fs %9.2fm %+.2f..%+.2fm\n", skin.name,
                  byPunch ? "punch" : "sleep", fell.tries, fell.Percent(), Median(leans), stood.Percent(), standMax,
                  lowestMin, rootLow, rootHigh);
      std::fflush(stdout);
    }
  }
  return 0;
}

// ---- Reach ----

/// One punch of the user's fighter at a dummy `distance` away (root to root): the stick is pushed
/// for one step, so exactly one punch is thrown. True when it landed (the attacker was credited).
bool UserPunchLands(const SkinCase& skin, float distance, uint64_t seed) {
  Arena a(seed);
  if (!a.director) return false;
  RagdollPlayer* target = a.Spawn(skin.skinNo, Vec3(0.0f, 0.0f, distance), Arena::Kind::Dummy, 5);
  RagdollPlayer* attacker = a.Spawn(skin.skinNo, Vec3(0.0f), Arena::Kind::User, 0);
  Joystick* stick = a.AttackStick();
  if (!target || !attacker || !stick) return false;
  a.Steps(50);
  const int before = attacker->score;
  stick->Hold(Vec2(0.0f, 1.0f));
  a.Steps(1);
  stick->Release();
  // How far ahead of the root the punching cube got, and when.
  float ahead = 0.0f;
  int at = 0;
  for (int i = 0; i < 30; ++i) {
    a.Steps(1);
    if (const GameObject* cube = attacker->Puncher(); cube && cube->ActiveInHierarchy()) {
      const float z = cube->transform().Position().z - attacker->transform().Position().z;
      if (z > ahead) {
        ahead = z;
        at = i + 1;
      }
    }
  }
  if (std::getenv("FIGURES_VERBOSE"))
    std::printf("  %s at %.2f m: cube %.2f m ahead of the root after %d steps, %s\n", skin.name, distance, ahead, at,
                attacker->score > before ? "landed" : "missed");
  return attacker->score > before;
}

/// A rank-4 bot walks at a dummy 12 m (x scale) away and keeps fighting it; every attack it starts is binned by the
/// distance at its start as a share of its attack distance, and counted as landed when the bot was
/// credited before the attack and its last punch were over.
struct AttackBins {
  Share near, mid, far;  // started within 50 %, 50-80 %, 80-100 % of the attack distance
  // Attacks started at 80-100 %: how close the roots came while it lasted (0 when it landed).
  std::vector<double> farClosest;
  float reach = 0.0f;  // the bot's attack distance
};
void BotAttacks(const SkinCase& skin, uint64_t seed, AttackBins& bins) {
  Arena a(seed);
  if (!a.director) return;
  const float s = a.SkinScale(skin.skinNo);
  RagdollPlayer* target = a.Spawn(kNormal.skinNo, Vec3(0.0f, 0.0f, 12.0f * s), Arena::Kind::Dummy, 5, 0, 0.0f, 100000);
  RagdollPlayer* bot = a.Spawn(skin.skinNo, Vec3(0.0f), Arena::Kind::Bot, 6, 4);
  if (!target || !bot) return;
  bool attacking = false;
  float startRatio = 0.0f;
  int scoreAtStart = 0;
  int tail = 0;
  float minDistance = 0.0f;
  float closest = 0.0f;  // measured every step, root to root
  for (int frame = 0; frame < 50 * 30; ++frame) {
    a.Steps(1);
    const bool now = bot->isAttacking || bot->isPunching;
    // Only attacks on a standing target count.
    if (target->isSleeping && !attacking) continue;
    const float apart = glm::distance(bot->transform().Position(), target->transform().Position());
    if (now) {
      minDistance = std::min(minDistance, bot->targetEnemyDistance);
      closest = std::min(closest, apart);
    }
    if (now && !attacking) {
      minDistance = bot->targetEnemyDistance;
      closest = apart;
      if (target->isSleeping) continue;
      bins.reach = bot->KitReach();
      startRatio = bins.reach > 0.0f ? bot->targetEnemyDistance / bins.reach : 0.0f;
      scoreAtStart = bot->score;
      tail = 0;
    }
    if (!now && attacking && ++tail < 3) continue;
    if (!now && attacking) {
      const bool hit = bot->score > scoreAtStart;
      if (std::getenv("FIGURES_VERBOSE"))
        std::printf("  %s attack from %.2f m (%.0f%% of reach), nearest %.2f m: %s\n", skin.name,
                    startRatio * bot->KitReach(), 100.0f * startRatio, minDistance, hit ? "landed" : "missed");
      (startRatio < 0.5f ? bins.near : startRatio < 0.8f ? bins.mid : bins.far).Add(hit);
      if (startRatio >= 0.8f) bins.farClosest.push_back(hit ? 0.0 : closest);
    }
    attacking = now;
  }
}

int Reach(int seeds) {
  const float distances[] = {0.4f, 0.6f, 0.8f, 1.0f, 1.2f, 1.4f, 1.6f, 2.0f};
  std::printf("user's single punch, share landed by distance between roots (x skin scale)\n%-7s %5s", "skin", "scale");
  for (const float d : distances) std::printf(" %6.1f", d);
  std::printf("\n");
  for (const SkinCase& skin : {kSmall, kNormal, kGiant, kWitch}) {
    Arena probe(1);
    const float s = probe.SkinScale(skin.skinNo);
    std::printf("%-7s %5.2f", skin.name, s);
    for (const float d : distances) {
      Share landed;
      for (int seed = 1; seed <= seeds; ++seed) landed.Add(UserPunchLands(skin, d * s, static_cast<uint64_t>(seed)));
      std::printf(" %5.0f%%", landed.Percent());
      std::fflush(stdout);
    }
    std::printf("\n");
  }
  std::printf("\nrank-4 bot attacking a standing dummy: attacks landed by distance at their start\n");
  // "80% needs": a punch landing from this far apart (roots, m) would have landed 80 % of the
  // attacks started at 80-100 %: the 80th percentile of how close the missed ones came.
  std::printf("%-7s %16s %16s %16s %10s %9s\n", "skin", "<50% of reach", "50-80%", "80-100%", "80% needs", "reach");
  for (const SkinCase& skin : {kSmall, kNormal, kGiant, kWitch}) {
    AttackBins bins;
    for (int seed = 1; seed <= seeds; ++seed) BotAttacks(skin, static_cast<uint64_t>(seed), bins);
    std::printf("%-7s %8.0f%% of %3d %8.0f%% of %3d %8.0f%% of %3d %9.2fm %8.2fm\n", skin.name, bins.near.Percent(),
                bins.near.tries, bins.mid.Percent(), bins.mid.tries, bins.far.Percent(), bins.far.tries,
                Percentile(bins.farClosest, 0.8), bins.reach);
    std::fflush(stdout);
  }
  return 0;
}

// ---- Lunge ----

/// How far one punch carries a standing fighter: the stick is pushed for one step and the root's
/// forward travel is read when the punch's cube goes away (0.25 s) and once it has settled (0.6 s).
/// `rootMass` > 0 is a what-if: the root's body is set to it before the punch.
struct Carry {
  bool ok = false;
  float atPunchEnd = 0.0f;
  float settled = 0.0f;
};
Carry PunchCarry(const SkinCase& skin, float rootMass, uint64_t seed) {
  Carry out;
  Arena a(seed);
  if (!a.director) return out;
  RagdollPlayer* rp = a.Spawn(skin.skinNo, Vec3(0.0f), Arena::Kind::User, 0);
  Joystick* stick = a.AttackStick();
  if (!rp || !stick || !rp->rb) return out;
  a.Steps(50);
  if (rootMass > 0.0f && !rp->rb->SetMass(rootMass)) return out;
  const float z0 = rp->transform().Position().z;
  stick->Hold(Vec2(0.0f, 1.0f));
  a.Steps(1);
  stick->Release();
  a.Steps(12);
  out.atPunchEnd = rp->transform().Position().z - z0;
  a.Steps(17);
  out.settled = rp->transform().Position().z - z0;
  out.ok = true;
  return out;
}

int Lunge(int seeds) {
  const float masses[] = {0.0f, 20.0f, 5.0f, 1.0f};  // 0: the root as the template makes it
  std::printf("root carried forward by one punch of a standing fighter, m (after 0.25 s / after 0.6 s), median of seeds\n");
  std::printf("%-7s %16s %16s %16s %16s\n", "skin", "standing root", "root 20 kg", "root 5 kg", "root 1 kg");
  for (const SkinCase& skin : {kSmall, kNormal, kGiant, kWitch}) {
    std::printf("%-7s", skin.name);
    for (const float m : masses) {
      std::vector<double> end, settled;
      for (int seed = 1; seed <= seeds; ++seed) {
        const Carry c = PunchCarry(skin, m, static_cast<uint64_t>(seed));
        if (!c.ok) continue;
        end.push_back(c.atPunchEnd);
        settled.push_back(c.settled);
      }
      std::printf("    %5.2f / %5.2f", Median(end), Median(settled));
      std::fflush(stdout);
    }
    std::printf("\n");
  }
  return 0;
}

// ---- Duels ----

int Duels(int rank, int seeds) {
  constexpr float kLimit = 150.0f;
  std::vector<double> firstDeaths;
  int deathsWithin = 0;
  long punching = 0, beyond12 = 0, beyond15 = 0, beyond20 = 0;
  long attackStarts = 0, attackStartsBeyond20 = 0;
  long landed = 0;
  double fought = 0.0;
  for (int seed = 1; seed <= seeds; ++seed) {
    Arena a(static_cast<uint64_t>(seed));
    if (!a.director) {
      std::fprintf(stderr, "%s\n", a.error.c_str());
      return 1;
    }
    RagdollPlayer* p[2] = {a.Spawn(kNormal.skinNo, Vec3(-5.0f, 0.0f, 0.0f), Arena::Kind::Bot, 3, rank, 90.0f),
                           a.Spawn(kNormal.skinNo, Vec3(5.0f, 0.0f, 0.0f), Arena::Kind::Bot, 4, rank, -90.0f)};
    if (!p[0] || !p[1]) return 1;
    bool was[2] = {false, false};
    double death = -1.0;
    int frames = 0;
    for (int frame = 0; frame < static_cast<int>(kLimit / kDt); ++frame) {
      a.Steps(1);
      ++frames;
      for (int i = 0; i < 2; ++i) {
        const RagdollPlayer& me = *p[i];
        const RagdollPlayer& other = *p[1 - i];
        const float d = glm::distance(me.transform().Position(), other.transform().Position());
        if (me.isPunching) {
          ++punching;
          beyond12 += d > 1.2f ? 1 : 0;
          beyond15 += d > 1.5f ? 1 : 0;
          beyond20 += d > 2.0f ? 1 : 0;
        }
        if (me.isAttacking && !was[i]) {
          ++attackStarts;
          attackStartsBeyond20 += d > 2.0f ? 1 : 0;
        }
        was[i] = me.isAttacking;
      }
      if (p[0]->isDead || p[1]->isDead) {
        death = (frame + 1) * kDt;
        break;
      }
    }
    // A landed punch credits one point (a kill five more).
    landed += p[0]->score + p[1]->score - 5 * (p[0]->killCount + p[1]->killCount);
    fought += frames * kDt;
    if (death >= 0.0) {
      firstDeaths.push_back(death);
      ++deathsWithin;
    }
    std::printf("seed %2d: first death %s\n", seed, death >= 0.0 ? (std::to_string(death) + " s").c_str() : "none in 150 s");
    std::fflush(stdout);
  }
  std::printf("rank %d: %d of %d duels had a death within %.0f s; median first death %.1f s (of those)\n", rank,
              deathsWithin, seeds, kLimit, Median(firstDeaths));
  // A punch keeps its fighter punching for exactly its 0.25 s, so the punching time counts them.
  const double thrown = static_cast<double>(punching) * kDt / kPunchSeconds;
  std::printf("landed punches: %.1f a minute of duel (both fighters); %.0f thrown, %.0f%% of them landed\n",
              fought > 0.0 ? 60.0 * landed / fought : 0.0, thrown, thrown > 0.0 ? 100.0 * landed / thrown : 0.0);
  const auto share = [punching](long n) { return punching ? 100.0 * n / punching : 0.0; };
  std::printf("punching steps: %ld; target beyond 1.2 m %.0f%%, beyond 1.5 m %.0f%%, beyond 2.0 m %.0f%%; attacks started beyond 2.0 m %.0f%% of %ld\n",
              punching, share(beyond12), share(beyond15), share(beyond20),
              attackStarts ? 100.0 * attackStartsBeyond20 / attackStarts : 0.0, attackStarts);
  return 0;
}


// ---- Trace ----

/// One knock-out of a standing dummy (ForceSleep), printed every 0.1 s: the lean of the root, hip
/// and upper trunk, the root's height, sleeping and grounded.
int Trace(int skinNo, float push) {
  Arena a(1);
  if (!a.director) return 1;
  RagdollPlayer* rp = a.Spawn(skinNo, Vec3(0.0f), Arena::Kind::Dummy, 5);
  if (!rp) return 1;
  a.Steps(50);
  rp->ForceSleep();
  if (push != 0.0f) rp->rb->AddForce(Vec3(push, 0, 0), ForceMode::VelocityChange);
  std::printf("%5s %6s %6s %6s %6s %6s %5s %5s\n", "t", "root", "hip", "mid", "upper", "rootY", "sleep", "grnd");
  for (int i = 0; i <= 300; ++i) {
    if (i % 5 == 0)
      std::printf("%5.2f %6.1f %6.1f %6.1f %6.1f %6.2f %5d %5d\n", i * kDt, Tilt(&rp->gameObject()), Tilt(rp->Hip()),
                  Tilt(rp->MidBod()), Tilt(rp->UpperBod()), rp->transform().Position().y, rp->isSleeping, rp->isGrounded);
    a.Steps(1);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "knockout") return KnockOuts(argc > 2 ? std::atoi(argv[2]) : 20);
  if (mode == "reach") return Reach(argc > 2 ? std::atoi(argv[2]) : 20);
  if (mode == "lunge") return Lunge(argc > 2 ? std::atoi(argv[2]) : 5);
  if (mode == "trace") return Trace(argc > 2 ? std::atoi(argv[2]) : 0, argc > 3 ? std::strtof(argv[3], nullptr) : 0.0f);
  if (mode == "duel" && argc > 2) return Duels(std::atoi(argv[2]), argc > 3 ? std::atoi(argv[3]) : 12);
  std::fprintf(stderr, "usage: fighter_figures knockout [SEEDS] | reach [SEEDS] | lunge [SEEDS] | duel RANK [SEEDS]\n");
  return 2;
}
