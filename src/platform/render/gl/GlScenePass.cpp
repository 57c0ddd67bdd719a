#include "platform/render/gl/GlScenePass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>

#include "platform/render/gl/GlShaders.h"

namespace rb::gl {
namespace {

// Planes (a, b, c, d) with a·x + b·y + c·z + d ≥ 0 inside, from a clip matrix.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
  const glm::mat4 t = glm::transpose(m);
  std::array<glm::vec4, 6> p{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (glm::vec4& plane : p) plane /= glm::length(glm::vec3(plane));
  return p;
}

bool SphereVisible(const std::array<glm::vec4, 6>& planes, const glm::vec3& c, float r) {
  return std::all_of(planes.begin(), planes.end(), [&](const glm::vec4& p) { return glm::dot(glm::vec3(p), c) + p.w >= -r; });
}

float MaxScale(const glm::mat4& m) {
  return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                             glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

}  // namespace

bool ScenePass::Init(std::string& error) {
  if (!lit_.Build("scene", shaders::kSceneVertex, shaders::kSceneFragment, error)) return false;
  if (!depth_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error)) return false;
  instanceBuffer_ = Buffer::Make();
  return true;
}

void ScenePass::Collect(const RenderWorld& world, MeshCache& meshes, TextureCache& textures) {
  items_.clear();
  hasBounds_ = false;
  bounds_ = Bounds{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(-std::numeric_limits<float>::max())};
  world.Instances().ForEach([&](InstanceId, const InstanceDesc& d) {
    if (!d.enabled) return;
    const Material* material = world.FindMaterial(d.material);
    if (!material) return;
    const GpuMesh* mesh = meshes.Get(world, d.mesh);
    if (!mesh || mesh->indexCount == 0) return;
    Item item;
    item.mesh = mesh;
    item.meshIndex = d.mesh.index;
    item.texture = textures.Get(world, material->texture);
    item.material = material;
    item.model = d.transform;
    item.center = glm::vec3(d.transform * glm::vec4(mesh->center, 1.0f));
    item.radius = mesh->radius * MaxScale(d.transform);
    item.shadowMode = d.shadowMode;
    bounds_.min = glm::min(bounds_.min, item.center - glm::vec3(item.radius));
    bounds_.max = glm::max(bounds_.max, item.center + glm::vec3(item.radius));
    hasBounds_ = true;
    items_.push_back(item);
  });
}

bool ScenePass::SceneBounds(Bounds& out) const {
  if (hasBounds_) out = bounds_;
  return hasBounds_;
}

void ScenePass::AddBatches(std::vector<const Item*>& items, std::vector<Batch>& batches, bool sortByState) {
  if (sortByState) {
    std::sort(items.begin(), items.end(), [](const Item* a, const Item* b) {
      return std::tuple(a->meshIndex, a->texture.id, a->material->doubleSided) <
             std::tuple(b->meshIndex, b->texture.id, b->material->doubleSided);
    });
  }
  for (const Item* item : items) {
    const Material& m = *item->material;
    const glm::vec4 color = SrgbToLinear(m.color);
    const glm::vec3 emission = glm::vec3(SrgbToLinear(m.emission)) * std::max(m.emissionIntensity, 0.0f);
    gpu_.push_back({item->model, color, glm::vec4(emission, m.receiveShadows ? 1.0f : 0.0f)});
    const bool textured = !item->texture.isFallback;
    Batch* last = batches.empty() ? nullptr : &batches.back();
    if (last && last->mesh == item->mesh && last->texture == item->texture.id && last->doubleSided == m.doubleSided &&
        last->blend == m.blend && last->first + last->count == static_cast<int>(gpu_.size()) - 1) {
      ++last->count;
    } else {
      batches.push_back({item->mesh, item->texture.id, textured, m.doubleSided, m.blend, static_cast<int>(gpu_.size()) - 1, 1});
    }
  }
}

void ScenePass::Prepare(const FrameContext& frame) {
  gpu_.clear();
  shadowBatches_.clear();
  opaqueBatches_.clear();
  transparentBatches_.clear();
  const auto view = FrustumPlanes(frame.viewProj);
  const auto sun = FrustumPlanes(frame.shadow.viewProj);
  std::vector<const Item*> casters;
  std::vector<const Item*> opaque;
  std::vector<std::pair<float, const Item*>> blended;
  for (const Item& item : items_) {
    if (frame.shadowsOn && item.shadowMode != ShadowMode::Off && SphereVisible(sun, item.center, item.radius)) {
      casters.push_back(&item);
    }
    if (item.shadowMode == ShadowMode::ShadowsOnly || !SphereVisible(view, item.center, item.radius)) continue;
    if (item.material->blend == BlendMode::Opaque) {
      opaque.push_back(&item);
    } else {
      blended.emplace_back(glm::dot(item.center - frame.cameraPos, frame.cameraForward), &item);
    }
  }
  AddBatches(casters, shadowBatches_, true);
  AddBatches(opaque, opaqueBatches_, true);
  std::stable_sort(blended.begin(), blended.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<const Item*> back;
  back.reserve(blended.size());
  for (const auto& [depth, item] : blended) back.push_back(item);
  AddBatches(back, transparentBatches_, false);

  frame.stats->shadowCasters = static_cast<int>(casters.size());
  frame.stats->instancesDrawn = static_cast<int>(opaque.size() + back.size());

  const std::size_t bytes = gpu_.size() * sizeof(GpuInstance);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Id());
  // Orphan and refill: the driver hands a fresh block instead of waiting on last frame's draws.
  if (bytes > bufferBytes_ || bytes < bufferBytes_ / 4) {
    bufferBytes_ = std::max<std::size_t>(bytes, 64 * sizeof(GpuInstance));
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), gpu_.data());
}

