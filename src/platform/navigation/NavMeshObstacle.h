#pragma once
// A dynamic obstacle that carves the navigation mesh while it is enabled and its object active:
// a box (turned about y with its object) or an upright cylinder, centred on `center` in the
// object's local space and scaled with it. Moving it moves the carving.
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/navigation/NavTypes.h"

namespace rb {

class NavigationSystem;

class NavMeshObstacle : public Component {
 public:
  static constexpr const char* kTypeName = "NavMeshObstacle";

  /// "Box" or "Cylinder" (anything else is reported naming the object, and a box is used).
  std::string shape = "Box";
  Vec3 center{0.0f};
  Vec3 size{1.0f};      ///< box: full extents, m
  float radius = 0.5f;  ///< cylinder, m
  float height = 2.0f;  ///< cylinder, m
  /// Off: the obstacle stays out of the mesh.
  bool carve = true;

  /// The obstacle as the mesh sees it, in world space.
  NavObstacleDef Definition() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Fields<NavMeshObstacle>& f) {
    f("shape", &NavMeshObstacle::shape)("center", &NavMeshObstacle::center)("size", &NavMeshObstacle::size)(
        "radius", &NavMeshObstacle::radius)("height", &NavMeshObstacle::height)("carve", &NavMeshObstacle::carve);
  }

 private:
  friend class NavigationSystem;
  NavigationSystem* system_ = nullptr;
  NavObstacleId id_;
  NavObstacleDef shadow_;
  bool reportedShape_ = false;
};

}  // namespace rb
