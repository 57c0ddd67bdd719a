/*
 * Turns trails and particles into one triangle list on the CPU, uploads it once a frame and draws
 * it in blended runs. BuildTrail and BuildParticles append to the shared vertices_ and record in
 * runs_ which range to draw and with what shape, blending and texture. Draw empties both lists,
 * fetches the texture that trail runs store, builds trails and then particles, and issues one draw
 * call per run in that order. Init must succeed first, since it builds the program and records the
 * vertex layout that Draw reuses.
 */
#include "platform/render/gl/GlEffectsPass.h"

#include <cstddef>

#include "platform/render/gl/GlShaders.h"

namespace rb::gl {
namespace {

// Clamps before converting, so colour components outside 0 to 1 are cut off rather than passed to
// the sRGB curve.
glm::vec4 Linear(const RenderColor& c) { return SrgbToLinear(glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f))); }

}  // namespace

bool EffectsPass::Init(std::string& error) {
  if (!program_.Build("effects", shaders::kEffectVertex, shaders::kEffectFragment, error)) return false;
  vao_ = VertexArray::Make();
  buffer_ = Buffer::Make();
  glBindVertexArray(vao_.Id());
  // Each attribute pointer below remembers the buffer bound here, so Draw can refill the buffer
  // without describing the layout again.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.Id());
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  return true;
}

void EffectsPass::BuildTrail(const Trail& trail, const FrameContext& frame) {
  struct Node {
    glm::vec3 position;
    float age;
  };
  std::vector<Node> nodes;
  for (const TrailPoint& p : trail.Points()) nodes.push_back({p.position, p.age});
  // The head leads the ribbon so it stays attached between recorded points.
  if (trail.HasHead() && trail.Desc().emitting && (nodes.empty() || glm::distance(nodes.back().position, trail.Head()) > 1e-4f)) {
    // Age zero gives this end the full head width and colour. The node lives only in this local
    // list and is not recorded in the trail.
    nodes.push_back({trail.Head(), 0.0f});
  }
  // One node has no direction to stretch along. Past this check the divisor for u is at least 1.
  if (nodes.size() < 2) return;

  const auto first = static_cast<GLint>(vertices_.size());
  const float last = static_cast<float>(nodes.size() - 1);
  std::vector<Vertex> strip;
  strip.reserve(nodes.size() * 2);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // The direction comes from the neighbours on both sides, clamped at the ends. With four nodes,
    // node 0 uses 0 and 1, node 2 uses 1 and 3, and node 3 uses 2 and 3.
    const glm::vec3 prev = nodes[i == 0 ? 0 : i - 1].position;
    const glm::vec3 next = nodes[std::min(i + 1, nodes.size() - 1)].position;
    const glm::vec3 tangent = next - prev;
    // Perpendicular to both the direction of travel and the line to the camera, which turns the
    // ribbon's flat face toward the viewer. The length is near zero when those two are parallel or
    // the neighbours coincide.
    glm::vec3 side = glm::cross(tangent, frame.cameraPos - nodes[i].position);
    const float len = glm::length(side);
    // Seen end-on the ribbon has no width to show; keep it thin rather than break it.
    side = len > 1e-6f ? side / len : frame.cameraRight;
    const glm::vec3 half = side * (trail.WidthAt(nodes[i].age) * 0.5f);
    const glm::vec4 color = Linear(trail.ColorAt(nodes[i].age));
    const float u = static_cast<float>(i) / last;
    strip.push_back({nodes[i].position - half, glm::vec2(u, 0.0f), color});
    strip.push_back({nodes[i].position + half, glm::vec2(u, 1.0f), color});
  }
  // Joins each pair of neighbouring nodes with two triangles: a and b are the edges of node i, c
  // and d those of the next, and a-d is the shared diagonal. Three nodes give two quads, so 12
  // vertices.
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
    const Vertex& a = strip[i * 2];
    const Vertex& b = strip[i * 2 + 1];
    const Vertex& c = strip[i * 2 + 2];
    const Vertex& d = strip[i * 2 + 3];
    vertices_.insert(vertices_.end(), {a, b, d, a, d, c});
  }
  runs_.push_back({first, static_cast<GLsizei>(vertices_.size()) - first, 1, trail.Desc().blend == BlendMode::Additive, white_});
  ++frame.stats->trailsDrawn;
}

// Builds one camera-facing square per particle from the camera's right and up vectors, and puts
// the whole effect in a single run because its particles share one texture and blend mode.
void EffectsPass::BuildParticles(const ParticleEffect& effect, const FrameContext& frame, TextureCache& textures) {
  if (effect.Particles().empty()) return;
  const auto first = static_cast<GLint>(vertices_.size());
  const glm::vec3 right = frame.cameraRight;
  const glm::vec3 up = frame.cameraUp;
  for (const Particle& p : effect.Particles()) {
    const glm::vec3 c = effect.WorldPositionOf(p);
    const float half = effect.SizeOf(p) * 0.5f;
    const glm::vec4 color = Linear(effect.ColorOf(p));
    const Vertex tl{c - right * half + up * half, glm::vec2(0, 0), color};
    const Vertex tr{c + right * half + up * half, glm::vec2(1, 0), color};
    const Vertex br{c + right * half - up * half, glm::vec2(1, 1), color};
    const Vertex bl{c - right * half - up * half, glm::vec2(0, 1), color};
    vertices_.insert(vertices_.end(), {tl, bl, br, tl, br, tr});
  }
  const TextureCache::Bound sprite = textures.Get(*frame.world, effect.Desc().texture);
  // When the cache returns its fallback texture, shape 0 draws a soft dot in place of the sprite.
  runs_.push_back({first, static_cast<GLsizei>(vertices_.size()) - first, sprite.isFallback ? 0 : 2,
                   effect.Desc().blend == BlendMode::Additive, sprite.id});
  frame.stats->particlesDrawn += static_cast<int>(effect.Particles().size());
}

void EffectsPass::Draw(const FrameContext& frame, TextureCache& textures) {
  vertices_.clear();
  runs_.clear();
  // Must come before the trails are built, because BuildTrail copies this name into its runs.
  white_ = textures.Get(*frame.world, TextureId{}).id;
  frame.world->Trails().ForEach([&](TrailId, const Trail& t) { BuildTrail(t, frame); });
  frame.world->ParticleEffects().ForEach([&](ParticleEffectId, const ParticleEffect& e) { BuildParticles(e, frame, textures); });
  if (runs_.empty()) return;

  glBindBuffer(GL_ARRAY_BUFFER, buffer_.Id());
  // Respecifying the whole store each frame lets the driver provide fresh memory instead of
  // waiting for draws that still read the old data.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  program_.Use();
  program_.Set("uViewProj", frame.viewProj);
  program_.Set("uSprite", 0);
  SetFogUniforms(program_, frame);
  glBindVertexArray(vao_.Id());
  glEnable(GL_BLEND);
  // Without depth writes, overlapping translucent quads can't hide one another through the depth
  // buffer.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  for (const DrawRun& run : runs_) {
    // Alpha keeps coverage for the sky behind: blended sprites add theirs, glows add none.
    if (run.additive) {
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
      // For alpha the source counts in full: 0.5 drawn over 0.4 leaves 0.5 + 0.4 * 0.5 = 0.7.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    program_.Set("uShape", run.shape);
    program_.Set("uAdditive", run.additive ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
    ++frame.stats->drawCalls;
  }
  glBindVertexArray(0);
  // Has to be restored, since glClear also obeys the depth mask and a later depth clear would do
  // nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace rb::gl
