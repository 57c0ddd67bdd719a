/*
 * Holds the scene state in slot maps, one per kind of object, and hands out ids that later calls
 * use to find the entry again. Mutating calls look the id up first, and a failed lookup or check
 * is logged through Misuse and reported by the return value, with the stored state left as it was.
 * Objects refer to each other by id only, so destroying a mesh or material does not touch the
 * instances that name it. Texture changes raise a revision number, which ties the stored pixels
 * and queued blocks to what a backend has reported holding. Update moves trails first and then
 * particle effects under a shared particle budget.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/render/RenderLog.h"

namespace rb {
namespace {

// Logs and returns; it neither throws nor aborts, so each caller must still leave with its own
// failure value.
void Misuse(const char* call, const std::string& what) {
  RenderLog(RenderLogLevel::Error, "render", std::string(call) + ": " + what);
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// glm indexes matrices by column first, so m[c][r] is row r of column c. One NaN or infinity among
// the 16 elements is enough to reject the matrix.
bool Finite(const glm::mat4& m) {
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      if (!std::isfinite(m[c][r])) return false;
    }
  }
  return true;
}

bool Finite(const glm::vec4& v) { return Finite(glm::vec3(v)) && std::isfinite(v.w); }

// Covers the numeric fields only. The texture id is not checked, so a material may be stored with
// an empty or stale texture.
bool Finite(const Material& m) {
  return Finite(m.color) && Finite(m.emission) && std::isfinite(m.emissionIntensity);
}

// Shared body of the Destroy overloads. The id's type picks the overload and with it the map, so
// an id of one kind cannot erase an object of another. Destroying the same id twice logs a misuse
// the second time.
template <class Map, class Id>
bool Remove(Map& map, Id id, const char* call) {
  if (map.Erase(id)) return true;
  Misuse(call, "stale or empty id");
  return false;
}

}  // namespace

// Level 1 has to match the initial value of qualityLevel_, or QualityLevel() and Quality() would
// disagree until the first SetQualityLevel.
RenderWorld::RenderWorld() : quality_(QualitySettingsForLevel(1)) {}

// ---- Screen and quality ------------------------------------------------------------------------

void RenderWorld::SetScreenSize(const glm::ivec2& pixels) { screenSize_ = glm::max(pixels, glm::ivec2(1)); }

// SetScreenSize keeps both sides at 1 or more, so the divisor is never zero. The casts keep the
// fraction: 1920 x 1080 gives about 1.78, where integer division would give 1.
float RenderWorld::Aspect() const { return static_cast<float>(screenSize_.x) / static_cast<float>(screenSize_.y); }

// Replaces the whole settings struct, so anything set earlier through SetQualitySettings is lost,
// even when the level stays the same.
void RenderWorld::SetQualityLevel(int level) {
  qualityLevel_ = std::clamp(level, 0, 1);
  quality_ = QualitySettingsForLevel(qualityLevel_);
}

// Repairs bad values instead of refusing them, and leaves qualityLevel_ alone, so QualityLevel()
// still names the level last selected.
void RenderWorld::SetQualitySettings(const QualitySettings& settings) {
  QualitySettings q = settings;
  q.msaaSamples = std::clamp(q.msaaSamples, 1, 16);
  // The finite test comes first because std::clamp passes NaN through: its comparisons with NaN
  // are all false. A scale of 0.1 becomes 0.25, while NaN or infinity becomes 1.
  q.resolutionScale = std::isfinite(q.resolutionScale) ? std::clamp(q.resolutionScale, 0.25f, 1.0f) : 1.0f;
  q.shadowMapSize = std::clamp(q.shadowMapSize, 0, 8192);
  q.shadowDistance = std::isfinite(q.shadowDistance) && q.shadowDistance > 0.0f ? q.shadowDistance : QualitySettings{}.shadowDistance;
  // Runs after the clamp, so a negative map size, which has just become 0, turns shadows off as
  // well.
  if (q.shadowMapSize == 0) q.shadows = false;
  quality_ = q;
}

// ---- Meshes ------------------------------------------------------------------------------------

MeshId RenderWorld::CreateMesh(MeshData data) { return CreateMesh(std::make_shared<const MeshData>(std::move(data))); }

// The by-value overload ends up here too, so this is the one place where meshes are checked and
// stored. The null test must come before ValidateMesh, which is given the dereferenced pointer.
MeshId RenderWorld::CreateMesh(std::shared_ptr<const MeshData> data) {
  if (!data) {
    Misuse("CreateMesh", "no mesh data");
    return {};
  }
  if (const std::string fault = ValidateMesh(*data); !fault.empty()) {
    Misuse("CreateMesh", fault);
    return {};
  }
  return meshes_.Insert(std::move(data));
}

bool RenderWorld::Destroy(MeshId id) { return Remove(meshes_, id, "Destroy(mesh)"); }

// Returns shared ownership, so a caller that holds the result keeps the mesh data alive even after
// Destroy(MeshId). A stale id gives null without a log entry.
std::shared_ptr<const MeshData> RenderWorld::GetMesh(MeshId id) const {
  const auto* mesh = meshes_.Find(id);
  return mesh ? *mesh : nullptr;
}

// ---- Textures ----------------------------------------------------------------------------------

TextureId RenderWorld::CreateTexture(TextureDesc desc) {
  // Non-positive sides must be turned away before the casts below, where a negative int would wrap
  // to a huge unsigned value.
  if (desc.width <= 0 || desc.height <= 0 || desc.width > 16384 || desc.height > 16384) {
    Misuse("CreateTexture", "size " + std::to_string(desc.width) + " x " + std::to_string(desc.height) + " is not usable");
    return {};
  }
  // Each factor is widened before multiplying, so the product is not computed in int. A 256 x 128
  // Rgba8 texture needs 256 * 128 * 4 = 131072 bytes, and the same size in R8 needs 32768.
  const std::size_t expected =
      static_cast<std::size_t>(desc.width) * static_cast<std::size_t>(desc.height) * static_cast<std::size_t>(BytesPerPixel(desc.format));
  if (desc.pixels.size() != expected) {
    Misuse("CreateTexture", std::to_string(desc.pixels.size()) + " bytes of pixels for a texture that needs " +
                                std::to_string(expected));
    return {};
  }
  // Starts at revision 1; the remaining members take their defaults, so the pixels count as kept
  // and no blocks are queued.
  return textures_.Insert(TextureEntry{std::move(desc), 1});
}

// The lookup here is needed to learn the full size. The byte count is checked by
// UpdateTextureRegion, so a wrong one is logged under that name.
bool RenderWorld::UpdateTexture(TextureId id, std::span<const std::uint8_t> pixels) {
  TextureEntry* t = textures_.Find(id);
  if (!t) {
    Misuse("UpdateTexture", "stale or empty id");
    return false;
  }
  return UpdateTextureRegion(id, 0, 0, t->desc.width, t->desc.height, pixels);
}

bool RenderWorld::UpdateTextureRegion(TextureId id, int x, int y, int width, int height,
                                      std::span<const std::uint8_t> pixels) {
  TextureEntry* t = textures_.Find(id);
  if (!t) {
    Misuse("UpdateTextureRegion", "stale or empty id");
    return false;
  }
  // A block may touch the far edge: in a 256-wide texture, x = 192 with width 64 ends at exactly
  // 256 and passes, while width 65 is refused. Zero width or height passes too, and then needs an
  // empty span.
  if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > t->desc.width || y + height > t->desc.height) {
    Misuse("UpdateTextureRegion", "block leaves the " + std::to_string(t->desc.width) + " x " +
                                      std::to_string(t->desc.height) + " texture");
    return false;
  }
  const auto bpp = static_cast<std::size_t>(BytesPerPixel(t->desc.format));
  const std::size_t row = static_cast<std::size_t>(width) * bpp;
  if (pixels.size() != row * static_cast<std::size_t>(height)) {
    Misuse("UpdateTextureRegion", std::to_string(pixels.size()) + " bytes for a block that needs " +
                                      std::to_string(row * static_cast<std::size_t>(height)));
    return false;
  }
  // With no CPU image left to write into, the change is queued as a block for the backend to apply
  // over its own copy.
  if (!t->pixelsKept) {
    // The backend's copy has no CPU image to rebuild a mip chain from.
    if (t->desc.mipmaps) {
      Misuse("UpdateTextureRegion", "the pixels of this mipmapped texture were let go");
      return false;
    }
    // Raised before the block is built so that the block carries the revision it leads to: a
    // change to a texture at revision 5 is queued as 6. The bytes are copied because the span only
    // views the caller's memory.
    ++t->revision;
    std::vector<std::uint8_t> copy(pixels.begin(), pixels.end());
    t->blocks.push_back(TextureBlock{x, y, width, height, std::move(copy), t->revision});
    return true;
  }
  const std::size_t stride = static_cast<std::size_t>(t->desc.width) * bpp;
  for (int r = 0; r < height; ++r) {
    // Zero width means there is nothing to copy, and an empty span may hold a null pointer, which
    // memcpy must not be given. The revision still goes up.
    if (row == 0) break;
    // The source is tightly packed while the target advances by whole texture rows. For a 256-wide
    // Rgba8 texture (stride 1024) and a 16-wide block at x = 10, y = 2, row r = 1 is read from
    // byte 64 and written at 3 * 1024 + 40 = 3112.
    std::memcpy(t->desc.pixels.data() + static_cast<std::size_t>(y + r) * stride + static_cast<std::size_t>(x) * bpp,
                pixels.data() + static_cast<std::size_t>(r) * row, row);
  }
  ++t->revision;
  return true;
}

bool RenderWorld::Destroy(TextureId id) { return Remove(textures_, id, "Destroy(texture)"); }

void RenderWorld::LetPixelsGo(TextureId id, std::uint32_t revision) {
  if (keepTexturePixels_) return;
  TextureEntry* t = textures_.Find(id);
  if (!t || revision > t->revision) return;
  if (t->pixelsKept) {
    // Swapping with an empty temporary hands the allocation to the temporary, which frees it;
    // clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(t->desc.pixels);
    t->pixelsKept = false;
  }
  // Blocks newer than the reported revision stay queued. With blocks 6, 7 and 8 waiting, a report
  // of 7 leaves only 8.
  std::erase_if(t->blocks, [revision](const TextureBlock& b) { return b.revision <= revision; });
}

// ---- Materials ---------------------------------------------------------------------------------

MaterialId RenderWorld::CreateMaterial(const Material& material) {
  if (!Finite(material)) {
    Misuse("CreateMaterial", "a colour is not finite");
    return {};
  }
  return materials_.Insert(material);
}

bool RenderWorld::SetMaterial(MaterialId id, const Material& material) {
  Material* m = materials_.Find(id);
  if (!m) {
    Misuse("SetMaterial", "stale or empty material id");
    return false;
  }
  if (!Finite(material)) {
    Misuse("SetMaterial", "a colour is not finite");
    return false;
  }
  *m = material;
  return true;
}

bool RenderWorld::Destroy(MaterialId id) { return Remove(materials_, id, "Destroy(material)"); }

// ---- Instances ---------------------------------------------------------------------------------

InstanceId RenderWorld::CreateInstance(const InstanceDesc& desc) {
  if (!Finite(desc.transform)) {
    Misuse("CreateInstance", "transform is not finite");
    return {};
  }
  return instances_.Insert(desc);
}

bool RenderWorld::Destroy(InstanceId id) { return Remove(instances_, id, "Destroy(instance)"); }

// Common lookup for the instance setters; `call` is the setter's name, so the log points at the
// call that was misused. Null means the misuse is already logged and the setter only has to return
// false.
InstanceDesc* RenderWorld::EditInstance(InstanceId id, const char* call) {
  InstanceDesc* d = instances_.Find(id);
  if (!d) Misuse(call, "stale or empty instance id");
  return d;
}

bool RenderWorld::SetTransform(InstanceId id, const glm::mat4& transform) {
  InstanceDesc* d = EditInstance(id, "SetTransform");
  if (!d) return false;
  if (!Finite(transform)) {
    Misuse("SetTransform", "transform is not finite");
    return false;
  }
  d->transform = transform;
  return true;
}

bool RenderWorld::SetEnabled(InstanceId id, bool enabled) {
  InstanceDesc* d = EditInstance(id, "SetEnabled");
  if (d) d->enabled = enabled;
  return d != nullptr;
}

bool RenderWorld::SetShadowMode(InstanceId id, ShadowMode mode) {
  InstanceDesc* d = EditInstance(id, "SetShadowMode");
  if (d) d->shadowMode = mode;
  return d != nullptr;
}

// The mesh id is stored unchecked, so an empty or stale one is accepted and the call still returns
// true. False refers to the instance id alone.
bool RenderWorld::SetMesh(InstanceId id, MeshId mesh) {
  InstanceDesc* d = EditInstance(id, "SetMesh");
  if (d) d->mesh = mesh;
  return d != nullptr;
}

bool RenderWorld::SetMaterial(InstanceId id, MaterialId material) {
  InstanceDesc* d = EditInstance(id, "SetMaterial");
  if (d) d->material = material;
  return d != nullptr;
}

// ---- Light, sky and fog ------------------------------------------------------------------------

bool RenderWorld::SetSun(const SunLight& sun) {
  // Finite has to be tested as well as the length: a NaN length compares false with 1e-6 and would
  // slip past that test. The length limit keeps normalize below from dividing by zero or nearly
  // so.
  if (!Finite(sun.direction) || glm::length(sun.direction) < 1e-6f || !Finite(sun.color) ||
      !std::isfinite(sun.intensity) || sun.intensity < 0.0f) {
    Misuse("SetSun", "direction must be non-zero and finite, intensity finite and not negative");
    return false;
  }
  sun_ = sun;
  sun_.direction = glm::normalize(sun.direction);
  return true;
}

bool RenderWorld::SetSky(const SkyColors& sky) {
  if (!Finite(sky.zenith) || !Finite(sky.horizon) || !Finite(sky.ground) || !std::isfinite(sky.ambientIntensity)) {
    Misuse("SetSky", "a value is not finite");
    return false;
  }
  sky_ = sky;
  // A negative ambient strength is raised to 0 and the call succeeds, unlike SetSun, which refuses
  // a negative intensity.
  sky_.ambientIntensity = std::max(sky.ambientIntensity, 0.0f);
  return true;
}

bool RenderWorld::SetFog(const Fog& fog) {
  const bool finite = Finite(fog.color) && std::isfinite(fog.start) && std::isfinite(fog.end) && std::isfinite(fog.density);
  // Start and end are compared for linear fog only, and equal values are refused. The finite and
  // density checks apply in every mode, so unused fields must hold valid numbers too.
  if (!finite || (fog.mode == FogMode::Linear && !(fog.start < fog.end)) || fog.density < 0.0f) {
    Misuse("SetFog", "fog needs finite values, start < end (linear) and a non-negative density");
    return false;
  }
  fog_ = fog;
  return true;
}

// ---- Cameras -----------------------------------------------------------------------------------

CameraId RenderWorld::CreateCamera(const Camera& camera) {
  if (const std::string fault = ValidateCamera(camera); !fault.empty()) {
    Misuse("CreateCamera", fault);
    return {};
  }
  const CameraId id = cameras_.Insert(camera);
  // Tests whether the active id still exists, not whether this is the first camera. After the
  // active camera is destroyed, the next one created takes over, but cameras that already exist
  // are not promoted.
  if (!cameras_.Contains(activeCamera_)) activeCamera_ = id;
  return id;
}

bool RenderWorld::SetCamera(CameraId id, const Camera& camera) {
  Camera* c = cameras_.Find(id);
  if (!c) {
    Misuse("SetCamera", "stale or empty camera id");
    return false;
  }
  if (const std::string fault = ValidateCamera(camera); !fault.empty()) {
    Misuse("SetCamera", fault);
    return false;
  }
  *c = camera;
  return true;
}

bool RenderWorld::Destroy(CameraId id) {
  if (!Remove(cameras_, id, "Destroy(camera)")) return false;
  if (activeCamera_ == id) activeCamera_ = {};
  return true;
}

bool RenderWorld::SetActiveCamera(CameraId id) {
  if (!cameras_.Contains(id)) {
    Misuse("SetActiveCamera", "stale or empty camera id");
    return false;
  }
  activeCamera_ = id;
  return true;
}

// The read-only queries return empty for a stale id without logging a misuse, unlike the setters.
std::optional<glm::vec3> RenderWorld::WorldToViewport(CameraId id, const glm::vec3& world) const {
  const Camera* c = cameras_.Find(id);
  if (!c) return std::nullopt;
  return c->WorldToViewport(world, Aspect());
}

glm::vec3 RenderWorld::ViewportToScreen(const glm::vec3& viewport) const {
  return Camera::ViewportToScreen(viewport, glm::vec2(screenSize_));
}

std::optional<Ray> RenderWorld::ScreenToRay(CameraId id, const glm::vec2& screen) const {
  const Camera* c = cameras_.Find(id);
  if (!c) return std::nullopt;
  return c->ScreenToRay(screen, glm::vec2(screenSize_));
}

// ---- Trails ------------------------------------------------------------------------------------

TrailId RenderWorld::CreateTrail(const TrailDesc& desc) { return trails_.Insert(Trail(desc)); }

bool RenderWorld::Destroy(TrailId id) { return Remove(trails_, id, "Destroy(trail)"); }

bool RenderWorld::SetHead(TrailId id, const glm::vec3& position) {
  Trail* t = trails_.Find(id);
  if (!t || !Finite(position)) {
    // The id problem takes precedence: when both the id and the position are bad, only the stale
    // id is logged.
    Misuse("SetHead", t ? "position is not finite" : "stale or empty trail id");
    return false;
  }
  t->SetHead(position);
  return true;
}

bool RenderWorld::SetEmitting(TrailId id, bool emitting) {
  Trail* t = trails_.Find(id);
  if (!t) {
    Misuse("SetEmitting", "stale or empty trail id");
    return false;
  }
  t->SetEmitting(emitting);
  return true;
}

bool RenderWorld::SetTrailDesc(TrailId id, const TrailDesc& desc) {
  Trail* t = trails_.Find(id);
  if (!t) {
    Misuse("SetTrailDesc", "stale or empty trail id");
    return false;
  }
  t->SetDesc(desc);
  return true;
}

bool RenderWorld::Clear(TrailId id) {
  Trail* t = trails_.Find(id);
  if (!t) {
    Misuse("Clear(trail)", "stale or empty trail id");
    return false;
  }
  t->Clear();
  return true;
}

// ---- Particle effects --------------------------------------------------------------------------

ParticleEffectId RenderWorld::CreateParticleEffect(const ParticleEffectDesc& desc) {
  return effects_.Insert(ParticleEffect(desc));
}

bool RenderWorld::Destroy(ParticleEffectId id) { return Remove(effects_, id, "Destroy(particle effect)"); }

bool RenderWorld::SetPose(ParticleEffectId id, const glm::vec3& position, const glm::quat& rotation) {
  ParticleEffect* e = effects_.Find(id);
  if (!e) {
    Misuse("SetPose", "stale or empty particle effect id");
    return false;
  }
  e->SetPose(position, rotation);
  return true;
}

bool RenderWorld::Play(ParticleEffectId id) {
  ParticleEffect* e = effects_.Find(id);
  if (!e) {
    Misuse("Play", "stale or empty particle effect id");
    return false;
  }
  e->Play();
  return true;
}

bool RenderWorld::Stop(ParticleEffectId id, ParticleStop mode) {
  ParticleEffect* e = effects_.Find(id);
  if (!e) {
    Misuse("Stop", "stale or empty particle effect id");
    return false;
  }
  e->Stop(mode);
  return true;
}

bool RenderWorld::IsPlaying(ParticleEffectId id) const {
  const ParticleEffect* e = effects_.Find(id);
  return e != nullptr && e->IsPlaying();
}

int RenderWorld::LiveParticleCount() const {
  int count = 0;
  effects_.ForEach([&](ParticleEffectId, const ParticleEffect& e) { count += static_cast<int>(e.Particles().size()); });
  return count;
}

// ---- Simulation and overlay --------------------------------------------------------------------

void RenderWorld::Update(float dt) {
  // Written as !(dt > 0) so that NaN is refused along with zero and negative steps; the second
  // test stops infinity.
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  trails_.ForEach([&](TrailId, Trail& t) { t.Update(dt); });
  // Room freed by particles dying this step is handed out on the next one.
  int budget = std::max(kMaxLiveParticles - LiveParticleCount(), 0);
  effects_.ForEach([&](ParticleEffectId, ParticleEffect& e) { e.Update(dt, budget); });
}

void RenderWorld::SetOverlayCallback(OverlayCallback callback) { overlay_ = std::move(callback); }

void RenderWorld::BuildOverlay(OverlayBatch& batch) const {
  // Begin comes before the hook so that the hook draws into a batch set up for the current screen
  // size. With no hook set, the batch is still begun.
  batch.Begin(screenSize_);
  if (overlay_) overlay_(batch);
}

}  // namespace rb