void ScenePass::DrawBatches(const std::vector<Batch>& batches, const FrameContext& frame, bool shadowPass) {
  const auto stride = static_cast<GLsizei>(sizeof(GpuInstance));
  for (const Batch& b : batches) {
    glBindVertexArray(b.mesh->vao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Id());
    const std::size_t base = static_cast<std::size_t>(b.first) * sizeof(GpuInstance);
    for (int c = 0; c < 4; ++c) {
      glVertexAttribPointer(static_cast<GLuint>(shaders::kModel + c), 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(base + offsetof(GpuInstance, model) + sizeof(glm::vec4) * static_cast<std::size_t>(c)));
    }
    glVertexAttribPointer(shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(GpuInstance, color)));
    glVertexAttribPointer(shaders::kEmission, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(GpuInstance, emission)));
    if (b.doubleSided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
    }
    if (!shadowPass) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, b.texture);
      lit_.Set("uTextured", b.textured ? 1 : 0);
      // Alpha keeps coverage for the sky behind: blended surfaces add theirs, glows add none.
      if (b.blend == BlendMode::Additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      } else if (b.blend == BlendMode::Transparent) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
    }
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr, b.count);
    ++frame.stats->drawCalls;
  }
  glBindVertexArray(0);
}

void ScenePass::DrawShadows(const FrameContext& frame) {
  depth_.Use();
  depth_.Set("uLightViewProj", frame.shadow.viewProj);
  // Shapes cast from their sun-facing sides, which keeps contact shadows tight where an object
  // meets the floor and halves the rasteriser's work; the slope-scaled offset (with the normal
  // offset at lookup) keeps lit faces from shadowing themselves. Double-sided materials (capes,
  // thin planes) cast from both sides.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  DrawBatches(shadowBatches_, frame, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void ScenePass::DrawOpaque(const FrameContext& frame) {
  lit_.Use();
  lit_.Set("uViewProj", frame.viewProj);
  lit_.Set("uAlbedo", 0);
  lit_.Set("uShadowMap", 1);
  lit_.Set("uShadowsOn", frame.shadowsOn ? 1 : 0);
  const glm::mat4 bias(glm::vec4(0.5f, 0, 0, 0), glm::vec4(0, 0.5f, 0, 0), glm::vec4(0, 0, 0.5f, 0),
                       glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  lit_.Set("uShadowMatrix", bias * frame.shadow.viewProj);
  lit_.Set("uShadowTexel", 1.0f / static_cast<float>(std::max(1, frame.shadowMapSize)));
  lit_.Set("uNormalOffset", frame.shadow.texelSize * 1.5f);
  lit_.Set("uShadowDistance", frame.shadowDistance);
  lit_.Set("uToSun", frame.toSun);
  lit_.Set("uSunColor", frame.sunColor);
  const SkyColors& sky = frame.world->Sky();
  lit_.Set("uAmbientZenith", glm::vec3(SrgbToLinear(sky.zenith)) * sky.ambientIntensity);
  lit_.Set("uAmbientHorizon", glm::vec3(SrgbToLinear(sky.horizon)) * sky.ambientIntensity);
  lit_.Set("uAmbientGround", glm::vec3(SrgbToLinear(sky.ground)) * sky.ambientIntensity);
  SetFogUniforms(lit_, frame);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, frame.shadowTexture);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  DrawBatches(opaqueBatches_, frame, false);
}

void ScenePass::DrawTransparent(const FrameContext& frame) {
  if (transparentBatches_.empty()) return;
  // Uniforms are still those DrawOpaque set on the same program.
  lit_.Use();
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  DrawBatches(transparentBatches_, frame, false);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace rb::gl
