/*
 * Sensor contacts gather fighters in `inside`; the physics step takes those fighters away from the
 * bots as targets, then empties the list for the next contacts to fill.
 */
#include "weapons/SmokeCloud.h"

#include <algorithm>

#include "match/MainScript.h"
#include "platform/core/World.h"
#include "weapons/TouchedFighter.h"

namespace rb {

namespace {
// Reserved room, not a limit: a 33rd fighter only makes the vector grow.
constexpr size_t kUsualCrowd = 32;
}  // namespace

void SmokeCloud::OnCreate() { inside.reserve(kUsualCrowd); }

void SmokeCloud::OnTriggerStay(Collider& other) {
  RagdollPlayer* fighter = TouchedFighter(other);
  if (fighter && std::find(inside.begin(), inside.end(), fighter) == inside.end()) inside.push_back(fighter);
}

void SmokeCloud::OnPhysicsStep() {
  if (inside.empty()) return;
  GameObject* director = world().FindWithTag(MainScript::kTag);
  if (const MainScript* m = director ? director->GetComponent<MainScript>() : nullptr) {
    for (const Ref<RagdollPlayer>& ref : m->playersAlive) {
      RagdollPlayer* bot = ref.Get();
      if (!bot || bot->isPlayer) continue;
      RagdollPlayer* target = bot->targetEnemy.Get();
      if (target && std::find(inside.begin(), inside.end(), target) != inside.end()) bot->targetEnemy = nullptr;
    }
  }
  // Emptied even when no match script was found, so someone who has left does not stay hidden.
  inside.clear();
}

}  // namespace rb
