// Registration of the physics component types and installation of the service.
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsProbe.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace rb {

// Every entry names a concrete type; the abstract bases Collider and Joint stay out because
// objects of them cannot be created. A new physics component type needs its own line here.
void RegisterPhysicsComponents() {
  ComponentRegistry& r = ComponentRegistry::Get();
  r.Register<Rigidbody>();
  r.Register<BoxCollider>();
  r.Register<SphereCollider>();
  r.Register<CapsuleCollider>();
  r.Register<MeshCollider>();
  r.Register<ConfigurableJoint>();
  r.Register<FixedJoint>();
  r.Register<PhysicsProbe>();
}

// The system joins the engine before the layer file is read, so a bad file still leaves physics
// running. Only the log shows the failure; the caller gets the system either way.
PhysicsSystem& InstallPhysics(Engine& engine, const std::string& assetsDir) {
  PhysicsSystem& physics = engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
  PhysicsLayers layers;
  std::string error;
  // A missing file returns true with the defaults, so only an unreadable or malformed one logs.
  if (!LoadPhysicsLayers(assetsDir + "/settings/physics.json", "settings/physics.json", layers, error)) {
    LogError("physics", error + "; every layer collides with every other");
    layers = PhysicsLayers{};
  }
  physics.ApplyLayers(layers);
  return physics;
}

}  // namespace rb
