// Colliders: shapes, their place in the simulation (in a body's shape, or an object of their
// own for static and trigger colliders), flags and bounds.
#include <algorithm>

#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/PhysicsValidation.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace rb {

using namespace physics_detail;

namespace {

// Bullet keeps a shell of this thickness inside boxes for its contact search; small boxes get
// a thinner one so that thin plates still collide.
constexpr float kBoxMargin = 0.04f;

// Decides where a collider lives. A solid collider on a body is part of that body's shape, so
// changing it means RebuildBody; all others have their own Bullet object, handled by
// AttachCollider and DetachCollider.
bool NeedsOwnObject(const ColliderRecord& c) { return c.isTrigger || c.body == kNoSlot; }

// Friction has no upper limit here, while bounciness must not exceed 1.
PhysicsStatus CheckMaterial(const char* call, const PhysicsMaterial& m) {
  for (const PhysicsStatus& s : {CheckNonNegative(call, "static friction", m.staticFriction),
                                 CheckNonNegative(call, "dynamic friction", m.dynamicFriction),
                                 CheckNonNegative(call, "bounciness", m.bounciness)}) {
    if (!s.IsOk()) return s;
  }
  if (m.bounciness > 1) {
    return Refuse(PhysicsError::InvalidValue, call,
                  "bounciness runs from 0 to 1 (got " + Describe(m.bounciness) + ")");
  }
  return PhysicsStatus::Ok();
}

// Checks only the fields the given shape uses, so a bad radius on a box passes unnoticed. Mesh
// data is checked by CleanMesh instead.
PhysicsStatus CheckDimensions(const char* call, const ColliderDef& def) {
  switch (def.shape) {
    case ColliderShape::Box:
      return CheckFinite(call, "size", def.size);
    case ColliderShape::Sphere:
      return CheckNonNegative(call, "radius", def.radius);
    case ColliderShape::Capsule:
      if (auto s = CheckNonNegative(call, "radius", def.radius); !s.IsOk()) return s;
      return CheckNonNegative(call, "height", def.height);
    case ColliderShape::Mesh:
      return PhysicsStatus::Ok();
  }
  return PhysicsStatus::Ok();
}

// Keeps the triangles with a real area; refuses meshes with bad numbers or indices.
PhysicsStatus CleanMesh(const char* call, const ColliderDef& def, std::vector<uint32_t>& out) {
  for (const glm::vec3& v : def.vertices) {
    if (auto s = CheckFinite(call, "mesh vertex", v); !s.IsOk()) return s;
  }
  if (def.indices.size() % 3 != 0) {
    return Refuse(PhysicsError::DegenerateMesh, call,
                  "mesh index count " + std::to_string(def.indices.size()) +
                      " is not a multiple of 3");
  }
  out.clear();
  for (size_t i = 0; i < def.indices.size(); i += 3) {
    const uint32_t a = def.indices[i], b = def.indices[i + 1], c = def.indices[i + 2];
    // Must come before the cross product, which uses these indices to read the vertices.
    if (std::max({a, b, c}) >= def.vertices.size()) {
      return Refuse(PhysicsError::DegenerateMesh, call,
                    "mesh triangle " + std::to_string(i / 3) + " names vertex " +
                        std::to_string(std::max({a, b, c})) + " of " +
                        std::to_string(def.vertices.size()));
    }
    const glm::vec3 n =
        glm::cross(def.vertices[b] - def.vertices[a], def.vertices[c] - def.vertices[a]);
    // The cross product is twice the triangle's area, so the limit of 1e-18 on its square drops
    // areas up to about 5e-10. A triangle that repeats an index, such as (5, 5, 7), gives zero and
    // goes too. Areas are measured before the collider's scale is applied.
    if (glm::dot(n, n) > 1e-18f) out.insert(out.end(), {a, b, c});
  }
  // Success therefore means at least one triangle and at least one vertex. BuildShape depends on
  // that when it takes the address of the first vertex.
  if (out.empty()) {
    return Refuse(PhysicsError::DegenerateMesh, call,
                  "the mesh has no triangle with an area (" +
                      std::to_string(def.indices.size() / 3) + " given)");
  }
  return PhysicsStatus::Ok();
}

}  // namespace

