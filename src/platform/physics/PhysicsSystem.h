#pragma once
// The physics service of the engine: owns the PhysicsWorld and keeps it in step with the physics
// components of the scene. Found with engine.Service<PhysicsSystem>().
//
// Each fixed step (SimulateStep): makes what components asked for (bodies, then colliders, then
// joints), pushes what the game changed (moved transforms, fields), steps the world by 0.02 s,
// writes the bodies' poses and velocities back, then calls every enabled component of the
// objects involved: trigger calls, collision calls, joint-break calls, in that order. Calls go to
// a collider's object and, when different, to its body's object; they stop for disabled,
// deactivated and destroyed objects. A collider that is destroyed while touching sends its
// partners their end / left call at once (while it still exists); a disabled or deactivated one
// sends them in the next step. Calls may destroy objects and add or remove components and joints:
// such changes act at the next step.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"

namespace rb {

class Collider;
class Rigidbody;
class Joint;
struct Collision;

/// The first solid collider a line cast meets.
struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};  ///< surface normal, world space
  float distance = 0.0f;          ///< m from the line's start
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;       ///< empty for a static collider
  Ref<GameObject> gameObject;     ///< the collider's object
};

class PhysicsSystem : public EngineSystem {
 public:
  explicit PhysicsSystem(Engine& engine, const WorldDef& def = {});
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  /// One fixed step of `fixedDt` seconds with its calls (see the file comment).
  void SimulateStep(float fixedDt) override;

  /// Makes the bodies, colliders and joints components asked for since the last step (each step
  /// does it first; calls that need a body do it on demand).
  void Flush();

  // ---- Layers ----
  /// Replaces the layer names and the collision matrix (every pair not ignored collides).
  void ApplyLayers(const PhysicsLayers& layers);
  const PhysicsLayers& Layers() const { return layers_; }
  /// Layer by name (or number text); -1 when unknown.
  int LayerIndex(const std::string& name) const { return layers_.IndexOf(name); }

  // ---- Queries (against the state of the last step) ----
  /// First non-trigger collider on a layer in `layerMask` along the segment from `from` to `to`.
  std::optional<RaycastHit> LineCast(const Vec3& from, const Vec3& to, uint32_t layerMask = kAllLayers);
  /// Colliders on layers in `layerMask` touching or inside the sphere (triggers only when asked).
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                       bool includeTriggers = false);

  // ---- Debug drawing ----
  /// Colliders, the last step's contacts and joints, as plain world-space data.
  void CollectDebugData(PhysicsDebugData& out);

  /// The simulation itself (for tools and benchmarks; components keep it in step).
  PhysicsWorld& World() { return world_; }
  /// Number of steps simulated.
  uint64_t StepCount() const { return world_.StepCount(); }

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class Joint;

  // Registration by components (enable, disable, destroy).
  void Attach(Rigidbody& body);
  void Detach(Rigidbody& body, bool destroying);
  void Attach(Collider& collider);
  void Detach(Collider& collider, bool destroying);
  void Attach(Joint& joint);
  void Detach(Joint& joint);

  void BuildBody(Rigidbody& body);
  void BuildCollider(Collider& collider);
  void BuildJoint(Joint& joint);
  void RemoveColliderFromWorld(Collider& collider);
  void PushBody(Rigidbody& body);
  void PushCollider(Collider& collider);
  void PullBody(Rigidbody& body);
  void DeliverEvents();
  void DeliverContact(const ContactEvent& e);
  void DeliverTrigger(const TriggerEvent& e);
  void DeliverJointBreak(const JointBreakEvent& e);
  /// Sends the pairs of a collider about to vanish their end / left calls now.
  void EndPairsOf(Collider& going);
  void NotePair(ColliderId a, ColliderId b, bool trigger, bool touching);

  Engine* engine_;
  PhysicsWorld world_;
  PhysicsLayers layers_;
  std::vector<Rigidbody*> bodies_;    // enabled, sorted parents first when bodiesSorted_
  std::vector<Collider*> colliders_;  // enabled
  std::vector<Joint*> joints_;        // enabled
  bool needsBuild_ = false;
  bool bodiesSorted_ = true;
  bool rehome_ = false;
  /// Who touches whom (collider handle → partners), to end pairs when a collider is destroyed.
  struct Partner {
    ColliderId other;
    bool trigger = false;
  };
  std::unordered_map<ColliderId, std::vector<Partner>> touching_;
  /// The collision record handed to each contact call in turn.
  Collision delivering_;
};

/// Registers the physics component types with the component registry.
void RegisterPhysicsComponents();
/// Adds the physics service to the engine with the layers of `<assetsDir>/settings/physics.json`
/// (a malformed file is reported and every layer then collides).
PhysicsSystem& InstallPhysics(Engine& engine, const std::string& assetsDir);

}  // namespace rb
