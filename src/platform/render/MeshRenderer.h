#pragma once
// Draws its object as a primitive shape or a mesh asset, with one material. The mesh takes the
// object's world transform, scale included (see MakeUnitPrimitive for the unit sizes). Disabling
// the component hides it; fields changed from code are picked up at the next frame's draw.
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/MeshData.h"
#include "platform/render/RenderFieldTypes.h"
#include "platform/ui/Sprite.h"

namespace rb {

class RenderSystem;
class RenderWorld;

class MeshRenderer : public Component {
 public:
  static constexpr const char* kTypeName = "MeshRenderer";

  PrimitiveShape shape = PrimitiveShape::Box;  ///< Drawn when no mesh asset is set.
  AssetRef<MeshData> mesh;                     ///< A mesh asset ("meshes/rock"); wins over `shape`.
  Color color{1, 1, 1, 1};                     ///< Base colour as authored (sRGB); alpha when blended.
  AssetRef<Sprite> texture;                    ///< Optional; multiplies `color` by the mesh's uvs.
  Color emission{0, 0, 0, 1};                  ///< Unlit colour added on top (sRGB; black for none).
  float emissionIntensity = 1;                 ///< Multiplies `emission` in linear light.
  BlendMode blend = BlendMode::Opaque;         ///< Transparent uses `color`'s alpha.
  bool doubleSided = false;                    ///< Also draw back faces (thin planes, capes).
  bool receiveShadows = true;
  ShadowMode shadowMode = ShadowMode::On;      ///< On, Off (casts none) or ShadowsOnly (not drawn).

  /// The world instance drawing this renderer; empty while it is disabled or no render service
  /// runs.
  [[nodiscard]] InstanceId Instance() const { return instance_; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Pushes what changed since the last call (the render service calls it each frame).
  void Sync();
  /// The part of Sync a frame nobody sees needs: the mesh and shadow mode, which decide what the
  /// null renderer counts. The transform and material wait for the next Sync.
  void SyncUnseen();

  static void Reflect(Fields<MeshRenderer>& f) {
    f("shape", &MeshRenderer::shape)("mesh", &MeshRenderer::mesh)("color", &MeshRenderer::color)(
        "texture", &MeshRenderer::texture)("emission", &MeshRenderer::emission)(
        "emissionIntensity", &MeshRenderer::emissionIntensity)("blend", &MeshRenderer::blend)(
        "doubleSided", &MeshRenderer::doubleSided)("receiveShadows", &MeshRenderer::receiveShadows)(
        "shadowMode", &MeshRenderer::shadowMode);
  }

 private:
  [[nodiscard]] Material BuildMaterial();
  [[nodiscard]] MeshId CurrentMesh();
  void SyncMeshAndShadows(RenderWorld& world);
  void Release();

  RenderSystem* system_ = nullptr;
  InstanceId instance_{};
  MaterialId material_{};
  // What the world holds now, so an unchanged renderer costs a few comparisons a frame.
  Material appliedMaterial_;
  MeshId appliedMesh_{};
  glm::mat4 appliedTransform_{1.0f};
  ShadowMode appliedShadowMode_ = ShadowMode::On;
  bool warnedTransform_ = false;
};

}  // namespace rb
