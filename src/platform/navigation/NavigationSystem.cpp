/*
 * Connects scene components to one navigation mesh and its crowd. Components attach themselves as
 * raw pointers and must detach before they die; attaching a surface only requests a bake, which
 * runs at the next frame hook or mesh query. Each frame, component fields are compared with shadow
 * copies of what was last sent, differences go to the mesh, the mesh advances, and the results are
 * written back to agents and their transforms. Agent and obstacle ids belong to the current mesh,
 * so dropping it clears them and a successful bake issues new ones.
 */
#include "platform/navigation/NavigationSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace rb {

namespace {

// A body that is not kinematic is left out even if it is marked navigationStatic.
bool IsStatic(const Collider& c) {
  const Rigidbody* body = c.AttachedRigidbody();
  return !body || (body->isKinematic && body->navigationStatic);
}

// Appends one collider's solid in world space. Spheres and capsules go in as their bounding boxes:
// the mesh is a voxel approximation grown by the agent radius anyway.
void AppendCollider(const Collider& c, NavGeometry& geometry, std::string& error, bool& ok) {
  ColliderDef def;
  // On failure nothing has been appended, and `error` holds the reason for the caller to log.
  ok = c.FillShape(def, error);
  if (!ok) return;
  const Transform& t = c.transform();
  // Sizes need positive scale, since a mirrored object would give negative half extents. The
  // centre offset and mesh vertices keep the signed scale, because mirroring really moves them.
  const Vec3 scale = glm::abs(t.LossyScale());
  const Quat rotation = t.Rotation();
  const Vec3 centre = t.Position() + rotation * (c.center * t.LossyScale());
  switch (def.shape) {
    case ColliderShape::Box:
      geometry.AppendBox(centre, 0.5f * def.size * scale, rotation);
      break;
    case ColliderShape::Sphere: {
      // The largest axis scale is used so the box covers the whole sphere: radius 0.5 with scale
      // (1, 2, 1) gives 1.
      const float r = def.radius * std::max({scale.x, scale.y, scale.z});
      geometry.AppendBox(centre, Vec3(r), rotation);
      break;
    }
    case ColliderShape::Capsule: {
      const int axis = static_cast<int>(def.axis);
      Vec3 half(0.0f);
      for (int k = 0; k < 3; ++k) {
        const float other = std::max(scale[(k + 1) % 3], scale[(k + 2) % 3]);
        // Along the axis this is half the scaled height; across it, the radius times the largest
        // of all three scales. A y capsule of height 2 and radius 0.5 scaled by (1, 3, 1) gives
        // (1.5, 3, 1.5).
        half[k] = k == axis ? 0.5f * def.height * scale[k] : def.radius * (axis == k ? 1.0f : std::max(other, scale[k]));
      }
      geometry.AppendBox(centre, half, rotation);
      break;
    }
    case ColliderShape::Mesh: {
      // Applied right to left: scale, rotate, then move to `centre`, which already includes the
      // collider's own offset.
      const Mat4 m = glm::translate(Mat4(1.0f), centre) * glm::mat4_cast(rotation) * glm::scale(Mat4(1.0f), t.LossyScale());
      geometry.AppendMesh(def.vertices, def.indices, m);
      break;
    }
  }
}

}  // namespace

NavigationSystem::NavigationSystem(Engine& engine, std::filesystem::path cacheDirectory)
    : engine_(&engine), cacheDirectory_(std::move(cacheDirectory)) {
  engine.SetService(this);
}

NavigationSystem::~NavigationSystem() {
  // Components can outlive the service, so their back pointers are cleared. The engine's entry is
  // withdrawn only if it still names this instance, not a successor.
  for (NavMeshAgent* a : agents_) a->system_ = nullptr;
  for (NavMeshObstacle* o : obstacles_) o->system_ = nullptr;
  if (engine_->Service<NavigationSystem>() == this) engine_->SetService<NavigationSystem>(nullptr);
}

std::filesystem::path NavigationSystem::DefaultCacheDirectory() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "ragbrawl" / "navmesh";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".cache" / "ragbrawl" / "navmesh";
  return {};
}

// ---- Registration ----

void NavigationSystem::Attach(NavMeshSurface& s) {
  if (surface_ && surface_ != &s) {
    LogWarning("navigation", ObjectPathName(s.gameObject()) + ": NavMeshSurface: the scene already has one on " +
                                 ObjectPathName(surface_->gameObject()) + "; this one replaces it");
  }
  surface_ = &s;
  // Only a request, so several attachments before the next use cost one bake. Any existing mesh
  // stays in use until then.
  bakePending_ = true;
}