// --- Internals -------------------------------------------------------------------------------

void PhysicsWorld::Impl::BuildShape(ColliderRecord& c) {
  // Builds the Bullet shape from the record alone, so it can be run again after any field changes.
  // It frees the previous shape, so nothing in the world may still be using that one. The new
  // shape carries no tag until TagShape is called.
  const ScaledDimensions d =
      ScaledDimensionsOf(c.shape, c.size, c.radius, c.height, c.axis, c.scale);
  switch (c.shape) {
    case ColliderShape::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(d.halfExtents));
      const float smallest = std::min({d.halfExtents.x, d.halfExtents.y, d.halfExtents.z});
      // A plate 0.1 thick has a smallest half extent of 0.05 and gets a margin of 0.01. From a
      // half extent of 0.2 upwards, the full 0.04 applies.
      box->setMargin(std::min(kBoxMargin, 0.2f * smallest));
      c.btShape = std::move(box);
      break;
    }
    case ColliderShape::Sphere:
      c.btShape = std::make_unique<btSphereShape>(d.radius);
      break;
    case ColliderShape::Capsule: {
      // Bullet measures a capsule between the centres of its two end spheres, while height here
      // includes the caps. Height 2 with radius 0.5 leaves 1.
      const float cylinder = d.height - 2.0f * d.radius;
      if (d.axis == 0) {
        c.btShape = std::make_unique<btCapsuleShapeX>(d.radius, cylinder);
      } else if (d.axis == 2) {
        c.btShape = std::make_unique<btCapsuleShapeZ>(d.radius, cylinder);
      } else {
        c.btShape = std::make_unique<btCapsuleShape>(d.radius, cylinder);
      }
      break;
    }
    case ColliderShape::Mesh: {
      // The old mesh shape points into the old meshArray, so it has to go before the array is
      // replaced.
      c.btShape.reset();
      // Bullet keeps pointers into meshIndices and meshVertices instead of copying them. Both
      // vectors must live as long as the shape and must not be resized. Moving the record is fine,
      // because a moved vector keeps its buffer.
      c.meshArray = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(c.meshIndices.size() / 3),
          reinterpret_cast<int*>(c.meshIndices.data()), static_cast<int>(3 * sizeof(uint32_t)),
          static_cast<int>(c.meshVertices.size()), &c.meshVertices[0].x,
          static_cast<int>(sizeof(glm::vec3)));
      auto mesh = std::make_unique<btBvhTriangleMeshShape>(c.meshArray.get(), true);
      // Scaling is applied by Bullet and the stored vertices stay unscaled, so repeated SetScale
      // calls do not multiply up. scaledVertices holds a separate scaled copy.
      mesh->setLocalScaling(ToBt(c.scale));
      c.btShape = std::move(mesh);
      c.scaledVertices.resize(c.meshVertices.size());
      std::transform(c.meshVertices.begin(), c.meshVertices.end(), c.scaledVertices.begin(),
                     [&](const glm::vec3& v) { return v * c.scale; });
      break;
    }
  }
}

void PhysicsWorld::Impl::TagShape(uint32_t slot) {
  ColliderRecord& c = colliders.At(slot);
  // The namespace is spelled out because the member function of the same name hides the free one.
  // The tag holds the slot and layer, so it must be renewed after BuildShape and after a layer
  // change.
  physics_detail::TagShape(*c.btShape, this, slot, c.layer);
}

bool PhysicsWorld::Impl::ColliderShouldSimulate(const ColliderRecord& c) const {
  // A collider on a body is simulated only while that body is in the world; a free one depends on
  // its own flag alone.
  return c.enabled && (c.body == kNoSlot || bodies.At(c.body).inWorld);
}

