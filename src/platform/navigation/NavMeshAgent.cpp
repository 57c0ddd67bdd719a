/*
 * Passes a component's movement requests to its agent in the crowd of the mesh that
 * NavigationSystem holds. OnEnable looks up the system and attaches, and OnDisable detaches.
 * Requests to the crowd need both a mesh and a set id.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavigationSystem.h"

namespace rb {

bool NavMeshAgent::SetDestination(const Vec3& point) {
  // Stored before the mesh check, so the destination is kept even when this returns false.
  destination = shadowDestination_ = point;
  hasDestination_ = true;
  NavMesh* mesh = system_ ? system_->Mesh() : nullptr;
  if (!mesh || !id_.IsSet()) return false;
  return mesh->Crowd().SetDestination(id_, point);
}

bool NavMeshAgent::Warp(const Vec3& position) {
  NavMesh* mesh = system_ ? system_->Mesh() : nullptr;
  if (!mesh || !id_.IsSet()) {
    transform().SetPosition(position);
    return false;
  }
  const bool on = mesh->Crowd().Warp(id_, position);
  // Takes the position the crowd reports, which can differ from the requested one, and records it
  // even when updatePosition is off.
  placedAt_ = mesh->Crowd().Position(id_).value_or(position);
  if (updatePosition) transform().SetPosition(placedAt_);
  isOnNavMesh = on;
  return on;
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  NavMesh* mesh = system_ ? system_->Mesh() : nullptr;
  if (mesh && id_.IsSet()) (void)mesh->Crowd().ResetPath(id_);
}

bool NavMeshAgent::CalculatePath(const Vec3& point, NavPath& path) const {
  NavMesh* mesh = system_ ? system_->Mesh() : nullptr;
  if (!mesh || !id_.IsSet()) {
    path.Clear();
    return false;
  }
  // Starts from the agent rather than the object, as the two can differ when updatePosition is
  // off.
  const Vec3 from = mesh->Crowd().Position(id_).value_or(transform().Position());
  return mesh->CalculatePath(from, point, path) != NavPathStatus::Invalid;
}

NavPathStatus NavMeshAgent::PathStatus(const Vec3& point) const {
  NavMesh* mesh = system_ ? system_->Mesh() : nullptr;
  if (!mesh || !id_.IsSet()) return NavPathStatus::Invalid;
  return mesh->PathStatus(mesh->Crowd().Position(id_).value_or(transform().Position()), point);
}

void NavMeshAgent::OnEnable() {
  system_ = engine().Service<NavigationSystem>();
  if (system_) system_->Attach(*this);
}

void NavMeshAgent::OnDisable() {
  if (system_) system_->Detach(*this);
}

}  // namespace rb
