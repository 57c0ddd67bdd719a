#pragma once
// The retained state of what is drawn: meshes, textures, materials, instances, the sun, sky and
// fog, cameras, trails and particle effects, the quality level and the overlay hook. Components
// create their objects once and change them cheaply each frame; a backend reads the world and
// draws it. Both backends share this state, so a headless run keeps exactly what a windowed one
// would. Calls with a stale id, or with values that are not finite, change nothing and report a
// misuse through RenderLog; they return false where they return anything.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Camera.h"
#include "platform/render/MeshData.h"
#include "platform/render/OverlayBatch.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderId.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SlotMap.h"
#include "platform/render/Trail.h"

namespace rb {

/// A block of a texture changed after its pixels were let go, for a backend to apply over its copy.
struct TextureBlock {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  std::uint32_t revision = 0;  ///< The texture's revision this block brought it to.
};

/// A texture as the world keeps it; `revision` grows with every change so backends know to upload.
struct TextureEntry {
  TextureDesc desc;
  std::uint32_t revision = 1;
  /// False once the pixels were let go (see SetKeepTexturePixels): `desc.pixels` is empty and
  /// `blocks` holds the changes since, oldest first, until the backend has them too.
  bool pixelsKept = true;
  std::vector<TextureBlock> blocks;
};

class RenderWorld {
 public:
  /// Live particles all effects together may hold: a fixed budget for the CPU simulation.
  static constexpr int kMaxLiveParticles = 8192;

  RenderWorld();

  // ---- Screen and quality ----------------------------------------------------------------------

  /// Size in pixels of the picture (the window's drawable size; 1920 × 1080 until told). Each
  /// side is at least 1.
  void SetScreenSize(const glm::ivec2& pixels);
  /// Picture size in pixels.
  [[nodiscard]] glm::ivec2 ScreenSize() const { return screenSize_; }
  /// Width over height of the screen.
  [[nodiscard]] float Aspect() const;

  /// Selects a quality level (see QualitySettingsForLevel); levels outside [0, 1] are clamped.
  void SetQualityLevel(int level);
  /// The level last selected (0 or 1).
  [[nodiscard]] int QualityLevel() const { return qualityLevel_; }
  /// Overrides the settings of the current level (values out of range are clamped).
  void SetQualitySettings(const QualitySettings& settings);
  /// What the current level (or override) turns on.
  [[nodiscard]] const QualitySettings& Quality() const { return quality_; }

  // ---- Meshes ----------------------------------------------------------------------------------

  /// Adds a mesh; an empty id when ValidateMesh finds a fault (logged with the fault).
  [[nodiscard]] MeshId CreateMesh(MeshData data);
  /// Adds a shared, immutable mesh definition; an empty id for a null or faulty one.
  [[nodiscard]] MeshId CreateMesh(std::shared_ptr<const MeshData> data);
  /// Removes the mesh; instances that use it draw nothing until given another.
  bool Destroy(MeshId id);
  /// True while the mesh exists.
  [[nodiscard]] bool IsValid(MeshId id) const { return meshes_.Contains(id); }
  /// The mesh definition, or null when the id is stale.
  [[nodiscard]] std::shared_ptr<const MeshData> GetMesh(MeshId id) const;

  // ---- Textures --------------------------------------------------------------------------------

  /// Adds a texture; an empty id when the size is not positive or the pixel count does not match
  /// (logged).
  [[nodiscard]] TextureId CreateTexture(TextureDesc desc);
  /// Replaces every pixel (same size and format).
  bool UpdateTexture(TextureId id, std::span<const std::uint8_t> pixels);
  /// Replaces the `width` × `height` block at (x, y) (pixels, from the top-left); `pixels` holds
  /// just that block. False when the block leaves the texture or the byte count is wrong.
  bool UpdateTextureRegion(TextureId id, int x, int y, int width, int height, std::span<const std::uint8_t> pixels);
  /// Removes the texture; materials and overlay draws that use it fall back to plain white.
  bool Destroy(TextureId id);
  /// True while the texture exists.
  [[nodiscard]] bool IsValid(TextureId id) const { return textures_.Contains(id); }
  /// The texture, or null when the id is stale.
  [[nodiscard]] const TextureEntry* FindTexture(TextureId id) const { return textures_.Find(id); }
  /// Whether the world keeps every texture's pixels (true until told). A backend that is the
  /// last to draw this world (a window's, which only the null renderer follows) turns it off:
  /// then a texture's pixels go once the backend holds them all (LetPixelsGo), and later block
  /// changes are kept only until it has those. Moving the world to another backend turns it on
  /// again; textures whose pixels went are blank there.
  void SetKeepTexturePixels(bool keep) { keepTexturePixels_ = keep; }
  [[nodiscard]] bool KeepsTexturePixels() const { return keepTexturePixels_; }
  /// A backend holds the texture at `revision`: unless the world keeps pixels, frees them and
  /// the blocks up to that revision. Nothing happens for a stale id or an older revision.
  void LetPixelsGo(TextureId id, std::uint32_t revision);

