/*
 * Checks the running match at every simulated step and gathers what it finds into one verdict.
 * BeginMatch clears the tallies and measures the arena, SimulateStep updates them, and Current
 * returns a copy completed with the figures that only make sense over many steps. Broken rules
 * pass through Break, which keeps one line per kind, except the upright lines, which Current works
 * out afresh on each call.
 */
#include "diagnostics/InvariantMonitor.h"

#include <algorithm>
#include <cmath>

#include "arena/Underwater.h"
#include "fighter/RagdollHand.h"
#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "state/GameData.h"

namespace rb {
namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

std::string Where(const Vec3& p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z));
  return text;
}

}  // namespace

InvariantMonitor::InvariantMonitor(Engine& engine) : engine_(engine) {
  // Every logged error shares one kind, so only the first is quoted; Current gets their number
  // from the log's own counter.
  sink_ = AddLogSink([this](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) Break("error logged", std::string(line));
  });
}

// The sink captured this object, so it must not outlive it.
InvariantMonitor::~InvariantMonitor() { RemoveLogSink(sink_); }

// Needs the stage already loaded, since the floor is measured here from the objects present. The
// error counter runs across matches, so its value now becomes the base that Current subtracts.
void InvariantMonitor::BeginMatch(const std::string& label) {
  verdict_ = Verdict{};
  verdict_.label = label;
  hitless_ = 0.0;
  fighters_.clear();
  brokenKinds_.clear();
  errorsAtStart_ = LoggedErrorCount();
  // The arena's floor: the lowest solid static collider (volumes such as water do not count).
  // Anything well below it has left the arena, unless it sank in water.
  float lowest = 1e9f;
  for (const auto& object : engine_.world().AllObjects()) {
    if (!object || !object->ActiveInHierarchy()) continue;
    const Collider* collider = object->GetComponent<Collider>();
    // A collider with a rigidbody on itself or a parent can move, so it says nothing about the
    // floor.
    if (!collider || object->GetComponentInParent<Rigidbody>()) continue;
    if (collider->isTrigger) continue;
    lowest = std::min(lowest, object->transform().Position().y);
  }
  // Without a static collider, lowest keeps its starting 1e9, and the plane drops so far down that
  // nothing counts as fallen.
  killPlane_ = lowest < 1e8f ? lowest - kBelowArena : -1e9f;
}

bool InvariantMonitor::InWater(const Vec3& p) const {
  // For a volume from y -2 to 0, a point at y -30 within its sides is in water, while one at y 1
  // is not.
  for (const Box& b : water_) {
    // Below a water volume counts as in it: what sinks through its floor went there through water.
    if (p.x >= b.min.x && p.x <= b.max.x && p.z >= b.min.z && p.z <= b.max.z && p.y <= b.max.y) return true;
  }
  return false;
}

// Kinds are kept for the whole match, not per fighter: once one fighter has fallen below the
// arena, a second one adds no line until BeginMatch clears the map.
void InvariantMonitor::Break(const std::string& kind, const std::string& line) {
  if (brokenKinds_[kind]) return;  // the first of each kind tells the story
  brokenKinds_[kind] = true;
  verdict_.broken.push_back(kind + ": " + line);
}

