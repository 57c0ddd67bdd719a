/*
 * Steers a bot's choice of opponent by writing to its targetEnemy, working from a cached enemy
 * list and two crowd counts. RefreshEnemies fills the list that the target choices draw from, so
 * it has to run before them. CountCrowd adds to the counts that LeaveCrowdedTarget and CheckCrowd
 * read, so ClearCounts belongs before each new count. Distance and crowd bounds are drawn afresh
 * at random, so bots in the same situation can decide differently.
 */
#include "fighter/BotSenses.h"

#include "fighter/RagdollPlayer.h"
#include "platform/system/Random.h"

namespace rb {

namespace {

// Caps the random picks in TryEnemies, so a search can come back null even when a fitting enemy
// exists.
constexpr int kTries = 5;
/// Within this of a fighter counts as crowding it.
constexpr float kCrowdRadius = 5.0f;
/// A target farther than this is worth swapping for a nearer one.
constexpr float kFarTarget = 15.0f;

}  // namespace

float RootDistance(const RagdollPlayer& a, const RagdollPlayer& b) {
  return glm::distance(a.transform().Position(), b.transform().Position());
}

bool BotSenses::RefreshEnemies(const RagdollPlayer& self, const std::vector<Ref<RagdollPlayer>>& alive) {
  // playersCount starts at 0, so the first list with anyone in it triggers a build.
  if (static_cast<int>(alive.size()) != playersCount) {
    enemies.clear();
    for (const Ref<RagdollPlayer>& p : alive)
      if (const RagdollPlayer* fighter = p.Get(); fighter && fighter->team != self.team) enemies.push_back(p);
    playersCount = static_cast<int>(alive.size());
  }
  return !enemies.empty();
}

void BotSenses::ClearCounts() {
  nearbyPlayers = 0;
  nearbyPlayers2 = 0;
}

template <class Accept>
RagdollPlayer* BotSenses::TryEnemies(Random& random, Accept accept) const {
  if (enemies.empty()) return nullptr;
  for (int i = 0; i < kTries; ++i) {
    // Picks are independent, so the same enemy can come up twice within the five tries.
    RagdollPlayer* e = enemies[static_cast<size_t>(random.Range(0, static_cast<int>(enemies.size())))].Get();
    if (e && accept(*e)) return e;
  }
  return nullptr;
}

void BotSenses::ChooseTarget(RagdollPlayer& self, Random& random) const {
  const RagdollPlayer* current = self.targetEnemy.Get();
  if (current && !current->isDead) return;
  // The bound is redrawn for each try: an enemy 17 away passes on a draw of 18 or 19 and fails on
  // 15 to 17.
  if (RagdollPlayer* near = TryEnemies(random, [&](const RagdollPlayer& e) {
        return RootDistance(self, e) < static_cast<float>(random.RangeInclusive(15, 19));
      }))
    self.targetEnemy = near;
  // Read again because the search above may just have replaced the target; if it failed, the old
  // dead or null one is still stored.
  const RagdollPlayer* chosen = self.targetEnemy.Get();
  if ((!chosen || chosen->isDead) && !enemies.empty())
    self.targetEnemy = enemies[static_cast<size_t>(random.Range(0, static_cast<int>(enemies.size())))];
}

void BotSenses::CountCrowd(const RagdollPlayer& self, const std::vector<Ref<RagdollPlayer>>& alive) {
  const RagdollPlayer* target = self.targetEnemy.Get();
  for (const Ref<RagdollPlayer>& ref : alive) {
    const RagdollPlayer* p = ref.Get();
    if (!p || p == &self || p->isSleeping || p->isPlayer) continue;
    // The target is left out of its own crowd but can count towards the bot's, and one fighter
    // close to both raises both counts.
    if (target && p != target && RootDistance(*p, *target) < kCrowdRadius) ++nearbyPlayers;
    if (RootDistance(*p, self) < kCrowdRadius) ++nearbyPlayers2;
  }
}

void BotSenses::LeaveCrowdedTarget(RagdollPlayer& self, Random& random) const {
  if (enemies.empty()) return;
  // With 4 fighters counted, a draw of 2, 3 or 4 lets the swap go on and a draw of 5 keeps the
  // target.
  if (nearbyPlayers < random.RangeInclusive(2, 5) || self.isAttacking) return;
  const Ref<RagdollPlayer>& pick = enemies[static_cast<size_t>(random.Range(0, static_cast<int>(enemies.size())))];
  if (pick) self.targetEnemy = pick;
}

BotSenses::CrowdResponse BotSenses::CheckCrowd(RagdollPlayer& self, Random& random) const {
  CrowdResponse out;
  out.crowded = nearbyPlayers2 >= random.RangeInclusive(2, 5);
  if (!out.crowded) {
    if (enemies.empty() || self.isAvoiding || self.isAttacking || self.targetEnemyDistance <= kFarTarget) return out;
    if (RagdollPlayer* near = TryEnemies(random, [&](const RagdollPlayer& e) {
          return RootDistance(self, e) < static_cast<float>(random.RangeInclusive(5, 9));
        }))
      self.targetEnemy = near;
    // The wait is asked for whether or not a nearer enemy was found; on failure the old target
    // stays.
    out.waitFrame = true;
    return out;
  }
  out.findFarPath = !self.isFindingPath;
  out.startAvoid = !self.isAvoiding;
  if (enemies.empty()) return out;
  if (RagdollPlayer* far = TryEnemies(random, [&](const RagdollPlayer& e) {
        return RootDistance(self, e) > static_cast<float>(random.RangeInclusive(10, 14));
      }))
    self.targetEnemy = far;
  out.waitFrame = true;
  return out;
}

bool BotSenses::Retaliate(RagdollPlayer& self, Random& random) const {
  if (enemies.empty() || self.isAttacking || self.isSleeping) return false;
  for (const Ref<RagdollPlayer>& ref : enemies) {
    RagdollPlayer* e = ref.Get();
    if (!e) continue;
    const bool near = RootDistance(self, *e) < static_cast<float>(random.RangeInclusive(5, 9));
    if (near && e->isAttacking && (e->isPlayer || e->targetEnemy.Get() == &self)) {
      self.targetEnemy = e;
      self.isAvoiding = false;
      // The first match in list order wins, even if a later attacker stands closer.
      break;
    }
  }
  return true;
}

}  // namespace rb
