/*
 * Ties a joint component's life to the physics system: enabling looks the system up and attaches,
 * while disabling or destroying detaches. The queries give zero or false without a system and
 * otherwise ask its world by id_.
 */
#include "platform/physics/Joint.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsSystem.h"

namespace rb {

Vec3 Joint::CurrentForce() const {
  return system_ ? system_->World().CurrentForce(id_) : Vec3(0.0f);
}

Vec3 Joint::CurrentTorque() const {
  return system_ ? system_->World().CurrentTorque(id_) : Vec3(0.0f);
}

bool Joint::IsJoined() const { return system_ && system_->World().IsValid(id_); }

void Joint::Push(PhysicsWorld& world) {
  const auto report = [this](const PhysicsStatus& s) {
    if (!s.IsOk()) LogError("physics", ObjectPathName(gameObject()) + ": " + TypeName() + ": " + s.Message());
  };
  if (breakForce != shadowBreakForce_) {
    // The shadow is set before the call, so a rejected value is logged once, not on every Push.
    shadowBreakForce_ = breakForce;
    report(world.SetBreakForce(id_, breakForce));
  }
  if (breakTorque != shadowBreakTorque_) {
    shadowBreakTorque_ = breakTorque;
    report(world.SetBreakTorque(id_, breakTorque));
  }
}

void Joint::OnEnable() {
  system_ = engine().Service<PhysicsSystem>();
  if (system_) system_->Attach(*this);
}

void Joint::OnDisable() {
  if (system_) system_->Detach(*this);
}

void Joint::OnDestroy() {
  if (system_) system_->Detach(*this);
  system_ = nullptr;
}

}  // namespace rb
