#pragma once
// Two trains that take turns crossing the arena on a fixed timetable: after 10 s of neither, the
// first runs 10 s, the second 20 s, and so round every 30 s. Each runs along its own right axis at
// 60 units a second from its start place, with its danger area shown while it runs.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class Rigidbody;

class Train : public Component {
 public:
  static constexpr const char* kTypeName = "Train";
  static constexpr float kSpeed = 60.0f;

  Vec3 train1Pos{0.0f};
  Vec3 train2Pos{0.0f};
  Ref<GameObject> train1;
  Ref<GameObject> train2;
  Ref<GameObject> train1Area;
  Ref<GameObject> train2Area;
  Ref<Rigidbody> train1Rb;
  Ref<Rigidbody> train2Rb;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  static void Reflect(Fields<Train>& f) {
    f("train1Pos", &Train::train1Pos)("train2Pos", &Train::train2Pos)("train1", &Train::train1)("train2", &Train::train2)(
        "train1Area", &Train::train1Area)("train2Area", &Train::train2Area)("train1Rb", &Train::train1Rb)(
        "train2Rb", &Train::train2Rb);
  }

 private:
  Routine Timetable();
  /// Hides the other train and its area, puts `train` at its start and shows it with its area.
  void Run(GameObject* train, GameObject* area, const Vec3& start, GameObject* other, GameObject* otherArea);
};

}  // namespace rb