// Can be called repeatedly: the object is created once and added to the world once, while flags
// and pose are refreshed each time. A disabled collider still gets its object, but it stays out of
// the world.
void PhysicsWorld::Impl::AttachCollider(uint32_t slot) {
  ColliderRecord& c = colliders.At(slot);
  if (!NeedsOwnObject(c)) return;  // it lives in its body's shape
  if (!c.object) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.btShape.get());
    c.object->setUserIndex(static_cast<int>(slot));
    c.object->setUserIndex2(static_cast<int>(ObjectKind::Collider));
  }
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  // A trigger takes part in overlap detection but does not push anything.
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // A trigger riding on a body moves every step, so Bullet must treat it as moving.
  flags |= c.body == kNoSlot ? btCollisionObject::CF_STATIC_OBJECT
                             : btCollisionObject::CF_KINEMATIC_OBJECT;
  c.object->setCollisionFlags(flags);
  StoreInfo(*c.object);
  // Keeps a riding trigger from falling asleep, as it gets its motion from the body and not from
  // the solver.
  if (c.body != kNoSlot) c.object->forceActivationState(DISABLE_DEACTIVATION);
  // The pose is set before the object is added, because Bullet computes its broadphase box from
  // the transform at that moment.
  c.object->setWorldTransform(ColliderWorld(c));
  if (!c.inWorld && ColliderShouldSimulate(c)) {
    world->addCollisionObject(c.object.get());
    c.inWorld = true;
    RefreshObjectFilter(c.object.get(), /*newProxy=*/true);
  }
}

void PhysicsWorld::Impl::DetachCollider(uint32_t slot) {
  ColliderRecord& c = colliders.At(slot);
  // Covers colliders that have no object as well, since only those with their own object get
  // inWorld set. The object is kept so that AttachCollider can use it again.
  if (!c.inWorld) return;
  world->removeCollisionObject(c.object.get());
  c.inWorld = false;
}

// Finds the collider behind a Bullet contact or query result. Yields kNoSlot for objects of
// neither kind, for slots no longer alive and for bodies without solid colliders.
uint32_t PhysicsWorld::Impl::ColliderOf(const btCollisionObject* object, int childIndex) const {
  const uint32_t slot = static_cast<uint32_t>(object->getUserIndex());
  if (object->getUserIndex2() == static_cast<int>(ObjectKind::Collider)) {
    return colliders.IsAlive(slot) ? slot : kNoSlot;
  }
  if (object->getUserIndex2() != static_cast<int>(ObjectKind::Body) || !bodies.IsAlive(slot)) {
    return kNoSlot;
  }
  const BodyRecord& b = bodies.At(slot);
  if (b.shapeColliders.empty()) return kNoSlot;
  const bool compound = object->getCollisionShape() == b.compound.get();
  // With shapeColliders {4, 9}, child index 1 means collider 9. When a single collider is used
  // without the compound, the index says nothing about which collider was hit, so it is ignored
  // and the first entry is returned.
  if (compound && childIndex >= 0 && static_cast<size_t>(childIndex) < b.shapeColliders.size()) {
    return b.shapeColliders[static_cast<size_t>(childIndex)];
  }
  return b.shapeColliders[0];
}

// Moves the triggers riding on bodies to where their bodies are now. Bullet does not link the two,
// so this has to follow any direct change of a body's pose.
void PhysicsWorld::Impl::SyncTriggers() {
  bodies.ForEach([&](uint32_t, BodyRecord& b) {
    if (!b.inWorld) return;
    for (uint32_t slot : b.colliders) {
      ColliderRecord& c = colliders.At(slot);
      if (!c.isTrigger || !c.inWorld) continue;
      c.object->setWorldTransform(BodyTransform(b) * ColliderLocal(c));
      // Overlaps are searched by box, so a stale box would miss what the trigger has moved onto.
      world->updateSingleAabb(c.object.get());
    }
  });
}

// --- Creation and removal ----------------------------------------------------------------------

