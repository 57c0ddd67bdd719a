/*
 * Keeps the scene's render components and the active backend's retained world in step. Components
 * add themselves to per-kind lists; Render walks those lists, pushes their state into the world,
 * advances it and draws. Meshes and textures are created in the world on first request, and their
 * ids are then served from maps. Those ids belong to the world, which is why a backend change
 * moves the whole world across instead of rebuilding it. The install function at the end connects
 * the service to the engine, the log and the mesh loader.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshAsset.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderLog.h"
#include "platform/render/SceneCamera.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Sprite.h"

namespace rb {
namespace {

// Compares exactly, without a tolerance, so even the smallest change counts as different and
// SyncAtmosphere pushes it.
bool SameSun(const SunLight& a, const SunLight& b) {
  return a.direction == b.direction && a.color == b.color && a.intensity == b.intensity;
}

bool SameSky(const SkyColors& a, const SkyColors& b) {
  return a.zenith == b.zenith && a.horizon == b.horizon && a.ground == b.ground && a.ambientIntensity == b.ambientIntensity;
}

bool SameFog(const Fog& a, const Fog& b) {
  return a.mode == b.mode && a.color == b.color && a.start == b.start && a.end == b.end && a.density == b.density;
}

// A scene without an Environment shows the camera's background as a flat sky; the floor's bounce
// is a darker shade of it so ambient light still reads top-lit.
SkyColors FlatSky(const Color& background) {
  SkyColors sky;
  // A NaN or infinite channel falls back to the default sky, so it never reaches the world's
  // ambient light.
  if (!std::isfinite(background.r) || !std::isfinite(background.g) || !std::isfinite(background.b)) return sky;
  sky.zenith = background;
  sky.horizon = background;
  // A background of (0.2, 0.4, 0.6) gives a ground of (0.11, 0.22, 0.33).
  sky.ground = Color(glm::vec3(background) * 0.55f, 1.0f);
  return sky;
}

}  // namespace

// Starting with a renderer, and refusing null in UseRenderer, keeps renderer_ set, which World()
// relies on because it dereferences it unchecked.
RenderSystem::RenderSystem(Engine& engine, std::string assetsDir)
    : engine_(&engine), assetsDir_(std::move(assetsDir)), renderer_(std::make_unique<NullRenderer>()) {}

RenderSystem::~RenderSystem() {
  // The installed loader captures this object by reference, so it must be cleared before the
  // object goes away.
  AssetLoader<MeshData>::load = nullptr;
  SetRenderLogSink({});
}

std::unique_ptr<IRenderer> RenderSystem::UseRenderer(std::unique_ptr<IRenderer> renderer) {
  if (!renderer) return nullptr;
  // What unseen frames left out goes across with the world.
  if (Unseen()) {
    // Must run before the move and the swap: Unseen() looks at the old backend, and Sync has to
    // write into the world that is about to be handed over.
    for (MeshRenderer* r : meshRenderers_) r->Sync();
  }
  renderer->World() = std::move(renderer_->World());
  renderer_->World() = RenderWorld();
  // Textures made from now on must reach the new backend whole.
  renderer->World().SetKeepTexturePixels(true);
  // After the swap the local holds the old backend, which is returned, and the service is pointed
  // at the new backend's world because the old address no longer holds the scene.
  std::swap(renderer, renderer_);
  engine_->SetService<RenderWorld>(&renderer_->World());
  return renderer;
}

void RenderSystem::Attach(SceneCamera& c) {
  Add(cameras_, &c);
  (void)World().SetActiveCamera(c.Id());
}

void RenderSystem::Detach(SceneCamera& c) {
  // Read before the erase, since the active camera is simply the last in the list.
  const bool wasActive = ActiveCamera() == &c;
  std::erase(cameras_, &c);
  if (wasActive && !cameras_.empty()) (void)World().SetActiveCamera(cameras_.back()->Id());
}

void RenderSystem::SyncAtmosphere() {
  RenderWorld& world = World();
  SunLight sun;
  sun.intensity = 0.0f;
  if (!lights_.empty()) sun = lights_.back()->Sun();
  // An unlit world keeps its last direction, so turning the sun on again needs no new aim.
  if (sun.intensity == 0.0f) sun.direction = world.Sun().direction;
  if (!SameSun(sun, world.Sun())) (void)world.SetSun(sun);

  SkyColors sky;
  // Starts from the world's current fog: with neither environment nor camera it stays as it is,
  // and with only a camera just the mode changes.
  Fog fog = world.GetFog();
  if (!environments_.empty()) {
    sky = environments_.back()->Sky();
    fog = environments_.back()->GetFog();
  } else if (const SceneCamera* camera = ActiveCamera()) {
    sky = FlatSky(camera->background);
    fog.mode = FogMode::Off;
  }
  if (!SameSky(sky, world.Sky())) (void)world.SetSky(sky);
  if (!SameFog(fog, world.GetFog())) (void)world.SetFog(fog);
}

// Both conditions are needed: with a drawing backend the full sync runs even while skipping is
// switched on.
bool RenderSystem::Unseen() const { return skipUnseen_ && renderer_->Backend() == RendererBackend::Null; }

void RenderSystem::Render() {
  const bool unseen = Unseen();
  if (auto* null = dynamic_cast<NullRenderer*>(renderer_.get())) null->SetBuildsOverlay(!unseen);
  SyncAtmosphere();
  for (SceneCamera* c : cameras_) c->Sync();
  if (unseen) {
    for (MeshRenderer* r : meshRenderers_) r->SyncUnseen();
  } else {
    for (MeshRenderer* r : meshRenderers_) r->Sync();
  }
  for (TrailRenderer* t : trails_) t->Sync();
  for (ParticleSystem* p : particles_) p->Sync();
  // Trails and particles are synced before this step so it advances their current settings, and
  // read back after it so the components see the result. Unscaled time keeps them independent of
  // the game's time scale.
  World().Update(engine_->time().UnscaledDeltaTime());
  for (TrailRenderer* t : trails_) t->ReadBack();
  for (ParticleSystem* p : particles_) p->ReadBack();
  stats_ = renderer_->Render();
}

FrameStats RenderSystem::DrawFrame() {
  stats_ = renderer_->Render();
  return stats_;
}

MeshId RenderSystem::PrimitiveMesh(PrimitiveShape shape) {
  auto it = primitives_.find(shape);
  if (it != primitives_.end()) return it->second;
  const MeshId id = World().CreateMesh(MakeUnitPrimitive(shape));
  primitives_[shape] = id;
  return id;
}

MeshId RenderSystem::MeshFor(const std::shared_ptr<const MeshData>& mesh) {
  if (!mesh) return {};
  // The key is a bare address; the shared pointer stored beside the id keeps the mesh alive, so
  // that address cannot be reused by another mesh.
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end()) return it->second.second;
  const MeshId id = World().CreateMesh(mesh);
  meshes_[mesh.get()] = {mesh, id};
  return id;
}

TextureId RenderSystem::TextureFor(const std::shared_ptr<const Sprite>& sprite) {
  if (!sprite) return {};
  auto it = textures_.find(sprite.get());
  if (it != textures_.end()) return it->second.second;
  sprite->EnsureDrawn();
  // Four bytes per pixel: 64 x 32 needs 8192. Negative sides are raised to 0 first, as converting
  // them to size_t would give a huge number.
  const std::size_t expected = static_cast<std::size_t>(std::max(sprite->width, 0)) * static_cast<std::size_t>(std::max(sprite->height, 0)) * 4u;
  if (sprite->width <= 0 || sprite->height <= 0 || sprite->rgba.size() != expected) {
    // Remembered as empty, so a bad sprite is reported once and then drawn untextured.
    LogWarning("render", "sprite \"" + sprite->name + "\" is " + std::to_string(sprite->width) + " x " +
                             std::to_string(sprite->height) + " with " + std::to_string(sprite->rgba.size()) +
                             " bytes of pixels; drawn without it");
    textures_[sprite.get()] = {sprite, TextureId{}};
    return {};
  }
  TextureDesc desc;
  desc.width = sprite->width;
  desc.height = sprite->height;
  desc.format = TextureFormat::Rgba8;
  desc.wrap = TextureWrap::Repeat;
  desc.mipmaps = true;
  desc.pixels = sprite->rgba;
  const TextureId id = World().CreateTexture(std::move(desc));
  textures_[sprite.get()] = {sprite, id};
  return id;
}

std::shared_ptr<const MeshData> RenderSystem::LoadMesh(const std::string& path, std::string& error) {
  auto it = meshAssets_.find(path);
  if (it != meshAssets_.end()) return it->second;
  // The empty test comes first because front() on an empty string is undefined. Two dots are
  // refused anywhere, even inside a name such as "rock..old".
  if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') {
    error = "bad mesh path \"" + path + "\"";
    return nullptr;
  }
  MeshData mesh;
  const RenderStatus loaded = LoadMeshAsset(path + ".json", assetsDir_ + "/" + path + ".json", mesh);
  if (!loaded.IsOk()) {
    // A failure is not remembered, so the next request for this path reads the file again.
    error = loaded.error;
    return nullptr;
  }
  auto shared = std::make_shared<const MeshData>(std::move(mesh));
  meshAssets_[path] = shared;
  return shared;
}

RenderSystem& InstallRenderSystem(Engine& engine, std::string assetsDir) {
  RenderSystem& system = engine.AddSystem(std::make_unique<RenderSystem>(engine, std::move(assetsDir)));
  engine.SetService<RenderWorld>(&system.World());
  SetRenderLogSink([](RenderLogLevel level, std::string_view module, std::string_view message) {
    Log(level == RenderLogLevel::Error ? LogLevel::Error : level == RenderLogLevel::Warning ? LogLevel::Warning : LogLevel::Info,
        module, message);
  });
  AssetLoader<MeshData>::kindName = "mesh";
  AssetLoader<MeshData>::load = [&system](const std::string& path, std::string& error) {
    return system.LoadMesh(path, error);
  };
  return system;
}

void RegisterRenderComponents() {
  ComponentRegistry& r = ComponentRegistry::Get();
  r.Register<MeshRenderer>();
  r.Register<SceneCamera>();
  r.Register<Light>();
  r.Register<Environment>();
  r.Register<TrailRenderer>();
  r.Register<ParticleSystem>();
}

}  // namespace rb
