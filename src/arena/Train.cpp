/*
 * A coroutine started on the first frame decides which train is active, and the physics step
 * drives whichever train it finds active. The two halves meet only in the objects' active state:
 * the step knows nothing of the timetable. Start places are recorded once, before the first run,
 * and reused on every later one.
 */
#include "arena/Train.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace rb {

namespace {
void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void Train::OnFirstFrame() {
  if (GameObject* t = train1.Get()) {
    train1Pos = t->transform().Position();
    train1Rb = t->GetComponent<Rigidbody>();
  }
  if (GameObject* t = train2.Get()) {
    train2Pos = t->transform().Position();
    train2Rb = t->GetComponent<Rigidbody>();
  }
  for (GameObject* o : {train1.Get(), train2.Get(), train1Area.Get(), train2Area.Get()}) Show(o, false);
  StartRoutine(Timetable());
}

void Train::Run(GameObject* train, GameObject* area, const Vec3& start, GameObject* other, GameObject* otherArea) {
  Show(other, false);
  Show(otherArea, false);
  // Moved while still hidden, so the train never shows at the place where its last run ended.
  if (train) train->transform().SetPosition(start);
  Show(train, true);
  Show(area, true);
  if (AudioSource* au = train ? train->GetComponent<AudioSource>() : nullptr) au->Play();
}

Routine Train::Timetable() {
  const WaitSeconds wait{10.0f};
  for (;;) {
    co_await wait;
    Run(train1.Get(), train1Area.Get(), train1Pos, train2.Get(), train2Area.Get());
    co_await wait;
    Run(train2.Get(), train2Area.Get(), train2Pos, train1.Get(), train1Area.Get());
    // This wait and the one at the top of the loop add up, which gives the second train its longer
    // run.
    co_await wait;
  }
}

void Train::OnPhysicsStep() {
  const float step = engine().time().FixedDeltaTime();
  for (GameObject* train : {train1.Get(), train2.Get()}) {
    if (!train || !train->ActiveInHierarchy()) continue;
    Rigidbody* body = train == train1.Get() ? train1Rb.Get() : train2Rb.Get();
    if (!body) continue;
    const Transform& t = train->transform();
    // At a 0.02 s step the train advances 1.2 units.
    body->MovePosition(t.Position() + t.Right() * (step * kSpeed));
  }
}

}  // namespace rb
