#pragma once
// The render service of the running game. It owns the active backend (the null renderer until a
// window or an offscreen context supplies a GL one) and keeps the render components of the scene
// (MeshRenderer, Camera, Light, Environment, TrailRenderer, ParticleSystem) in step with the
// RenderWorld: each frame, after the late calls, it pushes what changed, advances trails and
// particles by the real frame time and draws. Headless runs do exactly the same with the null
// renderer, so their component and world state match a windowed run's.
//
// The engine's RenderWorld service (Engine::Service<RenderWorld>()) always names the active
// backend's world; it moves when the backend changes, so look it up, never keep it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/render/IRenderer.h"
#include "platform/render/Primitives.h"

namespace rb {

struct Sprite;
class MeshRenderer;
class SceneCamera;
class Light;
class Environment;
class TrailRenderer;
class ParticleSystem;

class RenderSystem final : public EngineSystem {
 public:
  /// Starts on the null renderer; mesh assets are read from `assetsDir`/<path>.json.
  RenderSystem(Engine& engine, std::string assetsDir);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// The engine's render service, or null when none is installed.
  [[nodiscard]] static RenderSystem* Of(Engine& engine) { return engine.Service<RenderSystem>(); }

  // ---- Backend ---------------------------------------------------------------------------------

  /// The backend drawing now.
  [[nodiscard]] IRenderer& Renderer() { return *renderer_; }
  /// The active backend's retained world.
  [[nodiscard]] RenderWorld& World() { return renderer_->World(); }
  [[nodiscard]] const RenderWorld& World() const { return renderer_->World(); }
  /// Draws with `renderer` from now on. The whole retained world (meshes, instances, particles in
  /// flight, the overlay hook, screen size and quality) moves into it, so nothing a component
  /// made is lost. Returns the previous backend with an empty world; a GL one must be destroyed
  /// while its context is current. A null `renderer` changes nothing and returns null.
  std::unique_ptr<IRenderer> UseRenderer(std::unique_ptr<IRenderer> renderer);

  // ---- Screen and quality ----------------------------------------------------------------------

  /// Size of the picture in pixels (the window's drawable size; 1920 × 1080 headless).
  void SetScreenSize(const glm::ivec2& pixels) { World().SetScreenSize(pixels); }
  [[nodiscard]] glm::ivec2 ScreenSize() const { return World().ScreenSize(); }
  /// Engine quality level: 0 low (no shadows, no multisampling, 75 % resolution), 1 normal.
  /// Other values are clamped.
  void SetQualityLevel(int level) { World().SetQualityLevel(level); }
  [[nodiscard]] int QualityLevel() const { return World().QualityLevel(); }

  // ---- The frame -------------------------------------------------------------------------------

  /// Frame step 6: syncs the components, advances trails and particles by the real frame time
  /// and draws with the active backend.
  void Render() override;
  /// Draws the current state again without syncing or advancing anything (screenshots).
  FrameStats DrawFrame();
  /// While on, frames drawn by the null renderer leave out what only a picture shows: mesh
  /// transforms and materials are not pushed and the overlay hook does not run. The instance
  /// counts in LastFrameStats() stay what they would be; it counts no overlay commands. A change
  /// of backend first brings the world up to date, so a screenshot shows the objects where they
  /// are. Off by default (tests read the null renderer's world); headless runs of the game turn
  /// it on.
  void SetSkipUnseen(bool skip) { skipUnseen_ = skip; }
  [[nodiscard]] bool SkipsUnseen() const { return skipUnseen_; }
  /// What the last draw did.
  [[nodiscard]] const FrameStats& LastFrameStats() const { return stats_; }

  /// The camera the world is drawn from: the most recently enabled Camera that is still enabled;
  /// null when there is none.
  [[nodiscard]] SceneCamera* ActiveCamera() const { return cameras_.empty() ? nullptr : cameras_.back(); }

  // ---- Shared meshes and textures (kept for the life of the service) ---------------------------

  /// The unit mesh of a primitive shape in the current world.
  [[nodiscard]] MeshId PrimitiveMesh(PrimitiveShape shape);
  /// The world's copy of a mesh asset; empty for a null or faulty mesh.
  [[nodiscard]] MeshId MeshFor(const std::shared_ptr<const MeshData>& mesh);
  /// The world's texture made from a sprite (mipmapped, repeating); empty for a null or
  /// malformed sprite.
  [[nodiscard]] TextureId TextureFor(const std::shared_ptr<const Sprite>& sprite);
  /// A mesh asset by path ("meshes/rock" → assets/meshes/rock.json), read once and kept; null
  /// with `error` naming the file and line when it cannot be read.
  [[nodiscard]] std::shared_ptr<const MeshData> LoadMesh(const std::string& path, std::string& error);

  // ---- Called by the components when they are enabled and disabled ----------------------------
  // Attach puts a component at the end of its kind's list (the most recent camera, light and
  // environment are the ones that apply); Detach takes it out. Game code never calls these.

  /// A mesh renderer joins / leaves the per-frame sync.
  void Attach(MeshRenderer& c) { Add(meshRenderers_, &c); }
  void Detach(MeshRenderer& c) { std::erase(meshRenderers_, &c); }
  /// A camera becomes the active one / hands back to the most recent camera still enabled.
  void Attach(SceneCamera& c);
  void Detach(SceneCamera& c);
  /// A light becomes the sun / the previous light (or none) takes over.
  void Attach(Light& c) { Add(lights_, &c); }
  void Detach(Light& c) { std::erase(lights_, &c); }
  /// An environment sets sky and fog / the previous one (or the camera's background) takes over.
  void Attach(Environment& c) { Add(environments_, &c); }
  void Detach(Environment& c) { std::erase(environments_, &c); }
  /// A trail / particle system joins or leaves the per-frame sync.
  void Attach(TrailRenderer& c) { Add(trails_, &c); }
  void Detach(TrailRenderer& c) { std::erase(trails_, &c); }
  void Attach(ParticleSystem& c) { Add(particles_, &c); }
  void Detach(ParticleSystem& c) { std::erase(particles_, &c); }

 private:
  template <class T>
  static void Add(std::vector<T*>& list, T* c) {
    std::erase(list, c);
    list.push_back(c);
  }
  void SyncAtmosphere();
  [[nodiscard]] bool Unseen() const;

  Engine* engine_ = nullptr;
  std::string assetsDir_;
  std::unique_ptr<IRenderer> renderer_;
  FrameStats stats_;
  bool skipUnseen_ = false;

  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<SceneCamera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<Environment*> environments_;
  std::vector<TrailRenderer*> trails_;
  std::vector<ParticleSystem*> particles_;

  std::map<PrimitiveShape, MeshId> primitives_;
  std::map<const MeshData*, std::pair<std::shared_ptr<const MeshData>, MeshId>> meshes_;
  std::map<const Sprite*, std::pair<std::shared_ptr<const Sprite>, TextureId>> textures_;
  std::map<std::string, std::shared_ptr<const MeshData>> meshAssets_;
};

/// Adds the render service to the engine (on the null renderer), registers the RenderWorld
/// service, sends render diagnostics to the engine log and installs the loader for mesh fields
/// in data.
RenderSystem& InstallRenderSystem(Engine& engine, std::string assetsDir);
/// Registers MeshRenderer, Camera, Light, Environment, TrailRenderer and ParticleSystem.
void RegisterRenderComponents();

}  // namespace rb
