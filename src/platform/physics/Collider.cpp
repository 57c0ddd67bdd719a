/*
 * Ties a collider to the physics system as it is enabled, disabled and destroyed. OnEnable caches
 * the service that the other methods rely on, and without it they do nothing.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace rb {

Aabb Collider::Bounds() const {
  if (!system_) return {};
  // Pending changes are flushed first so the bounds reflect them.
  system_->Flush();
  return system_->World().Bounds(id_);
}

// The nearest enabled body wins, starting with the collider's own object.
Rigidbody* Collider::AttachedRigidbody() const {
  for (const GameObject* o = &gameObject(); o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (c->IsDestroying() || !c->Enabled()) continue;
      if (auto* body = dynamic_cast<Rigidbody*>(c.get())) return body;
    }
  }
  return nullptr;
}

void Collider::OnEnable() {
  system_ = engine().Service<PhysicsSystem>();
  if (system_) system_->Attach(*this);
}

void Collider::OnDisable() {
  if (system_) system_->Detach(*this, IsDestroying() || gameObject().IsDestroying());
}

void Collider::OnDestroy() {
  if (system_) system_->Detach(*this, true);
  system_ = nullptr;
}

}  // namespace rb
