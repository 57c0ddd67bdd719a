#pragma once
// Places a group of scene objects one by one, each a few metres from the last in a random
// direction, at random short intervals, starting where the first one stands.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace rb {

class GroupSpawn : public Component {
 public:
  static constexpr const char* kTypeName = "GroupSpawn";

  std::vector<Ref<GameObject>> obj;
  Vec3 newPos{0.0f};

  void OnFirstFrame() override;
  Routine PlaceAll();
  static void Reflect(Fields<GroupSpawn>& f) { f("obj", &GroupSpawn::obj)("newPos", &GroupSpawn::newPos); }
};

}  // namespace rb