PhysicsResult<ColliderId> PhysicsWorld::CreateCollider(const ColliderDef& def) {
  constexpr const char* call = "CreateCollider";
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  // As in CreateBody, all checks run first and the first failure in list order is reported.
  // Nothing has been stored by then, so a refused call leaves the world unchanged.
  for (const PhysicsStatus& s :
       {CheckFinite(call, "centre", def.center),
        CheckRotation(call, "rotation", def.rotation, rotation),
        CheckFinite(call, "scale", def.scale), CheckMaterial(call, def.material),
        CheckDimensions(call, def)}) {
    if (!s.IsOk()) return s;
  }
  if (def.layer > 31) {
    return Refuse(PhysicsError::InvalidValue, call,
                  "layer " + std::to_string(def.layer) + " is not in 0..31");
  }
  if (auto s = impl_->CheckRoom(call); !s.IsOk()) return s;
  const BodyRecord* body = nullptr;
  if (def.body.IsSet()) {
    body = impl_->Find(def.body);
    if (!body) return Refuse(PhysicsError::InvalidHandle, call, "the body was removed");
  }
  ColliderRecord rec;
  if (def.shape == ColliderShape::Mesh) {
    // A mesh can stand alone as a static collider or ride on a kinematic body; a dynamic body
    // refuses it, even as a trigger.
    if (body && !body->kinematic) {
      return Refuse(PhysicsError::Unsupported, call,
                    "a triangle mesh cannot be part of a dynamic body (use primitives)");
    }
    // Has to succeed before BuildShape, which takes the indices and vertices as valid.
    if (auto s = CleanMesh(call, def, rec.meshIndices); !s.IsOk()) return s;
    rec.meshVertices = def.vertices;
  }
  rec.shape = def.shape;
  rec.size = def.size;
  rec.radius = def.radius;
  rec.height = def.height;
  rec.axis = def.axis;
  rec.center = def.center;
  rec.rotation = rotation;
  rec.scale = def.scale;
  rec.body = body ? def.body.index : kNoSlot;
  rec.enabled = def.enabled;
  rec.isTrigger = def.isTrigger;
  rec.layer = def.layer;
  rec.material = def.material;
  rec.userData = def.userData;
  impl_->BuildShape(rec);

  const auto [index, generation] = impl_->colliders.Insert(std::move(rec));
  // The slot is only known after the insertion, so tagging cannot be part of BuildShape.
  impl_->TagShape(index);
  if (body) {
    impl_->bodies.At(def.body.index).colliders.push_back(index);
    // A trigger does not change the body's shape or mass, so no rebuild is needed.
    if (!def.isTrigger) impl_->RebuildBody(def.body.index);
  }
  // Does nothing for a solid collider on a body, which RebuildBody has already put in place.
  impl_->AttachCollider(index);
  return ColliderId{index, generation};
}

PhysicsStatus PhysicsWorld::RemoveCollider(ColliderId id) {
  ColliderRecord* c = impl_->Find(id);
  if (!c) return InvalidHandle("RemoveCollider");
  impl_->DetachCollider(id.index);
  if (c->body != kNoSlot) {
    std::vector<uint32_t>& list = impl_->bodies.At(c->body).colliders;
    list.erase(std::remove(list.begin(), list.end(), id.index), list.end());
    // The rebuild makes the body drop its pointer to this collider's shape, so it must come before
    // the record, which owns the shape, is removed. The index is taken off the list first so that
    // the rebuild leaves it out.
    if (!c->isTrigger) impl_->RebuildBody(c->body);
  }
  impl_->colliders.Remove(id.index);
  return PhysicsStatus::Ok();
}

bool PhysicsWorld::IsValid(ColliderId id) const { return impl_->Find(id) != nullptr; }

// --- Properties ----------------------------------------------------------------------------------

BodyId PhysicsWorld::ColliderBody(ColliderId id) const {
  const ColliderRecord* c = impl_->Find(id);
  return c ? impl_->BodyHandle(c->body) : BodyId{};
}

ColliderShape PhysicsWorld::Shape(ColliderId id) const {
  const ColliderRecord* c = impl_->Find(id);
  return c ? c->shape : ColliderShape::Box;
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
  const ColliderRecord* c = impl_->Find(id);
  return c && c->enabled;
}

PhysicsStatus PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
  ColliderRecord* c = impl_->Find(id);
  if (!c) return InvalidHandle("SetEnabled");
  if (c->enabled == enabled) return PhysicsStatus::Ok();
  c->enabled = enabled;
  if (NeedsOwnObject(*c)) {
    if (enabled) {
      impl_->AttachCollider(id.index);
    } else {
      impl_->DetachCollider(id.index);
    }
  } else {
    // Enabling or disabling a solid collider on a body therefore also shifts the body's centre of
    // mass and inertia, unless the centre was set explicitly.
    impl_->RebuildBody(c->body);
  }
  return PhysicsStatus::Ok();
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
  const ColliderRecord* c = impl_->Find(id);
  return c && c->isTrigger;
}