  // ---- Materials -------------------------------------------------------------------------------

  /// Adds a material; an empty id when a colour is not finite.
  [[nodiscard]] MaterialId CreateMaterial(const Material& material);
  /// Replaces how the material looks; every instance using it changes.
  bool SetMaterial(MaterialId id, const Material& material);
  /// Removes the material; instances that use it draw nothing until given another.
  bool Destroy(MaterialId id);
  /// True while the material exists.
  [[nodiscard]] bool IsValid(MaterialId id) const { return materials_.Contains(id); }
  /// The material, or null when the id is stale.
  [[nodiscard]] const Material* FindMaterial(MaterialId id) const { return materials_.Find(id); }

  // ---- Instances -------------------------------------------------------------------------------

  /// Adds a drawn instance; an empty id when its transform is not finite. Its mesh and material
  /// may be set later.
  [[nodiscard]] InstanceId CreateInstance(const InstanceDesc& desc);
  /// Removes the instance.
  bool Destroy(InstanceId id);
  /// True while the instance exists.
  [[nodiscard]] bool IsValid(InstanceId id) const { return instances_.Contains(id); }
  /// Mesh space to world space.
  bool SetTransform(InstanceId id, const glm::mat4& transform);
  /// Shows or hides the instance (hidden ones cast no shadow either).
  bool SetEnabled(InstanceId id, bool enabled);
  /// Chooses whether it is drawn, casts, or both.
  bool SetShadowMode(InstanceId id, ShadowMode mode);
  /// Draws another mesh (an empty or stale one draws nothing).
  bool SetMesh(InstanceId id, MeshId mesh);
  /// Draws with another material (an empty or stale one draws nothing).
  bool SetMaterial(InstanceId id, MaterialId material);
  /// The instance, or null when the id is stale.
  [[nodiscard]] const InstanceDesc* FindInstance(InstanceId id) const { return instances_.Find(id); }
  /// Number of instances, enabled or not.
  [[nodiscard]] std::size_t InstanceCount() const { return instances_.Size(); }

  // ---- Light, sky and fog ----------------------------------------------------------------------

  /// Sets the sun; a zero or non-finite direction keeps the old one.
  bool SetSun(const SunLight& sun);
  /// The sun, its direction normalised.
  [[nodiscard]] const SunLight& Sun() const { return sun_; }
  /// Sets the sky gradient and its ambient fill; false when a value is not finite.
  bool SetSky(const SkyColors& sky);
  /// The sky gradient and ambient fill.
  [[nodiscard]] const SkyColors& Sky() const { return sky_; }
  /// Sets the fog; a linear fog needs start < end, an exponential one a non-negative density.
  bool SetFog(const Fog& fog);
  /// The distance fog.
  [[nodiscard]] const Fog& GetFog() const { return fog_; }

  // ---- Cameras ---------------------------------------------------------------------------------

  /// Adds a camera; an empty id when ValidateCamera finds a fault. The first camera made becomes
  /// the active one.
  [[nodiscard]] CameraId CreateCamera(const Camera& camera);
  /// Replaces the camera's pose and lens; false when ValidateCamera finds a fault.
  bool SetCamera(CameraId id, const Camera& camera);
  /// Removes the camera; when it was active, no camera is active (nothing 3D is drawn).
  bool Destroy(CameraId id);
  /// True while the camera exists.
  [[nodiscard]] bool IsValid(CameraId id) const { return cameras_.Contains(id); }
  /// The camera, or null when the id is stale.
  [[nodiscard]] const Camera* FindCamera(CameraId id) const { return cameras_.Find(id); }
  /// The camera the world is drawn from.
  bool SetActiveCamera(CameraId id);
  /// The camera drawn from; empty when there is none.
  [[nodiscard]] CameraId ActiveCamera() const { return activeCamera_; }

  /// `world` in the camera's viewport coordinates for this screen's aspect; empty for a stale id.
  [[nodiscard]] std::optional<glm::vec3> WorldToViewport(CameraId id, const glm::vec3& world) const;
  /// Viewport coordinates to this screen's pixels.
  [[nodiscard]] glm::vec3 ViewportToScreen(const glm::vec3& viewport) const;
  /// The ray through screen pixel `screen`; empty for a stale id.
  [[nodiscard]] std::optional<Ray> ScreenToRay(CameraId id, const glm::vec2& screen) const;

