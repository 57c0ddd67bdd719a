#include "match/MatchRecord.h"

#include <algorithm>
#include <cmath>

#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "platform/core/Engine.h"

namespace rb {

namespace {
/// A bot walks toward its navigation proxy once the proxy is this far ahead (m).
constexpr float kStuckNavDistance = 0.5f;
/// A fighter wants to walk when it is up and about and has somewhere to go: the user's a pushed
/// stick, a bot's navigation proxy ahead of it.
bool WantsToWalk(const RagdollPlayer& rp) {
  if (!rp.isReady || rp.isDead || rp.isSleeping || rp.isFrozen || rp.isIdling) return false;
  if (rp.isPlayer) return rp.movementDir != Vec3(0.0f);
  return rp.navDistance > kStuckNavDistance;
}
}  // namespace

float MatchRecord::UprightFraction(const Entry& e) {
  return e.awakeSteps > 0 ? static_cast<float>(e.uprightSteps) / static_cast<float>(e.awakeSteps) : 1.0f;
}

void MatchRecord::Snapshot(Entry& e, const RagdollPlayer& rp) {
  e.name = rp.username;
  e.team = rp.team;
  e.isPlayer = rp.isPlayer;
  e.usernumber = rp.usernumber;
  e.botRank = rp.botRank;
  e.score = rp.score;
  e.killCount = rp.killCount;
  e.weaponNo = rp.weaponNo;
  e.health = rp.health;
  e.maxHealth = rp.maxHealth;
  e.isDead = rp.isDead;
}

MatchRecord::Entry& MatchRecord::EntryFor(RagdollPlayer& rp) {
  for (Entry& e : entries_)
    if (e.fighter.Get() == &rp) return e;
  // A respawned fighter is a new copy of the same participant: it continues the record of the
  // dead one it replaces.
  for (Entry& e : entries_) {
    const RagdollPlayer* old = e.fighter.Get();
    if ((old && !old->isDead) || !e.isDead) continue;
    if (e.name == rp.username && e.team == rp.team && e.isPlayer == rp.isPlayer && e.usernumber == rp.usernumber) {
      e.fighter = &rp;
      return e;
    }
  }
  Entry& e = entries_.emplace_back();
  e.fighter = &rp;
  Snapshot(e, rp);
  fighterCount = static_cast<int>(entries_.size());
  return e;
}

void MatchRecord::Observe() {
  const MainScript* m = gameObject().GetComponent<MainScript>();
  if (!m) return;
  int enemies = 0;
  for (const Ref<RagdollPlayer>& p : m->playersAlive) {
    RagdollPlayer* rp = p.Get();
    if (!rp) continue;
    EntryFor(*rp);
    if (rp->team != 0 && !rp->isDead) ++enemies;
  }
  maxEnemiesAlive = std::max(maxEnemiesAlive, enemies);
}

double MatchRecord::MatchSeconds() const {
  if (startedAt_ < 0.0) return 0.0;
  const MainScript* m = gameObject().GetComponent<MainScript>();
  const double end = m && m->EndSequenceStart() >= 0.0 ? m->EndSequenceStart() : engine().time().GameTime();
  return std::max(end - startedAt_, 0.0);
}

void MatchRecord::OnFrame() {
  Observe();
  if (startedAt_ < 0.0) {
    if (const MainScript* m = gameObject().GetComponent<MainScript>(); m && m->startGame) startedAt_ = engine().time().GameTime();
  }
  for (Entry& e : entries_)
    if (const RagdollPlayer* rp = e.fighter.Get()) Snapshot(e, *rp);
}

void MatchRecord::OnPhysicsStep() {
  Observe();
  const float dt = engine().time().FixedDeltaTime();
  const float minUp = std::cos(kUprightDegrees * 3.14159265f / 180.0f);
  for (Entry& e : entries_) {
    const RagdollPlayer* rp = e.fighter.Get();
    if (!rp || !rp->isReady) continue;
    if (!rp->isDead && !rp->isSleeping) {
      e.awakeSteps += 1;
      // A skin without an upper trunk part is judged by its hip.
      const GameObject* upper = rp->UpperBod() ? rp->UpperBod() : rp->Hip();
      if (upper && upper->transform().Up().y >= minUp) e.uprightSteps += 1;
    }
    if (WantsToWalk(*rp) && rp->velocity <= kStuckSpeed) {
      e.stuckSeconds += dt;
      e.maxStuckSeconds = std::max(e.maxStuckSeconds, e.stuckSeconds);
    } else {
      e.stuckSeconds = 0.0f;
    }
  }
}

nlohmann::json MatchRecord::FightersJson() const {
  nlohmann::json rows = nlohmann::json::array();
  for (const Entry& e : entries_) {
    rows.push_back({{"name", e.name},
                    {"team", e.team},
                    {"isPlayer", e.isPlayer},
                    {"botRank", e.botRank},
                    {"score", e.score},
                    {"killCount", e.killCount},
                    {"weaponNo", e.weaponNo},
                    {"health", e.health},
                    {"maxHealth", e.maxHealth},
                    {"isDead", e.isDead},
                    {"upright", UprightFraction(e)},
                    {"maxStuckSeconds", e.maxStuckSeconds}});
  }
  return rows;
}

}  // namespace rb