PhysicsStatus PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
  ColliderRecord* c = impl_->Find(id);
  if (!c) return InvalidHandle("SetTrigger");
  if (c->isTrigger == isTrigger) return PhysicsStatus::Ok();
  // The collider may change homes between its own object and the body's shape. The old object is
  // dropped, the body is rebuilt to gain or lose the part, and AttachCollider makes a new object
  // if one is needed.
  impl_->DetachCollider(id.index);
  c->object.reset();
  c->isTrigger = isTrigger;
  if (c->body != kNoSlot) impl_->RebuildBody(c->body);
  impl_->AttachCollider(id.index);
  return PhysicsStatus::Ok();
}

uint32_t PhysicsWorld::Layer(ColliderId id) const {
  const ColliderRecord* c = impl_->Find(id);
  return c ? c->layer : 0;
}

PhysicsStatus PhysicsWorld::SetLayer(ColliderId id, uint32_t layer) {
  ColliderRecord* c = impl_->Find(id);
  if (!c) return InvalidHandle("SetLayer");
  if (layer > 31) {
    return Refuse(PhysicsError::InvalidValue, "SetLayer",
                  "layer " + std::to_string(layer) + " is not in 0..31");
  }
  c->layer = layer;
  impl_->TagShape(id.index);
  // The filter belongs to the Bullet object, so for a solid collider on a body the whole body is
  // refreshed.
  btCollisionObject* object =
      NeedsOwnObject(*c) ? c->object.get() : impl_->bodies.At(c->body).rigid.get();
  impl_->RefreshObjectFilter(object);
  // Pairs already cached were accepted or rejected under the old layer and have to be judged
  // again.
  impl_->ForgetPairs(object);
  return PhysicsStatus::Ok();
}

PhysicsMaterial PhysicsWorld::Material(ColliderId id) const {
  const ColliderRecord* c = impl_->Find(id);
  return c ? c->material : PhysicsMaterial{};
}

PhysicsStatus PhysicsWorld::SetMaterial(ColliderId id, const PhysicsMaterial& material) {
  ColliderRecord* c = impl_->Find(id);
  if (!c) return InvalidHandle("SetMaterial");
  if (auto s = CheckMaterial("SetMaterial", material); !s.IsOk()) return s;
  c->material = material;
  return PhysicsStatus::Ok();
}

PhysicsStatus PhysicsWorld::SetLocalPose(ColliderId id, glm::vec3 center, glm::quat rotation) {
  constexpr const char* call = "SetLocalPose";
  ColliderRecord* c = impl_->Find(id);
  if (!c) return InvalidHandle(call);
  glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
  // Both values are checked before either is written, so a refusal leaves the old pose whole.
  if (auto s = CheckFinite(call, "centre", center); !s.IsOk()) return s;
  if (auto s = CheckRotation(call, "rotation", rotation, q); !s.IsOk()) return s;
  c->center = center;
  c->rotation = q;
  if (!NeedsOwnObject(*c)) {
    impl_->RebuildBody(c->body);
  } else if (c->object) {
    // Only the transform changes, so neither the shape nor the object has to be rebuilt. The box
    // is updated only if the object has a broadphase proxy.
    c->object->setWorldTransform(impl_->ColliderWorld(*c));
    if (c->inWorld) impl_->world->updateSingleAabb(c->object.get());
  }
  return PhysicsStatus::Ok();
}

