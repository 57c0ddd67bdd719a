#pragma once
// Copies a template a number of times after a delay: demo scenes and engine scenarios use it to
// populate a scene from data alone.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class CopyOnStart : public Component {
 public:
  static constexpr const char* kTypeName = "CopyOnStart";

  Ref<GameObject> source;          // a template or any object
  int count = 1;
  float delay = 0;                 // game seconds before the first copy
  float interval = 0;              // game seconds between copies
  Vec3 spacing{0, 0, 0};           // offset between consecutive copies, in this object's space
  bool asChildren = false;         // copies go under this object instead of the scene root
  std::vector<Ref<GameObject>> copies;

  void OnFirstFrame() override;

  static void Reflect(Fields<CopyOnStart>& f) {
    f("source", &CopyOnStart::source)("count", &CopyOnStart::count)("delay", &CopyOnStart::delay)(
        "interval", &CopyOnStart::interval)("spacing", &CopyOnStart::spacing)("asChildren", &CopyOnStart::asChildren)(
        "copies", &CopyOnStart::copies);
  }

 private:
  Routine CopyAll();
};

/// Registers the component types of the core module.
void RegisterCoreComponents();

}  // namespace rb
