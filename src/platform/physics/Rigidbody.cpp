/*
 * Passes a scene object's motion calls on to the body that the physics world holds for it.
 * OnEnable finds the physics system and attaches the body; the calls then go through LiveWorld,
 * which yields the world only while the body's id is valid. Without it the velocity setters write
 * just the fields, pose queries answer from the transform, and forces are dropped. A status that
 * is not OK is logged with the object's path rather than returned.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsSystem.h"

namespace rb {

namespace {
void Report(const Rigidbody& body, const PhysicsStatus& status) {
  if (!status.IsOk()) LogError("physics", ObjectPathName(body.gameObject()) + ": Rigidbody: " + status.Message());
}
}  // namespace

PhysicsWorld* Rigidbody::LiveWorld() const {
  if (!system_) return nullptr;
  // Flush has to come before the id is tested: a body still waiting to be created gets its id
  // there, so a call made right after attaching finds it.
  system_->Flush();
  return system_->World().IsValid(id_) ? &system_->World() : nullptr;
}

void Rigidbody::SetVelocity(const Vec3& v) {
  PhysicsWorld* w = LiveWorld();
  if (!w) {
    velocity = v;
    return;
  }
  const PhysicsStatus s = w->SetVelocity(id_, v);
  Report(*this, s);
  // Reads the velocity back instead of storing v, so the field shows what the world kept. The
  // shadow gets the same value, or the next comparison would take this for a change made by the
  // game.
  if (s.IsOk()) velocity = shadow_.velocity = w->Velocity(id_);
}

void Rigidbody::SetAngularVelocity(const Vec3& v) {
  PhysicsWorld* w = LiveWorld();
  if (!w) {
    angularVelocity = v;
    return;
  }
  const PhysicsStatus s = w->SetAngularVelocity(id_, v);
  Report(*this, s);
  if (s.IsOk()) angularVelocity = shadow_.angularVelocity = w->AngularVelocity(id_);
}

Vec3 Rigidbody::PointVelocity(const Vec3& point) const {
  const PhysicsWorld* w = LiveWorld();
  return w ? w->PointVelocity(id_, point) : velocity;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (PhysicsWorld* w = LiveWorld()) Report(*this, w->AddForce(id_, force, mode));
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (PhysicsWorld* w = LiveWorld()) Report(*this, w->AddTorque(id_, torque, mode));
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& point, ForceMode mode) {
  if (PhysicsWorld* w = LiveWorld()) Report(*this, w->AddForceAtPosition(id_, force, point, mode));
}

void Rigidbody::AddExplosionForce(float strength, const Vec3& center, float radius, ForceMode mode) {
  if (PhysicsWorld* w = LiveWorld()) Report(*this, w->AddExplosionForce(id_, strength, center, radius, mode));
}

void Rigidbody::MovePosition(const Vec3& position) {
  if (PhysicsWorld* w = LiveWorld()) Report(*this, w->MovePosition(id_, position));
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  if (PhysicsWorld* w = LiveWorld()) Report(*this, w->MoveRotation(id_, rotation));
}

bool Rigidbody::SetMass(float kg) {
  // The finite test is needed beside the sign test: NaN <= 0 is false and infinity is above 0. A
  // refused value leaves field, shadow and world as they were.
  if (!std::isfinite(kg) || kg <= 0) {
    LogError("physics", ObjectPathName(gameObject()) + ": Rigidbody: mass " + std::to_string(kg) +
                            " is not a positive number; the mass stays " + std::to_string(mass));
    return false;
  }
  mass = kg;
  if (PhysicsWorld* w = LiveWorld()) {
    Report(*this, w->SetMass(id_, kg));
    shadow_.mass = kg;
  }
  return true;
}

Vec3 Rigidbody::Position() const {
  const PhysicsWorld* w = LiveWorld();
  return w ? w->Position(id_) : transform().Position();
}

Quat Rigidbody::Rotation() const {
  const PhysicsWorld* w = LiveWorld();
  return w ? w->Rotation(id_) : transform().Rotation();
}

Vec3 Rigidbody::WorldCenterOfMass() const {
  const PhysicsWorld* w = LiveWorld();
  return w ? w->WorldCenterOfMass(id_) : transform().Position();
}

Vec3 Rigidbody::InertiaTensor() const {
  const PhysicsWorld* w = LiveWorld();
  return w ? w->InertiaTensor(id_) : Vec3(0.0f);
}

bool Rigidbody::IsSleeping() const {
  const PhysicsWorld* w = LiveWorld();
  return w && w->IsSleeping(id_);
}

void Rigidbody::WakeUp() {
  if (PhysicsWorld* w = LiveWorld()) Report(*this, w->WakeUp(id_));
}

void Rigidbody::OnEnable() {
  system_ = engine().Service<PhysicsSystem>();
  if (system_) system_->Attach(*this);
}

void Rigidbody::OnDisable() {
  // system_ stays set here, so a later OnDestroy still reaches Detach, this time with the flag
  // true.
  if (system_) system_->Detach(*this, IsDestroying() || gameObject().IsDestroying());
}

void Rigidbody::OnDestroy() {
  if (system_) system_->Detach(*this, true);
  system_ = nullptr;
}

}  // namespace rb