void NavigationSystem::Detach(NavMeshSurface& s) {
  // A surface that was already replaced must not take its successor's mesh down with it.
  if (surface_ != &s) return;
  surface_ = nullptr;
  bakePending_ = false;
  DropMesh();
}

void NavigationSystem::Attach(NavMeshAgent& a) {
  // Attaching twice keeps one entry. Without a mesh the agent just waits in the list until Bake
  // places it.
  if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
  if (mesh_) PlaceAgent(a);
}

void NavigationSystem::Detach(NavMeshAgent& a) {
  std::erase(agents_, &a);
  if (mesh_ && a.id_.IsSet()) mesh_->Crowd().RemoveAgent(a.id_);
  a.id_ = {};
  a.isOnNavMesh = false;
}

void NavigationSystem::Attach(NavMeshObstacle& o) {
  if (std::find(obstacles_.begin(), obstacles_.end(), &o) == obstacles_.end()) obstacles_.push_back(&o);
  if (mesh_) SyncObstacle(o);
}

void NavigationSystem::Detach(NavMeshObstacle& o) {
  std::erase(obstacles_, &o);
  if (mesh_ && o.id_.IsSet()) mesh_->RemoveObstacle(o.id_);
  o.id_ = {};
}

void NavigationSystem::DropMesh() {
  mesh_.reset();
  // An old id could match a slot in the next mesh's crowd, and PlaceAgent would then take the
  // agent as already placed. The destination is kept, so it survives a rebake.
  for (NavMeshAgent* a : agents_) {
    a->id_ = {};
    a->isOnNavMesh = false;
  }
  for (NavMeshObstacle* o : obstacles_) o->id_ = {};
}

// ---- Baking ----

bool NavigationSystem::Bake() {
  // Cleared before anything can fail, so a failed bake is not repeated every frame; it takes a new
  // request or a direct call.
  bakePending_ = false;
  DropMesh();
  if (!surface_) return false;
  const NavMeshSurface& s = *surface_;
  const std::string who = ObjectPathName(s.gameObject()) + ": NavMeshSurface: ";
  uint32_t mask = 0;
  if (s.layers.empty()) mask = 0xffffffffu;
  const PhysicsSystem* physics = engine_->Service<PhysicsSystem>();
  for (const std::string& name : s.layers) {
    const int layer = physics ? physics->LayerIndex(name) : PhysicsLayers{}.IndexOf(name);
    // An unknown name adds no bit. If every listed name is unknown the mask stays 0 and no
    // collider is baked.
    if (layer < 0) LogError("navigation", who + "unknown layer \"" + name + "\"");
    else mask |= 1u << layer;
  }
  NavGeometry geometry;
  for (Collider* c : engine_->world().FindComponents<Collider>()) {
    if (!c->IsActiveAndEnabled() || c->isTrigger || !IsStatic(*c)) continue;
    if (!(mask & (1u << static_cast<uint32_t>(c->gameObject().Layer())))) continue;
    std::string error;
    bool ok = true;
    AppendCollider(*c, geometry, error, ok);
    // A collider that cannot be converted is skipped and the bake goes on with the others.
    if (!ok) LogError("navigation", ObjectPathName(c->gameObject()) + ": " + c->TypeName() + ": " + error + "; not baked");
  }
  NavMeshBuildSettings settings;
  settings.agentRadius = s.agentRadius;
  settings.agentHeight = s.agentHeight;
  settings.agentMaxClimb = s.maxClimb;
  settings.agentMaxSlope = s.maxSlope;
  NavMeshOptions options;
  options.cacheDirectory = cacheDirectory_;
  NavMeshBuildResult built = NavMesh::Build(geometry, settings, options);
  if (!built.IsOk()) {
    LogError("navigation", who + built.error);
    return false;
  }
  if (!built.report.cacheMessage.empty()) LogWarning("navigation", built.report.cacheMessage);
  mesh_ = std::move(built.mesh);
  // Tells this mesh from earlier ones that may have had the same revision number; Triangulation
  // relies on it.
  ++meshesMade_;
  for (NavMeshAgent* a : agents_) PlaceAgent(*a);
  for (NavMeshObstacle* o : obstacles_) SyncObstacle(*o);
  return true;
}

void NavigationSystem::EnsureMesh() {
  if (bakePending_) (void)Bake();
}

