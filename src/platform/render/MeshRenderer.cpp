/*
 * Mirrors one component's fields into a material and an instance of the RenderWorld. OnEnable
 * creates both and attaches to the render system; Sync then compares the fields with the applied
 * copies and sends just the differences; Release undoes it all. The two handles are set only
 * between enabling and release, and without a render system enabling and syncing do nothing.
 */
#include "platform/render/MeshRenderer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"

namespace rb {
namespace {

// Decides whether Sync resends the material: a field not compared here would, when it alone
// changes, stay stale in the world until the next enable.
bool SameMaterial(const Material& a, const Material& b) {
  return a.color == b.color && a.texture == b.texture && a.emission == b.emission &&
         a.emissionIntensity == b.emissionIntensity && a.blend == b.blend && a.doubleSided == b.doubleSided &&
         a.receiveShadows == b.receiveShadows;
}

bool IsFiniteMatrix(const glm::mat4& m) {
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      if (!std::isfinite(m[c][r])) return false;
    }
  }
  return true;
}

// Colours and intensities that are not finite would be refused by the world; they fall back to
// what a fresh renderer has, so one bad value shows as white instead of hiding the object.
Color FiniteOr(const Color& c, const Color& fallback) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a) ? c : fallback;
}

}  // namespace

void MeshRenderer::OnCreate() { system_ = RenderSystem::Of(engine()); }

void MeshRenderer::OnEnable() {
  if (!system_) return;
  RenderWorld& world = system_->World();
  // The material comes first because the instance needs its id. The applied copies record the
  // starting state, so an unchanged renderer sends nothing at its first Sync.
  appliedMaterial_ = BuildMaterial();
  material_ = world.CreateMaterial(appliedMaterial_);
  appliedMesh_ = CurrentMesh();
  appliedShadowMode_ = shadowMode;
  appliedTransform_ = transform().LocalToWorld();
  InstanceDesc desc;
  desc.mesh = appliedMesh_;
  desc.material = material_;
  desc.shadowMode = shadowMode;
  // A non-finite start is placed at the identity, yet appliedTransform_ keeps the raw matrix, so
  // the first finite one differs from it and is sent.
  desc.transform = IsFiniteMatrix(appliedTransform_) ? appliedTransform_ : glm::mat4(1.0f);
  instance_ = world.CreateInstance(desc);
  system_->Attach(*this);
}

void MeshRenderer::OnDisable() { Release(); }

void MeshRenderer::OnDestroy() { Release(); }

// Runs on disable and on destroy; clearing the handles makes a second run skip both Destroy calls.
// The instance goes before the material it uses.
void MeshRenderer::Release() {
  if (!system_) return;
  system_->Detach(*this);
  RenderWorld& world = system_->World();
  if (instance_.IsSet()) (void)world.Destroy(instance_);
  if (material_.IsSet()) (void)world.Destroy(material_);
  instance_ = {};
  material_ = {};
}

MeshId MeshRenderer::CurrentMesh() {
  if (mesh.asset) return system_->MeshFor(mesh.asset);
  return system_->PrimitiveMesh(shape);
}

// The fallbacks apply before Sync compares: a NaN left in would never equal itself, and the
// material would be resent each frame.
Material MeshRenderer::BuildMaterial() {
  Material m;
  m.color = FiniteOr(color, Color(1.0f));
  m.texture = texture.asset ? system_->TextureFor(texture.asset) : TextureId{};
  m.emission = FiniteOr(emission, Color(0.0f, 0.0f, 0.0f, 1.0f));
  m.emissionIntensity = std::isfinite(emissionIntensity) ? emissionIntensity : 1.0f;
  m.blend = blend;
  m.doubleSided = doubleSided;
  m.receiveShadows = receiveShadows;
  return m;
}

void MeshRenderer::Sync() {
  if (!system_ || !instance_.IsSet()) return;
  RenderWorld& world = system_->World();
  const Material material = BuildMaterial();
  if (!SameMaterial(material, appliedMaterial_)) {
    appliedMaterial_ = material;
    (void)world.SetMaterial(material_, material);
  }
  SyncMeshAndShadows(world);
  const glm::mat4 m = transform().LocalToWorld();
  if (m != appliedTransform_) {
    appliedTransform_ = m;
    if (IsFiniteMatrix(m)) {
      (void)world.SetTransform(instance_, m);
    } else if (!warnedTransform_) {
      // A matrix holding NaN never equals its stored copy, so each Sync comes back here; the flag
      // keeps the log to one line per component.
      warnedTransform_ = true;
      LogWarning("render", "MeshRenderer on \"" + gameObject().Name() + "\" has a non-finite transform; it stays where it was drawn last");
    }
  }
}

void MeshRenderer::SyncUnseen() {
  if (!system_ || !instance_.IsSet()) return;
  SyncMeshAndShadows(system_->World());
}

void MeshRenderer::SyncMeshAndShadows(RenderWorld& world) {
  const MeshId meshId = CurrentMesh();
  if (meshId != appliedMesh_) {
    appliedMesh_ = meshId;
    (void)world.SetMesh(instance_, meshId);
  }
  if (shadowMode != appliedShadowMode_) {
    appliedShadowMode_ = shadowMode;
    (void)world.SetShadowMode(instance_, shadowMode);
  }
}

}  // namespace rb
