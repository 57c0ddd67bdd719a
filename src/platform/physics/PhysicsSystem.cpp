/*
 * Mirrors the scene's rigidbody, collider and joint components into a PhysicsWorld and carries the
 * results back. Attach and Detach register components and raise flags; Flush then builds what is
 * missing in the order bodies, colliders, joints, since the later kinds need the ids of the
 * earlier ones. SimulateStep flushes, pushes what the game changed, steps the world, pulls the
 * body state and delivers events last. Bodies and colliders carry a shadow of the values last
 * exchanged with the world, so a field that differs from its shadow was changed by the game.
 * Queries flush first, so components registered since the last step are found.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ComponentUserData.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace rb {

namespace {

std::string Named(const Component& c) { return ObjectPathName(c.gameObject()) + ": " + c.TypeName() + ": "; }

void Report(const Component& c, const PhysicsStatus& s) {
  if (!s.IsOk()) LogError("physics", Named(c) + s.Message());
}

// Poses written back by the step come out of the parent chain with rounding; only a change beyond
// it counts as the game moving the object.
bool Moved(const Vec3& a, const Vec3& b) {
  const Vec3 d = glm::abs(a - b);
  // The tolerance grows with the largest coordinate of `a`, as float rounding does: 0.00001 at the
  // origin, 0.01 when a coordinate is 999. Each axis is then tested against it separately.
  const float tolerance = 1e-5f * (1.0f + std::max({std::abs(a.x), std::abs(a.y), std::abs(a.z)}));
  return d.x > tolerance || d.y > tolerance || d.z > tolerance;
}

// The absolute value is needed because q and -q are the same rotation. An unchanged rotation ends
// at the dot product, without the angle being computed.
bool Turned(const Quat& a, const Quat& b) { return 1.0f - std::abs(glm::dot(a, b)) > 1e-9f && AngleBetween(a, b) > 1e-4f; }

// 0 for a root object, 1 for its child. Flush sorts bodies by this number, which is taken when the
// body attaches.
int DepthOf(const GameObject& o) {
  int d = 0;
  for (const GameObject* p = o.Parent(); p; p = p->Parent()) ++d;
  return d;
}

// Compares only what describes the shape itself. Pose, scale, layer and material have their own
// checks in PushCollider, and meshes are compared by ShapeVersion instead.
bool SameShape(const ColliderDef& a, const ColliderDef& b) {
  return a.shape == b.shape && a.size == b.size && a.radius == b.radius && a.height == b.height && a.axis == b.axis;
}

PhysicsMaterial ToMaterial(const ColliderMaterial& m) {
  return PhysicsMaterial{m.staticFriction, m.dynamicFriction, m.bounciness};
}

// The collider's pose relative to its body's frame (or in the world for a static one), with the
// object's scale applied to the centre.
void ColliderPose(const Collider& c, const Rigidbody* body, Vec3& center, Quat& rotation, Vec3& scale) {
  const Transform& t = c.transform();
  scale = t.LossyScale();
  // On the body's own object the two frames coincide, so only the scale matters. Skipping the trip
  // through world space also keeps rounding out of the result.
  if (body && &body->gameObject() == &c.gameObject()) {
    center = c.center * scale;
    rotation = Quat(1, 0, 0, 0);
    return;
  }
  const Quat q = t.Rotation();
  // Scale first, then rotate, then move: centre (0.5, 0, 0) with scale (2, 1, 1) lies 1 m along
  // the object's own x axis.
  const Vec3 worldCenter = t.Position() + q * (c.center * scale);
  if (!body) {
    center = worldCenter;
    rotation = q;
    return;
  }
  const Transform& bt = body->transform();
  const Quat inv = glm::inverse(bt.Rotation());
  // Undoes the body's translation, then its rotation. With an unrotated body at x = 3 and a
  // collider centre at x = 5, the local centre is x = 2.
  center = inv * (worldCenter - bt.Position());
  rotation = glm::normalize(inv * q);
}

}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine, const WorldDef& def) : engine_(&engine), world_(def) {
  engine.SetService(this);
}

PhysicsSystem::~PhysicsSystem() {
  // Components outliving the service (a test's world destroyed after it) must not call back.
  for (Rigidbody* b : bodies_) b->system_ = nullptr;
  for (Collider* c : colliders_) c->system_ = nullptr;
  for (Joint* j : joints_) j->system_ = nullptr;
  // Withdraws the service only if it is still this one; another instance may have been registered
  // since.
  if (engine_->Service<PhysicsSystem>() == this) engine_->SetService<PhysicsSystem>(nullptr);
}

void PhysicsSystem::ApplyLayers(const PhysicsLayers& layers) {
  layers_ = layers;
  // Every pair is first set to collide, so pairs ignored by an earlier call do not linger.
  // Starting `b` at `a` visits each unordered pair once, including a layer with itself: 528 pairs
  // for 32 layers.
  for (uint32_t a = 0; a < 32; ++a)
    for (uint32_t b = a; b < 32; ++b) (void)world_.SetLayerCollision(a, b, true);
  for (const auto& [a, b] : layers_.ignore) {
    (void)world_.SetLayerCollision(static_cast<uint32_t>(a), static_cast<uint32_t>(b), false);
  }
}

// ---- Registration ----

void PhysicsSystem::Attach(Rigidbody& b) {
  // Attaching twice must leave a single entry, or the body would be pushed and pulled twice per
  // step.
  if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.push_back(&b);
  b.depth_ = DepthOf(b.gameObject());
  bodiesSorted_ = false;
  // A body that was only disabled kept its world id, so it is switched on again and receives the
  // edits made to its fields and transform meanwhile.
  if (world_.IsValid(b.id_)) {
    Report(b, world_.SetEnabled(b.id_, true));
    PushBody(b);
  } else {
    needsBuild_ = true;
  }
  // Colliders already here may have been static or on an ancestor's body until now.
  rehome_ = true;
  needsBuild_ = true;
}

// Disabling and destroying differ: a disabled body stays in the world under its id for a later
// Attach, a destroyed one is removed along with its colliders.
void PhysicsSystem::Detach(Rigidbody& b, bool destroying) {
  std::erase(bodies_, &b);
  if (!world_.IsValid(b.id_)) return;
  if (!destroying) {
    Report(b, world_.SetEnabled(b.id_, false));
    return;
  }
  // The world would leave the body's colliders behind as static ones: take them out and let the
  // next step put them on whatever body they now belong to.
  // By index: the end calls may add colliders.
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider* c = colliders_[i];
    if (c->shadow_.body.Get() != &b) continue;
    // The end calls go first, while the collider still exists in the world; after the removal its
    // id no longer names anything.
    EndPairsOf(*c);
    RemoveColliderFromWorld(*c);
  }
  Report(b, world_.RemoveBody(b.id_));
  b.id_ = {};
  rehome_ = true;
  needsBuild_ = true;
}

void PhysicsSystem::Attach(Collider& c) {
  if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
  // Gives a collider that was refused earlier another try; Flush skips it for as long as this flag
  // is set.
  c.reportedError_ = false;
  if (world_.IsValid(c.id_)) Report(c, world_.SetEnabled(c.id_, true));
  needsBuild_ = true;
  // The body this collider belongs to may have changed while it was off, so Flush has to compare
  // again even if the id is still valid.
  rehome_ = true;
}

void PhysicsSystem::Detach(Collider& c, bool destroying) {
  std::erase(colliders_, &c);
  if (!world_.IsValid(c.id_)) return;
  if (destroying) {
    EndPairsOf(c);
    RemoveColliderFromWorld(c);
  } else {
    Report(c, world_.SetEnabled(c.id_, false));
  }
}

void PhysicsSystem::Attach(Joint& j) {
  if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) joints_.push_back(&j);
  j.reportedError_ = false;
  needsBuild_ = true;
}

// Unlike bodies and colliders, a joint is removed from the world whenever it detaches, so enabling
// it again creates a new one.
void PhysicsSystem::Detach(Joint& j) {
  std::erase(joints_, &j);
  if (world_.IsValid(j.id_)) Report(j, world_.RemoveJoint(j.id_));
  j.id_ = {};
}

// ---- Building ----

void PhysicsSystem::Flush() {
  if (!needsBuild_) return;
  // Cleared before the work, so that a request raised while building is kept for the next Flush.
  needsBuild_ = false;
  if (!bodiesSorted_) {
    // Parents write their poses before their children, so a child's world pose stays its own.
    std::stable_sort(bodies_.begin(), bodies_.end(), [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
    bodiesSorted_ = true;
  }
  for (size_t i = 0; i < bodies_.size(); ++i) {
    if (!world_.IsValid(bodies_[i]->id_)) BuildBody(*bodies_[i]);
  }
  // Read only after the body loop, because BuildBody sets `rehome_`. Read earlier, colliders would
  // miss the bodies made just now.
  const bool rehome = rehome_;
  rehome_ = false;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider& c = *colliders_[i];
    if (c.reportedError_) continue;
    // Example: a static collider's parent gains a Rigidbody. The shadow still holds no body while
    // AttachedRigidbody returns the new one, so the collider is rebuilt on it.
    if (!world_.IsValid(c.id_) || (rehome && c.AttachedRigidbody() != c.shadow_.body.Get())) BuildCollider(c);
  }
  for (size_t i = 0; i < joints_.size(); ++i) {
    if (!world_.IsValid(joints_[i]->id_) && !joints_[i]->reportedError_) BuildJoint(*joints_[i]);
  }
}

void PhysicsSystem::BuildBody(Rigidbody& b) {
  // The finiteness test comes on top of the sign test because NaN <= 0 is false and would slip
  // through. The component's own field is corrected too, so it agrees with the world.
  if (!std::isfinite(b.mass) || b.mass <= 0) {
    LogError("physics", Named(b) + "mass " + std::to_string(b.mass) + " is not a positive number; using 1 kg");
    b.mass = 1.0f;
  }
  BodyDef def;
  def.position = b.transform().Position();
  def.rotation = b.transform().Rotation();
  def.velocity = b.velocity;
  def.angularVelocity = b.angularVelocity;
  def.mass = b.mass;
  def.drag = b.drag;
  def.angularDrag = b.angularDrag;
  def.isKinematic = b.isKinematic;
  def.useGravity = b.useGravity;
  def.lockRotation = glm::bvec3(b.freezeRotationX, b.freezeRotationY, b.freezeRotationZ);
  def.canSleep = b.canSleep;
  // The centre is passed on only when set by hand; otherwise the definition keeps its default.
  if (!b.automaticCenterOfMass) def.centerOfMass = b.centerOfMass;
  def.userData = PackUserData(b);
  PhysicsResult<BodyId> made = world_.CreateBody(def);
  if (!made.IsOk()) {
    // Fall back to a plain body so the object still simulates; the message names what was wrong.
    LogError("physics", Named(b) + made.Status().Message() + "; using the defaults");
    BodyDef plain;
    plain.position = def.position;
    plain.rotation = def.rotation;
    plain.userData = def.userData;
    made = world_.CreateBody(plain);
    // With no id assigned the body counts as not built, and a later Flush that has work to do
    // tries again.
    if (!made.IsOk()) return;
    b.drag = 0;
    b.angularDrag = 0.05f;
    b.velocity = b.angularVelocity = Vec3(0.0f);
    b.automaticCenterOfMass = true;
  }
  b.id_ = made.Value();
  Rigidbody::Shadow& s = b.shadow_;
  s.mass = b.mass;
  s.drag = b.drag;
  s.angularDrag = b.angularDrag;
  s.isKinematic = b.isKinematic;
  s.useGravity = b.useGravity;
  s.locks = def.lockRotation;
  s.canSleep = b.canSleep;
  s.automaticCenterOfMass = b.automaticCenterOfMass;
  s.centerOfMass = b.centerOfMass;
  s.velocity = b.velocity;
  s.angularVelocity = b.angularVelocity;
  // The pose is read back from the world rather than copied from `def`, so PushBody compares with
  // what the world really holds.
  s.position = world_.Position(b.id_);
  s.rotation = world_.Rotation(b.id_);
  rehome_ = true;
}

void PhysicsSystem::RemoveColliderFromWorld(Collider& c) {
  if (world_.IsValid(c.id_)) Report(c, world_.RemoveCollider(c.id_));
  c.id_ = {};
  c.shadow_.body.Reset();
}

// Replaces whatever the collider had in the world, so its id changes. After a failure it is left
// out of the world, and `reportedError_` keeps the message from repeating until it attaches again.
void PhysicsSystem::BuildCollider(Collider& c) {
  RemoveColliderFromWorld(c);
  ColliderDef def;
  std::string error;
  if (!c.FillShape(def, error)) {
    LogError("physics", Named(c) + error);
    c.reportedError_ = true;
    return;
  }
  Rigidbody* body = c.AttachedRigidbody();
  // A body that is not in the world cannot carry the collider, which becomes static for now. The
  // shadow then records no body, so the next rehoming pass notices the difference and rebuilds it.
  if (body && !world_.IsValid(body->id_)) body = nullptr;
  ColliderPose(c, body, def.center, def.rotation, def.scale);
  def.body = body ? body->id_ : BodyId{};
  def.isTrigger = c.isTrigger;
  def.layer = static_cast<uint32_t>(c.gameObject().Layer());
  def.material = ToMaterial(c.material);
  def.userData = PackUserData(c);
  const PhysicsResult<ColliderId> made = world_.CreateCollider(def);
  if (!made.IsOk()) {
    LogError("physics", Named(c) + made.Status().Message());
    c.reportedError_ = true;
    return;
  }
  c.id_ = made.Value();
  Collider::Shadow& s = c.shadow_;
  s.body.Reset(body);
  s.isTrigger = def.isTrigger;
  s.layer = def.layer;
  s.material = c.material;
  // Keeps only the fields SameShape looks at; pose, scale and material are tracked separately.
  s.shape = ColliderDef{};
  s.shape.shape = def.shape;
  s.shape.size = def.size;
  s.shape.radius = def.radius;
  s.shape.height = def.height;
  s.shape.axis = def.axis;
  s.shapeVersion = c.ShapeVersion();
  s.poseCenter = def.center;
  s.poseRotation = def.rotation;
  s.scale = def.scale;
}

// Refusals come in two kinds. `fail` logs and sets `reportedError_`, which stops further tries
// until the joint attaches again; a plain return stays silent and leaves the joint for a later
// Flush.
void PhysicsSystem::BuildJoint(Joint& j) {
  const auto fail = [&](const std::string& message) {
    LogError("physics", Named(j) + message);
    j.reportedError_ = true;
  };
  Rigidbody* own = j.gameObject().GetComponent<Rigidbody>();
  if (!own) return fail("a joint needs a Rigidbody on its own object");
  if (!world_.IsValid(own->id_)) return;  // its body is not simulated (yet)
  Rigidbody* other = j.connectedBody.Get();
  // A reference never set means the joint has no connected body, which is allowed. One that was
  // set but now yields null pointed at something that is gone.
  if (!j.connectedBody.IsUnset() && !other) return;  // the connected body is gone: so is the joint
  if (other == own) return fail("the connected body is the joint's own body");
  if (other && !world_.IsValid(other->id_)) return;  // wait until it takes part
  const PhysicsResult<JointId> made = j.Create(world_, own->id_, other ? other->id_ : BodyId{});
  if (!made.IsOk()) return fail(made.Status().Message());
  j.id_ = made.Value();
  // SimulateStep compares this with `connectedBody` to notice a new partner.
  j.createdConnected_.Reset(other);
  j.shadowBreakForce_ = j.breakForce;
  j.shadowBreakTorque_ = j.breakTorque;
}

// ---- The step ----

void PhysicsSystem::PushBody(Rigidbody& b) {
  // For drag, angular drag, centre of mass and velocities, a refused value is replaced by the
  // shadow's. The field then matches again, so the same error is not logged every step.
  Rigidbody::Shadow& s = b.shadow_;
  const BodyId id = b.id_;
  const auto apply = [&](const PhysicsStatus& status) {
    Report(b, status);
    return status.IsOk();
  };
  if (b.mass != s.mass) {
    const float wanted = b.mass;
    // The old value is put back first so that SetMass sees a change from the old mass to the
    // wanted one, as if the game had called it directly.
    b.mass = s.mass;
    (void)b.SetMass(wanted);
  }
  if (b.drag != s.drag) {
    if (!apply(world_.SetDrag(id, b.drag))) b.drag = s.drag;
    s.drag = b.drag;
  }
  if (b.angularDrag != s.angularDrag) {
    if (!apply(world_.SetAngularDrag(id, b.angularDrag))) b.angularDrag = s.angularDrag;
    s.angularDrag = b.angularDrag;
  }
  if (b.isKinematic != s.isKinematic) {
    (void)apply(world_.SetKinematic(id, b.isKinematic));
    s.isKinematic = b.isKinematic;
  }
  if (b.useGravity != s.useGravity) {
    (void)apply(world_.SetUseGravity(id, b.useGravity));
    s.useGravity = b.useGravity;
  }
  const glm::bvec3 locks(b.freezeRotationX, b.freezeRotationY, b.freezeRotationZ);
  if (locks != s.locks) {
    (void)apply(world_.SetRotationLocks(id, locks));
    s.locks = locks;
  }
  if (b.canSleep != s.canSleep) {
    (void)apply(world_.SetCanSleep(id, b.canSleep));
    s.canSleep = b.canSleep;
  }
  // A hand-set centre counts only while the automatic one is off; editing it in automatic mode
  // sends nothing to the world.
  if (b.automaticCenterOfMass != s.automaticCenterOfMass || (!b.automaticCenterOfMass && b.centerOfMass != s.centerOfMass)) {
    if (b.automaticCenterOfMass) (void)apply(world_.ResetCenterOfMass(id));
    else if (!apply(world_.SetCenterOfMass(id, b.centerOfMass))) b.centerOfMass = s.centerOfMass;
    s.automaticCenterOfMass = b.automaticCenterOfMass;
    s.centerOfMass = b.centerOfMass;
  }
  const Transform& t = b.transform();
  const Vec3 p = t.Position();
  const Quat q = t.Rotation();
  if (Moved(p, s.position)) {
    (void)apply(world_.SetPosition(id, p));
    s.position = p;
  }
  if (Turned(q, s.rotation)) {
    (void)apply(world_.SetRotation(id, q));
    s.rotation = q;
  }
  // Exact comparison is enough here: PullBody writes the same numbers to field and shadow, so any
  // difference comes from outside the step.
  if (b.velocity != s.velocity) {
    if (!apply(world_.SetVelocity(id, b.velocity))) b.velocity = s.velocity;
    s.velocity = b.velocity;
  }
  if (b.angularVelocity != s.angularVelocity) {
    if (!apply(world_.SetAngularVelocity(id, b.angularVelocity))) b.angularVelocity = s.angularVelocity;
    s.angularVelocity = b.angularVelocity;
  }
}

void PhysicsSystem::PullBody(Rigidbody& b) {
  Rigidbody::Shadow& s = b.shadow_;
  const BodyState state = world_.State(b.id_);
  // A body whose pose did not change, such as a resting one, leaves its transform untouched.
  if (state.position != s.position || state.rotation != s.rotation) {
    b.transform().SetPositionAndRotation(state.position, state.rotation);
    s.position = state.position;
    s.rotation = state.rotation;
  }
  b.velocity = s.velocity = state.velocity;
  b.angularVelocity = s.angularVelocity = state.angularVelocity;
}

void PhysicsSystem::PushCollider(Collider& c) {
  Collider::Shadow& s = c.shadow_;
  const ColliderId id = c.id_;
  Rigidbody* body = s.body.Get();
  Vec3 center(0.0f), scale(1.0f);
  Quat rotation(1, 0, 0, 0);
  // The pose is relative to the body, so a child collider carried along by its body gives the same
  // result up to rounding, and nothing is sent.
  ColliderPose(c, body, center, rotation, scale);
  if (Moved(center, s.poseCenter) || Turned(rotation, s.poseRotation)) {
    Report(c, world_.SetLocalPose(id, center, rotation));
    s.poseCenter = center;
    s.poseRotation = rotation;
  }
  if (scale != s.scale) {
    Report(c, world_.SetScale(id, scale));
    s.scale = scale;
  }
  if (c.isTrigger != s.isTrigger) {
    Report(c, world_.SetTrigger(id, c.isTrigger));
    s.isTrigger = c.isTrigger;
  }
  const uint32_t layer = static_cast<uint32_t>(c.gameObject().Layer());
  if (layer != s.layer) {
    Report(c, world_.SetLayer(id, layer));
    s.layer = layer;
  }
  if (!(c.material == s.material)) {
    Report(c, world_.SetMaterial(id, ToMaterial(c.material)));
    s.material = c.material;
  }
  if (s.shape.shape == ColliderShape::Mesh) {
    // Mesh data is not compared; a changed version number triggers a full rebuild.
    if (c.ShapeVersion() != s.shapeVersion) BuildCollider(c);
    return;
  }
  ColliderDef def;
  std::string error;
  if (c.FillShape(def, error) && !SameShape(def, s.shape)) {
    // Another kind of shape needs a new collider and id. The same kind is resized in place: a
    // sphere going from radius 0.5 to 0.7 keeps its id.
    if (def.shape != s.shape.shape) {
      BuildCollider(c);
      return;
    }
    Report(c, world_.SetDimensions(id, def));
    s.shape.size = def.size;
    s.shape.radius = def.radius;
    s.shape.height = def.height;
    s.shape.axis = def.axis;
  }
}

// The order matters: bodies are pushed before colliders, whose local poses are measured against
// the body's transform, and events go out after the pull, so calls see the new poses.
void PhysicsSystem::SimulateStep(float fixedDt) {
  Flush();
  for (Rigidbody* b : bodies_) {
    if (world_.IsValid(b->id_)) PushBody(*b);
  }
  for (size_t i = 0; i < colliders_.size(); ++i) {
    if (world_.IsValid(colliders_[i]->id_)) PushCollider(*colliders_[i]);
  }
  for (size_t i = 0; i < joints_.size(); ++i) {
    Joint& j = *joints_[i];
    if (!world_.IsValid(j.id_)) continue;
    if (j.connectedBody.Get() != j.createdConnected_.Get()) {
      // A new partner makes a new joint, from the pose at this moment.
      Report(j, world_.RemoveJoint(j.id_));
      j.id_ = {};
      BuildJoint(j);
      continue;
    }
    j.Push(world_);
  }
  const PhysicsStatus stepped = world_.Step(fixedDt);
  if (!stepped.IsOk()) {
    LogError("physics", stepped.Message());
    // After a refused step there is nothing new to pull, and no events are delivered.
    return;
  }
  // Flush left the bodies sorted parents first, so a child's world pose is written after its
  // parent has moved.
  for (Rigidbody* b : bodies_) {
    if (world_.IsValid(b->id_)) PullBody(*b);
  }
  DeliverEvents();
}

// ---- Queries ----

std::optional<RaycastHit> PhysicsSystem::LineCast(const Vec3& from, const Vec3& to, uint32_t layerMask) {
  // Builds pending components only. A transform moved since the last step is not pushed here, so
  // existing colliders are tested where that step left them.
  Flush();
  const std::optional<LineHit> hit = world_.LineCast(from, to, layerMask);
  if (!hit) return std::nullopt;
  RaycastHit out;
  out.point = hit->point;
  out.normal = hit->normal;
  out.distance = hit->distance;
  Collider* c = UnpackUserData<Collider>(hit->colliderUserData);
  out.collider.Reset(c);
  out.rigidbody.Reset(UnpackUserData<Rigidbody>(hit->bodyUserData));
  // If the user data yields no collider, the hit is still returned with its point, normal and
  // distance, and this reference stays empty.
  out.gameObject.Reset(c ? &c->gameObject() : nullptr);
  return out;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                    bool includeTriggers) {
  Flush();
  std::vector<Collider*> out;
  for (const ColliderId id : world_.OverlapSphere(center, radius, layerMask, includeTriggers)) {
    // Ids that lead to no component are dropped, so the result never holds a null pointer.
    if (Collider* c = UnpackUserData<Collider>(world_.UserData(id))) out.push_back(c);
  }
  return out;
}

void PhysicsSystem::CollectDebugData(PhysicsDebugData& out) {
  Flush();
  world_.CollectDebugData(out);
}

}  // namespace rb
