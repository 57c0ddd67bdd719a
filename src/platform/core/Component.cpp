/*
 * Connects a component to its object and world: it fires the enable and disable callbacks and
 * passes routines and destruction on to the world. Most calls go through object_, so they need an
 * attached component.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace rb {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, so a change made while inactive is kept without a callback.
  if (!object_ || !object_->ActiveInHierarchy() || !created_ || destroying_) return;
  if (enabled) {
    OnEnable();
    // Queued only until the component has started, so enabling it again later does not repeat its
    // first frame.
    if (!started_) object_->world().QueueFirstFrame(*this);
  } else {
    OnDisable();
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroying_ && object_ && object_->ActiveInHierarchy() && !object_->IsDestroying();
}

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
Engine& Component::engine() const { return object_->world().engine(); }
const std::string& Component::TypeName() const { return type_->name; }

RoutineHandle Component::StartRoutine(Routine routine) {
  // An inactive or dying component gets an empty handle and the routine is not started.
  if (!object_ || !object_->ActiveInHierarchy() || destroying_) return {};
  return object_->world().scheduler().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { object_->world().scheduler().Stop(handle); }
void Component::StopAllRoutines() { object_->world().scheduler().StopAll(*this); }

void Component::Destroy() { object_->world().Destroy(*this); }

}  // namespace rb
