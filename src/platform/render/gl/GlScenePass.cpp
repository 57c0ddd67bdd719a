#include "platform/render/gl/GlScenePass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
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

// Whether a sphere's shadow can reach the view: the sphere swept along the light stays wholly
// outside some plane (it starts outside and the light carries it no further in).
bool ShadowReaches(const std::array<glm::vec4, 6>& planes, const glm::vec3& c, float r, const glm::vec3& light) {
  return std::none_of(planes.begin(), planes.end(), [&](const glm::vec4& p) {
    return glm::dot(glm::vec3(p), c) + p.w < -r && glm::dot(glm::vec3(p), light) <= 0.0f;
  });
}

float MaxScale(const glm::mat4& m) {
  return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                             glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

}  // namespace

bool ScenePass::Init(bool compactTarget, std::string& error) {
  for (int shadows = 0; shadows < 2; ++shadows) {
    for (int textured = 0; textured < 2; ++textured) {
      const std::string source = std::string("#version 330 core\n") + (compactTarget ? "#define COMPACT_TARGET 1\n" : "") +
                                 (shadows ? "#define SHADOWS 1\n" : "") +
                                 (textured ? "#define TEXTURED 1\n" : "") + shaders::kSceneFragmentBody;
      if (!lit_[shadows * 2 + textured].Build("scene", shaders::kSceneVertex, source.c_str(), error)) return false;
    }
  }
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
    // Near to far within a batch, so the depth test rejects hidden pixels before they are shaded.
    std::sort(items.begin(), items.end(), [](const Item* a, const Item* b) {
      return std::tuple(a->meshIndex, a->texture.id, a->material->doubleSided, a->shadowed, a->viewDepth) <
             std::tuple(b->meshIndex, b->texture.id, b->material->doubleSided, b->shadowed, b->viewDepth);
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
        last->shadowed == item->shadowed && last->blend == m.blend &&
        last->first + last->count == static_cast<int>(gpu_.size()) - 1) {
      ++last->count;
      last->nearest = std::min(last->nearest, item->viewDepth);
    } else {
      batches.push_back({item->mesh, item->texture.id, textured, m.doubleSided, item->shadowed, m.blend,
                         static_cast<int>(gpu_.size()) - 1, 1, item->viewDepth});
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
  // Shadows fade out by the shadow distance: a caster counts when its shadow can fall inside the
  // view that near (with a few texels to spare for the filter and the normal offset).
  auto shadowed = view;
  const float shadowFar = std::min(frame.camera.farClip, frame.shadowDistance);
  shadowed[5] = glm::vec4(-frame.cameraForward, glm::dot(frame.cameraForward, frame.cameraPos) + shadowFar);
  const glm::vec3 light = -frame.toSun;
  const float margin = frame.shadow.texelSize * 4.0f;
  std::vector<const Item*> casters;
  std::vector<const Item*> opaque;
  std::vector<std::pair<float, const Item*>> blended;
  for (Item& item : items_) {
    item.viewDepth = glm::dot(item.center - frame.cameraPos, frame.cameraForward);
    // Shadows have faded out completely by the shadow distance: what lies wholly beyond it is
    // drawn by the variant without shadow lookups, the dearest part of a pixel on a software
    // rasteriser, and looks the same.
    item.shadowed = frame.shadowsOn && item.material->receiveShadows &&
                    glm::distance(item.center, frame.cameraPos) - item.radius < frame.shadowDistance;
    if (frame.shadowsOn && item.shadowMode != ShadowMode::Off && SphereVisible(sun, item.center, item.radius) &&
        ShadowReaches(shadowed, item.center, item.radius + margin, light)) {
      casters.push_back(&item);
    }
    if (item.shadowMode == ShadowMode::ShadowsOnly || !SphereVisible(view, item.center, item.radius)) continue;
    if (item.material->blend == BlendMode::Opaque) {
      opaque.push_back(&item);
    } else {
      blended.emplace_back(item.viewDepth, &item);
    }
  }
  AddBatches(casters, shadowBatches_, true);
  AddBatches(opaque, opaqueBatches_, true);
  // Batches too go near to far, by their nearest instance; each keeps its own run of instances.
  std::stable_sort(opaqueBatches_.begin(), opaqueBatches_.end(), [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });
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
  const Program* inUse = nullptr;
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
      const Program& program = Lit(b.shadowed, b.textured);
      if (&program != inUse) {
        program.Use();
        inUse = &program;
      }
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, b.texture);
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

void ScenePass::SetLitUniforms(const Program& p, const FrameContext& frame) const {
  p.Use();
  p.Set("uViewProj", frame.viewProj);
  p.Set("uAlbedo", 0);
  p.Set("uShadowMap", 1);
  const glm::mat4 bias(glm::vec4(0.5f, 0, 0, 0), glm::vec4(0, 0.5f, 0, 0), glm::vec4(0, 0, 0.5f, 0),
                       glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  p.Set("uShadowMatrix", bias * frame.shadow.viewProj);
  p.Set("uShadowTexel", 1.0f / static_cast<float>(std::max(1, frame.shadowMapSize)));
  p.Set("uNormalOffset", frame.shadow.texelSize * 1.5f);
  p.Set("uShadowDistance", frame.shadowDistance);
  p.Set("uToSun", frame.toSun);
  p.Set("uSunColor", frame.sunColor);
  const SkyColors& sky = frame.world->Sky();
  p.Set("uAmbientZenith", glm::vec3(SrgbToLinear(sky.zenith)) * sky.ambientIntensity);
  p.Set("uAmbientHorizon", glm::vec3(SrgbToLinear(sky.horizon)) * sky.ambientIntensity);
  p.Set("uAmbientGround", glm::vec3(SrgbToLinear(sky.ground)) * sky.ambientIntensity);
  SetFogUniforms(p, frame);
}

void ScenePass::DrawOpaque(const FrameContext& frame) {
  // Every variant a batch of this frame may switch to.
  for (const bool shadows : {false, true}) {
    if (shadows && !frame.shadowsOn) continue;
    SetLitUniforms(Lit(shadows, true), frame);
    SetLitUniforms(Lit(shadows, false), frame);
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, frame.shadowsOn ? frame.shadowTexture : 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  DrawBatches(opaqueBatches_, frame, false);
}

void ScenePass::DrawTransparent(const FrameContext& frame) {
  if (transparentBatches_.empty()) return;
  // Uniforms are still those DrawOpaque set on the same programs.
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  DrawBatches(transparentBatches_, frame, false);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace rb::gl
