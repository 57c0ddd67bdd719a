#pragma once
// Instances: culling, batching by mesh and texture, the shadow-map pass and the lit opaque and
// transparent passes (private to the GL backend).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/GlFrameContext.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlObjects.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTextureCache.h"

namespace rb::gl {

class ScenePass {
 public:
  /// `compactTarget` when the scene target is 8-bit (see FrameTargets::SetCompactScene).
  [[nodiscard]] bool Init(bool compactTarget, std::string& error);

  /// Gathers the world's drawable instances and the box round every shadow caster and receiver.
  void Collect(const RenderWorld& world, MeshCache& meshes, TextureCache& textures);
  /// World box of what was collected (for fitting the shadow map); false when nothing was.
  [[nodiscard]] bool SceneBounds(Bounds& out) const;
  /// Culls against the camera and the sun's view and uploads one frame of instance data.
  void Prepare(const FrameContext& frame);

  /// Draws the casters into the bound shadow framebuffer.
  void DrawShadows(const FrameContext& frame);
  /// Draws opaque instances into the bound scene framebuffer.
  void DrawOpaque(const FrameContext& frame);
  /// Draws blended instances, far to near, with depth writes off.
  void DrawTransparent(const FrameContext& frame);

 private:
  struct Item {
    const GpuMesh* mesh = nullptr;
    std::uint32_t meshIndex = 0;
    TextureCache::Bound texture;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    glm::vec3 center{0.0f};
    float radius = 0.0f;
    ShadowMode shadowMode = ShadowMode::On;
    float viewDepth = 0.0f;  ///< Along the camera's forward axis, this frame.
    bool shadowed = false;   ///< Looks up the shadow map this frame: it receives shadows and some of it is near enough.
  };
  struct GpuInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 emission{0.0f};  ///< Linear rgb; w is 1 when the surface receives shadows.
  };
  struct Batch {
    const GpuMesh* mesh = nullptr;
    GLuint texture = 0;
    bool textured = false;
    bool doubleSided = false;
    bool shadowed = false;
    BlendMode blend = BlendMode::Opaque;
    int first = 0;
    int count = 0;
    float nearest = 0.0f;  ///< View depth of its nearest instance.
  };

  void AddBatches(std::vector<const Item*>& items, std::vector<Batch>& batches, bool sortByState);
  void DrawBatches(const std::vector<Batch>& batches, const FrameContext& frame, bool shadowPass);
  /// The lit variant for a frame with or without shadows, for textured or plain batches.
  [[nodiscard]] const Program& Lit(bool shadows, bool textured) const { return lit_[(shadows ? 2 : 0) + (textured ? 1 : 0)]; }
  void SetLitUniforms(const Program& p, const FrameContext& frame) const;

  Program lit_[4];
  Program depth_;
  Buffer instanceBuffer_;
  std::vector<Item> items_;
  std::vector<GpuInstance> gpu_;
  std::vector<Batch> shadowBatches_;
  std::vector<Batch> opaqueBatches_;
  std::vector<Batch> transparentBatches_;
  Bounds bounds_;
  bool hasBounds_ = false;
  std::size_t bufferBytes_ = 0;
};

}  // namespace rb::gl