namespace {

// Swaps a collider's Bullet shape for one rebuilt from its (changed) record.
template <class Change>
void ReplaceShape(PhysicsWorld::Impl& impl, uint32_t slot, Change&& change) {
  ColliderRecord& c = impl.colliders.At(slot);
  const bool inBodyShape = !NeedsOwnObject(c);
  bool bodyWasInWorld = false;
  // Takes a collider with its own object out of the world before its shape is freed; for a
  // collider inside a body's shape it does nothing.
  impl.DetachCollider(slot);
  if (inBodyShape) {
    // The body must let go of the old shape before it is freed.
    BodyRecord& b = impl.bodies.At(c.body);
    bodyWasInWorld = b.inWorld;
    if (bodyWasInWorld) impl.world->removeRigidBody(b.rigid.get());
    // With the flag cleared, RebuildBody neither removes nor adds the body, so this function puts
    // it back itself afterwards.
    b.inWorld = false;
    // An empty compound replaces the old one, which may hold the shape as a child. It also covers
    // a body that uses the collider's shape directly.
    b.compound = std::make_unique<btCompoundShape>();
    b.rigid->setCollisionShape(b.compound.get());
  }
  change(c);
  impl.BuildShape(c);
  impl.TagShape(slot);
  // BuildShape freed the shape this object pointed to, so the new one must be set before
  // AttachCollider puts the object back into the world.
  if (c.object) c.object->setCollisionShape(c.btShape.get());
  if (inBodyShape) {
    impl.RebuildBody(c.body);
    BodyRecord& b = impl.bodies.At(c.body);
    if (bodyWasInWorld) {
      impl.world->addRigidBody(b.rigid.get());
      b.inWorld = true;
      impl.RefreshObjectFilter(b.rigid.get(), /*newProxy=*/true);
    }
  }
  impl.AttachCollider(slot);
}

}  // namespace

PhysicsStatus PhysicsWorld::SetScale(ColliderId id, glm::vec3 scale) {
  ColliderRecord* c = impl_->Find(id);
  if (!c) return InvalidHandle("SetScale");
  if (auto s = CheckFinite("SetScale", "scale", scale); !s.IsOk()) return s;
  ReplaceShape(*impl_, id.index, [&](ColliderRecord& rec) { rec.scale = scale; });
  return PhysicsStatus::Ok();
}

PhysicsStatus PhysicsWorld::SetDimensions(ColliderId id, const ColliderDef& def) {
  constexpr const char* call = "SetDimensions";
  ColliderRecord* c = impl_->Find(id);
  if (!c) return InvalidHandle(call);
  ColliderDef checked = def;
  // The collider keeps its kind whatever def.shape says, so the dimensions are checked against the
  // existing shape. Only size, radius, height and axis are taken from def.
  checked.shape = c->shape;
  if (auto s = CheckDimensions(call, checked); !s.IsOk()) return s;
  if (c->shape == ColliderShape::Mesh) {
    return Refuse(PhysicsError::Unsupported, call, "a mesh's triangles cannot be replaced");
  }
  ReplaceShape(*impl_, id.index, [&](ColliderRecord& rec) {
    rec.size = def.size;
    rec.radius = def.radius;
    rec.height = def.height;
    rec.axis = def.axis;
  });
  return PhysicsStatus::Ok();
}

glm::vec3 PhysicsWorld::WorldPosition(ColliderId id) const {
  const ColliderRecord* c = impl_->Find(id);
  return c ? ToGlm(impl_->ColliderWorld(*c).getOrigin()) : glm::vec3(0.0f);
}

glm::quat PhysicsWorld::WorldRotation(ColliderId id) const {
  const ColliderRecord* c = impl_->Find(id);
  return c ? ToGlm(impl_->ColliderWorld(*c).getRotation()) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

Aabb PhysicsWorld::Bounds(ColliderId id) const {
  const ColliderRecord* c = impl_->Find(id);
  if (!c) return {};
  btVector3 lo(0, 0, 0), hi(0, 0, 0);
  // Computed from the shape and the record's pose instead of the broadphase, so it also works for
  // disabled colliders and for those whose body is out of the world.
  c->btShape->getAabb(impl_->ColliderWorld(*c), lo, hi);
  return Aabb{ToGlm(lo), ToGlm(hi)};
}

uint64_t PhysicsWorld::UserData(ColliderId id) const {
  const ColliderRecord* c = impl_->Find(id);
  return c ? c->userData : 0;
}

PhysicsStatus PhysicsWorld::SetUserData(ColliderId id, uint64_t userData) {
  ColliderRecord* c = impl_->Find(id);
  if (!c) return InvalidHandle("SetUserData");
  c->userData = userData;
  return PhysicsStatus::Ok();
}

}  // namespace rb
