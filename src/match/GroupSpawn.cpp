/*
 * Carries one position from object to object: it starts where the first stands, and a routine
 * places and activates each object there, pauses, then moves it on in x and z.
 */
#include "match/GroupSpawn.h"

#include "platform/system/Random.h"

namespace rb {

namespace {
constexpr float kMinPause = 0.1f;
constexpr float kMaxPause = 0.5f;
constexpr float kMinStep = 3.0f;
constexpr float kMaxStep = 5.0f;

/// A random distance of 3 to 5 with a random sign (distance drawn first).
float Step(Random& random) {
  const float distance = random.Range(kMinStep, kMaxStep);
  return random.Range(0, 2) == 0 ? -distance : distance;
}
}  // namespace

void GroupSpawn::OnFirstFrame() {
  if (obj.empty() || !obj.front()) return;
  newPos = obj.front()->transform().Position();
  StartRoutine(PlaceAll());
}

Routine GroupSpawn::PlaceAll() {
  Random& random = GlobalRandom();
  for (size_t i = 0; i < obj.size(); ++i) {
    if (GameObject* o = obj[i].Get()) {
      o->transform().SetPosition(newPos);
      o->SetActive(true);
    }
    // An emptied slot still costs its pause and its step, so later objects land further along.
    co_await WaitSeconds{random.Range(kMinPause, kMaxPause)};
    newPos.x += Step(random);
    newPos.z += Step(random);
  }
}

}  // namespace rb
