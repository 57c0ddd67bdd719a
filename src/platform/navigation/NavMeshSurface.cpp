/*
 * Registers the surface with the navigation system, which only marks a bake as pending; Rebake
 * bakes at once.
 */
#include "platform/navigation/NavMeshSurface.h"

#include "platform/core/Engine.h"
#include "platform/navigation/NavigationSystem.h"

namespace rb {

void NavMeshSurface::Rebake() {
  if (system_) (void)system_->Bake();
}

void NavMeshSurface::OnEnable() {
  system_ = engine().Service<NavigationSystem>();
  if (system_) system_->Attach(*this);
}

void NavMeshSurface::OnDisable() {
  if (system_) system_->Detach(*this);
}

}  // namespace rb
