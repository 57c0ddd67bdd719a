#pragma once
// The base of every behaviour. A component opts into the engine calls it overrides; only those are
// iterated each frame (see CallMask).
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace rb {

class GameObject;
class Transform;
class World;
class Engine;
struct ComponentType;
struct Collision;
class Collider;

/// Which engine calls a component type overrides.
enum CallBits : uint32_t {
  kCallFrame = 1u << 0,
  kCallPhysicsStep = 1u << 1,
  kCallLateFrame = 1u << 2,
  // The physics layer's calls made every step while a pair stays in touch.
  kCallCollisionContinue = 1u << 3,
  kCallTriggerStay = 1u << 4,
};

class Component : public Referable {
 public:
  Component() = default;
  ~Component() override;

  // ---- Engine calls (override what the behaviour needs) ----
  /// Creation call: when the object is made (or first activated when made inactive).
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  /// First-frame call: before the component's first per-frame and physics-step calls.
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnLateFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Contacts of the physics layer; `Collision` and `Collider` come from platform/physics.
  virtual void OnCollisionBegin(const Collision&) {}
  virtual void OnCollisionContinue(const Collision&) {}
  virtual void OnCollisionEnd(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerLeave(Collider&) {}
  virtual void OnJointBreak(float /*force*/) {}

  /// What data must hold for this component to work (an empty catalogue, say): the loader asks
  /// once every field is read, before anything runs, and refuses the file naming the field's line.
  struct DataProblem {
    std::string field;  // the field at fault (its line is reported), or empty for the component
    std::string message;
  };
  virtual std::optional<DataProblem> CheckData() const { return std::nullopt; }

  // ---- State ----
  bool Enabled() const { return enabled_; }
  /// Runs the enable or disable call when the object is active in the hierarchy.
  void SetEnabled(bool enabled);
  /// Enabled and on an object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  Engine& engine() const;
  const ComponentType& Type() const { return *type_; }
  /// The CallBits of the calls its type overrides.
  uint32_t CallMask() const { return callMask_; }
  /// The registered type name ("RagdollPlayer").
  const std::string& TypeName() const;

  // ---- Routines ----
  /// Starts a routine owned by this component; it runs at once until its first wait.
  /// Returns an empty handle when the object is inactive (the routine does not start).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  /// Destroys this component at the end of the frame.
  void Destroy();
  /// True once Destroy was called on it or its object.
  bool IsDestroying() const { return destroying_; }

 protected:
  Component(const Component&) = delete;

 private:
  friend class GameObject;
  friend class World;
  GameObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  uint32_t callMask_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool queuedForFirstFrame_ = false;
  bool destroying_ = false;
};

/// The engine calls a component type overrides, found at compile time.
template <class T>
constexpr uint32_t CallMaskOf() {
  uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) m |= kCallFrame;
  if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) m |= kCallPhysicsStep;
  if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) m |= kCallLateFrame;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionContinue), void (Component::*)(const Collision&)>) {
    m |= kCallCollisionContinue;
  }
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>) m |= kCallTriggerStay;
  return m;
}

}  // namespace rb