void InvariantMonitor::SimulateStep(float fixedDt) {
  World& world = engine_.world();
  ++verdict_.steps;
  // The volumes are read again each step, before the loops below ask InWater about them.
  water_.clear();
  for (const Underwater* w : world.FindComponents<Underwater>()) {
    if (!w->IsActiveAndEnabled()) continue;
    if (const Collider* c = w->gameObject().GetComponent<Collider>()) {
      const Aabb b = c->Bounds();
      water_.push_back({b.min, b.max});
    }
  }
  verdict_.seconds += fixedDt;

  for (const auto& object : world.AllObjects()) {
    if (!object || !object->ActiveInHierarchy()) continue;
    const Transform& t = object->transform();
    if (!Finite(t.Position()) || !Finite(t.Rotation())) {
      Break("non-finite transform", object->Name());
      continue;
    }
    // Fighters' bodies are left out here because the fighter loop judges them by their root, and
    // kinematic bodies because the simulation does not make them fall.
    if (const Rigidbody* body = object->GetComponent<Rigidbody>();
        body && !body->isKinematic && t.Position().y < killPlane_ && !object->GetComponentInParent<RagdollPlayer>() &&
        !InWater(t.Position())) {
      Break("loose body below the arena", object->Name() + " at " + Where(t.Position()));
    }
  }

  const MainScript* director = nullptr;
  if (GameObject* o = world.FindWithTag(MainScript::kTag)) director = o->GetComponent<MainScript>();
  bool enemiesLive = false;
  bool anyHit = false;
  // Fighters locked in a grip with another fighter are pulled off balance by design (a long drag
  // knocks the held one out), so balance is judged on free fighters only.
  std::vector<const RagdollPlayer*> wrestling;
  for (const RagdollHand* hand : world.FindComponents<RagdollHand>()) {
    const RagdollPlayer* held = hand->pickedRP.Get();
    if (!held) continue;
    // Both ends of the grip are listed, the held fighter and the owner of the hand, found at the
    // root of the hand's hierarchy.
    wrestling.push_back(held);
    if (const RagdollPlayer* holder = hand->gameObject().Root().GetComponent<RagdollPlayer>()) wrestling.push_back(holder);
  }
  for (RagdollPlayer* rp : world.FindComponents<RagdollPlayer>()) {
    // Records are matched by component, so a fighter that comes back as a new copy gets a new
    // record and raises the fighter count. The free-for-all relies on this when it takes respawns
    // as that count minus the starting fighters.
    auto it = std::find_if(fighters_.begin(), fighters_.end(), [rp](const FighterRecord& r) { return r.fighter.Get() == rp; });
    if (it == fighters_.end()) {
      FighterRecord record;
      record.fighter = rp;
      // Starting from the present health keeps a newcomer's first step from reading as a hit.
      record.lastHealth = rp->health;
      record.name = rp->username.empty() ? rp->gameObject().Name() : rp->username;
      fighters_.push_back(record);
      it = fighters_.end() - 1;
      ++verdict_.fighters;
    }
    FighterRecord& r = *it;
    if (!rp->isReady) continue;
    // A hit is any drop in health since the last step. The stored value follows rises too, so
    // after healing from 40 to 60 a drop to 55 still counts.
    if (rp->health < r.lastHealth) anyHit = true;
    r.lastHealth = rp->health;
    if (rp->isDead) {
      // The flag counts a death once, however many steps the body stays in the scene.
      if (!r.dead) {
        r.dead = true;
        ++verdict_.deaths;
        anyHit = true;
      }
      continue;
    }
    const Vec3 root = rp->transform().Position();
    const bool inWater = InWater(root);
    // Only unbroken time in water adds up; one step out of it starts the count again.
    r.inWaterSeconds = inWater ? r.inWaterSeconds + fixedDt : 0.0;
    if (r.inWaterSeconds > kWaterLifeSeconds) Break("fighter alive in water", r.name + " at " + Where(root));
    if (root.y < killPlane_ && !inWater) Break("fighter below the arena", r.name + " at " + Where(root));
    const MainScript* m = director;
    const RagdollPlayer* user = m ? m->mainRP.Get() : nullptr;
    // Set only by a living, ready fighter on another team than the user's, so the stuck check
    // below does not run when no opponent is left.
    if (!rp->isPlayer && user && rp->team != user->team) enemiesLive = true;
    const bool gripped = std::find(wrestling.begin(), wrestling.end(), rp) != wrestling.end();
    // A frozen fighter's legs go limp and a bubble holds its fighter in the air: neither stands.
    if (!rp->isSleeping && !gripped && !rp->isFrozen && !rp->isBubbled) {
      ++r.awakeSteps;
      if (const GameObject* trunk = rp->UpperBod()) {
        // The y of the trunk's unit up vector is the cosine of its tilt: 1 is upright, 0 is lying
        // flat. Rounding can push it just past 1, where acos would give NaN, hence the clamp.
        const float up = std::clamp(trunk->transform().Up().y, -1.0f, 1.0f);
        if (glm::degrees(std::acos(up)) <= kUprightDegrees) ++r.uprightSteps;
      }
    }
  }
  // Counts steps with a hit, not blows: two fighters struck in the same step add 1.
  verdict_.hits += anyHit ? 1 : 0;

  // A running match in which nobody lands anything for a minute is stuck (the tutorial's dummy
  // never fights back, so it is left out).
  const bool tutorial = director && director->gameData && director->gameData->selectedMode == 0;
  const bool running = director && director->startGame && !director->endGame && !tutorial;
  if (running && enemiesLive && !anyHit) {
    hitless_ += fixedDt;
    verdict_.longestHitlessSeconds = std::max(verdict_.longestHitlessSeconds, hitless_);
    if (hitless_ > kStuckSeconds) Break("match stuck", "no hit landed for " + std::to_string(static_cast<int>(hitless_)) + " s");
  } else {
    // A hit, a match not running or a lack of living enemies clears the time, so only one unbroken
    // quiet stretch can reach the limit.
    hitless_ = 0.0;
  }
}

// Works on a copy, so it can be called every minute of a running match without adding its lines to
// the stored verdict twice.
InvariantMonitor::Verdict InvariantMonitor::Current() const {
  Verdict v = verdict_;
  v.errorsLogged = LoggedErrorCount() - errorsAtStart_;
  for (const FighterRecord& r : fighters_) {
    // Over a handful of steps one stumble would dominate the share, so such a fighter is not
    // judged yet.
    if (r.awakeSteps < kMinAwakeSteps) continue;
    // 450 upright steps out of 600 awake give 0.75, printed as 75 %.
    const double share = static_cast<double>(r.uprightSteps) / static_cast<double>(r.awakeSteps);
    v.lowestUpright = std::min(v.lowestUpright, share);
    if (share < kMinUpright) {
      char line[160];
      std::snprintf(line, sizeof line, "upright: %s upright in %.0f %% of %lld awake steps", r.name.c_str(), share * 100.0,
                    static_cast<long long>(r.awakeSteps));
      v.broken.push_back(line);
    }
  }
  return v;
}

}  // namespace rb