  // ---- Trails ----------------------------------------------------------------------------------

  /// Adds a trail (bad values in `desc` fall back to the defaults).
  [[nodiscard]] TrailId CreateTrail(const TrailDesc& desc);
  /// Removes the trail.
  bool Destroy(TrailId id);
  /// True while the trail exists.
  [[nodiscard]] bool IsValid(TrailId id) const { return trails_.Contains(id); }
  /// Moves the trail's head (world); call each frame with the tracked point.
  bool SetHead(TrailId id, const glm::vec3& position);
  /// Starts or stops adding points; existing ones fade out.
  bool SetEmitting(TrailId id, bool emitting);
  /// Replaces how the trail looks; its points are kept.
  bool SetTrailDesc(TrailId id, const TrailDesc& desc);
  /// Forgets the trail's points.
  bool Clear(TrailId id);
  /// The trail, or null when the id is stale.
  [[nodiscard]] const Trail* FindTrail(TrailId id) const { return trails_.Find(id); }

  // ---- Particle effects ------------------------------------------------------------------------

  /// Adds a stopped effect (bad values in `desc` fall back to the defaults).
  [[nodiscard]] ParticleEffectId CreateParticleEffect(const ParticleEffectDesc& desc);
  /// Removes the effect and its particles.
  bool Destroy(ParticleEffectId id);
  /// True while the effect exists.
  [[nodiscard]] bool IsValid(ParticleEffectId id) const { return effects_.Contains(id); }
  /// Places the effect (world position and rotation).
  bool SetPose(ParticleEffectId id, const glm::vec3& position, const glm::quat& rotation);
  /// Starts an emission cycle from its beginning.
  bool Play(ParticleEffectId id);
  /// Stops emitting, and with ParticleStop::Clear removes the particles.
  bool Stop(ParticleEffectId id, ParticleStop mode = ParticleStop::Emitting);
  /// True from Play until emission has ended and the last particle has died; false when stale.
  [[nodiscard]] bool IsPlaying(ParticleEffectId id) const;
  /// The effect, or null when the id is stale.
  [[nodiscard]] const ParticleEffect* FindParticleEffect(ParticleEffectId id) const { return effects_.Find(id); }
  /// Live particles of every effect.
  [[nodiscard]] int LiveParticleCount() const;

  // ---- Simulation and overlay ------------------------------------------------------------------

  /// Ages trails and advances particles by `dt` seconds of real frame time.
  void Update(float dt);

  /// Sets the 2D hook run after the 3D pass (empty to remove it).
  void SetOverlayCallback(OverlayCallback callback);
  /// Refills `batch` for the current screen and runs the hook into it (backends call this).
  void BuildOverlay(OverlayBatch& batch) const;

  // ---- Read access for backends ----------------------------------------------------------------

  /// Every mesh.
  [[nodiscard]] const SlotMap<std::shared_ptr<const MeshData>, MeshId>& Meshes() const { return meshes_; }
  /// Every texture.
  [[nodiscard]] const SlotMap<TextureEntry, TextureId>& Textures() const { return textures_; }
  /// Every material.
  [[nodiscard]] const SlotMap<Material, MaterialId>& Materials() const { return materials_; }
  /// Every instance, enabled or not.
  [[nodiscard]] const SlotMap<InstanceDesc, InstanceId>& Instances() const { return instances_; }
  /// Every trail.
  [[nodiscard]] const SlotMap<Trail, TrailId>& Trails() const { return trails_; }
  /// Every particle effect.
  [[nodiscard]] const SlotMap<ParticleEffect, ParticleEffectId>& ParticleEffects() const { return effects_; }

 private:
  InstanceDesc* EditInstance(InstanceId id, const char* call);

  glm::ivec2 screenSize_{1920, 1080};
  int qualityLevel_ = 1;
  QualitySettings quality_;
  SlotMap<std::shared_ptr<const MeshData>, MeshId> meshes_;
  SlotMap<TextureEntry, TextureId> textures_;
  bool keepTexturePixels_ = true;
  SlotMap<Material, MaterialId> materials_;
  SlotMap<InstanceDesc, InstanceId> instances_;
  SlotMap<Camera, CameraId> cameras_;
  SlotMap<Trail, TrailId> trails_;
  SlotMap<ParticleEffect, ParticleEffectId> effects_;
  CameraId activeCamera_{};
  SunLight sun_;
  SkyColors sky_;
  Fog fog_;
  OverlayCallback overlay_;
};

}  // namespace rb