NavMesh* NavigationSystem::Mesh() {
  // The first query after a request may therefore run a whole bake. The pointer is valid only
  // until the mesh is dropped or baked again.
  EnsureMesh();
  return mesh_.get();
}

std::optional<NavMeshBuildReport> NavigationSystem::LastBuildReport() const {
  if (!mesh_) return std::nullopt;
  return mesh_->Report();
}

// ---- Agents and obstacles ----

namespace {
// Raises component values into the ranges NavAgentParams requires, so a radius of -1 becomes 0.01.
NavAgentParams ParamsOf(const NavMeshAgent& a) {
  NavAgentParams p;
  p.speed = std::max(0.0f, a.speed);
  p.acceleration = std::max(0.0f, a.acceleration);
  p.radius = std::max(0.01f, a.radius);
  p.height = std::max(0.01f, a.height);
  p.stoppingDistance = std::max(0.0f, a.stoppingDistance);
  p.avoidAgents = a.avoidAgents;
  return p;
}
bool SameParams(const NavAgentParams& a, const NavAgentParams& b) {
  return a.speed == b.speed && a.acceleration == b.acceleration && a.radius == b.radius && a.height == b.height &&
         a.stoppingDistance == b.stoppingDistance && a.avoidAgents == b.avoidAgents;
}
}  // namespace

void NavigationSystem::PlaceAgent(NavMeshAgent& a) {
  // Needs a mesh. An agent the crowd already knows is left alone, so repeated calls do not add it
  // twice.
  if (a.id_.IsSet() && mesh_->Crowd().IsValid(a.id_)) return;
  a.shadowParams_ = ParamsOf(a);
  a.id_ = mesh_->Crowd().AddAgent(a.transform().Position(), a.shadowParams_);
  if (!a.id_.IsSet()) {
    LogError("navigation", ObjectPathName(a.gameObject()) + ": NavMeshAgent: the crowd refused it (bad parameters or full)");
    return;
  }
  // The crowd may settle on another point than the one asked for, so its answer is what later
  // moves are measured against.
  a.placedAt_ = mesh_->Crowd().Position(a.id_).value_or(a.transform().Position());
  if (a.updatePosition) a.transform().SetPosition(a.placedAt_);
  a.isOnNavMesh = mesh_->Crowd().IsOnNavMesh(a.id_);
  if (a.hasDestination_) (void)mesh_->Crowd().SetDestination(a.id_, a.destination);
}

void NavigationSystem::SyncAgent(NavMeshAgent& a) {
  if (!a.id_.IsSet()) PlaceAgent(a);
  if (!a.id_.IsSet()) return;
  NavCrowd& crowd = mesh_->Crowd();
  const NavAgentParams p = ParamsOf(a);
  if (!SameParams(p, a.shadowParams_)) {
    if (!crowd.SetParams(a.id_, p)) LogError("navigation", ObjectPathName(a.gameObject()) + ": NavMeshAgent: bad parameters");
    // Stored even after a refusal, so bad parameters are logged once rather than every frame.
    a.shadowParams_ = p;
  }
  // The game moved the object: the agent goes there.
  const Vec3 at = a.transform().Position();
  // `placedAt_` is where this service last left the agent; more than 1 mm away from it means other
  // code moved the object.
  if (a.updatePosition && glm::length(at - a.placedAt_) > 1e-3f) {
    (void)crowd.Warp(a.id_, at);
    a.placedAt_ = crowd.Position(a.id_).value_or(at);
  }
  // Only a changed value counts as a request; writing the same destination again does nothing.
  if (a.destination != a.shadowDestination_) {
    a.shadowDestination_ = a.destination;
    a.hasDestination_ = true;
    (void)crowd.SetDestination(a.id_, a.destination);
  }
}

void NavigationSystem::SyncObstacle(NavMeshObstacle& o) {
  if (!o.reportedShape_ && o.shape != "Box" && o.shape != "Cylinder") {
    LogError("navigation", ObjectPathName(o.gameObject()) + ": NavMeshObstacle: shape \"" + o.shape +
                               "\" is not Box or Cylinder; using a box");
    o.reportedShape_ = true;
  }
  const NavObstacleDef d = o.Definition();
  // Covers a first sync, an earlier refusal and an id the mesh no longer knows.
  if (!o.id_.IsSet() || !mesh_->Obstacle(o.id_)) {
    o.id_ = mesh_->AddObstacle(d);
    o.shadow_ = d;
    if (!o.id_.IsSet()) LogError("navigation", ObjectPathName(o.gameObject()) + ": NavMeshObstacle: the mesh refused it");
    return;
  }
  const NavObstacleDef& s = o.shadow_;
  // Small drifts do not re-carve: rebuilding tiles every frame for a centimetre is wasted work.
  const bool changed = d.enabled != s.enabled || d.shape != s.shape || glm::length(d.centre - s.centre) > 0.1f ||
                       glm::length(d.halfExtents - s.halfExtents) > 0.01f || std::abs(d.yawDegrees - s.yawDegrees) > 1.0f ||
                       std::abs(d.radius - s.radius) > 0.01f || std::abs(d.height - s.height) > 0.01f;
  // The shadow stays at the last values sent, so slow motion adds up: at 0.04 m per frame, the
  // third frame reaches 0.12 m and re-carves.
  if (!changed) return;
  (void)mesh_->SetObstacle(o.id_, d);
  o.shadow_ = d;
}

// ---- The frame ----

void NavigationSystem::AfterEndOfFrame() { EnsureMesh(); }

void NavigationSystem::AfterFrameCalls(float dt) {
  EnsureMesh();
  if (!mesh_) return;
  // Component changes go in before Update so that this step already uses them; results are read
  // back after it.
  for (size_t i = 0; i < obstacles_.size(); ++i) SyncObstacle(*obstacles_[i]);
  for (size_t i = 0; i < agents_.size(); ++i) SyncAgent(*agents_[i]);
  mesh_->Update(dt);
  NavCrowd& crowd = mesh_->Crowd();
  for (NavMeshAgent* a : agents_) {
    if (!a->id_.IsSet()) continue;
    const Vec3 p = crowd.Position(a->id_).value_or(a->transform().Position());
    const Vec3 v = crowd.Velocity(a->id_).value_or(Vec3(0.0f));
    if (a->updatePosition) a->transform().SetPosition(p);
    // Read back from the transform, so rounding in its conversion is not mistaken for a move by
    // the game next frame.
    a->placedAt_ = a->updatePosition ? a->transform().Position() : p;
    // The limit is a squared speed, so below 0.1 m/s the agent keeps its facing. Dropping the
    // vertical part keeps it upright.
    if (a->updateRotation && v.x * v.x + v.z * v.z > 0.01f) a->transform().SetRotation(LookRotation(Vec3(v.x, 0, v.z)));
    a->velocity = v;
    a->isOnNavMesh = crowd.IsOnNavMesh(a->id_);
    a->pathPending = crowd.PathPending(a->id_);
    a->hasPath = crowd.HasPath(a->id_);
    a->remainingDistance = crowd.RemainingDistance(a->id_).value_or(0.0f);
  }
}

// ---- Queries ----

std::optional<Vec3> NavigationSystem::SamplePosition(const Vec3& point, float maxDistance) {
  NavMesh* m = Mesh();
  return m ? m->SamplePosition(point, maxDistance) : std::nullopt;
}

bool NavigationSystem::CalculatePath(const Vec3& from, const Vec3& to, NavPath& path) {
  NavMesh* m = Mesh();
  if (!m) {
    // Keeps a reused path from still showing its previous route.
    path.Clear();
    return false;
  }
  return m->CalculatePath(from, to, path) != NavPathStatus::Invalid;
}

std::optional<Vec3> NavigationSystem::RandomPoint() {
  NavMesh* m = Mesh();
  if (!m) return std::nullopt;
  return m->RandomPoint([this] {
    // xorshift32: deterministic per run, independent of the game's own draws.
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1: state
    // 0x80000000 gives 0.5. The state must never be 0, or every later draw would be 0.
    return static_cast<float>(randomState_ >> 8) / 16777216.0f;
  });
}

const NavTriangulation& NavigationSystem::Triangulation() {
  NavMesh* m = Mesh();
  if (!m) {
    triangulation_ = NavTriangulation{};
    triangulated_.reset();
    return triangulation_;
  }
  // A new bake changes the first number and a change to the same mesh the second, so either one
  // forces a rebuild.
  const std::pair<uint64_t, uint64_t> made{meshesMade_, m->Revision()};
  if (triangulated_ != made) {
    triangulation_ = m->Triangulation();
    triangulated_ = made;
  }
  return triangulation_;
}

void NavigationSystem::CollectDebugData(NavDebugData& out) {
  out = NavDebugData{};
  if (NavMesh* m = Mesh()) m->CollectDebugData(out);
}

}  // namespace rb
