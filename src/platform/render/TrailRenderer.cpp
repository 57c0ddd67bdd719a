/*
 * Mirrors the component's fields and its object's position into a trail held by the render world.
 * OnEnable creates the trail and attaches to the render system; from then on Sync pushes changes
 * in and ReadBack copies the point count out. id_ tells whether a trail exists, and Release
 * empties it, so a disable followed by a destroy frees the trail once.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace rb {
namespace {
// A field added to TrailDesc must be added here and in BuildDesc, or edits to it won't reach the
// world.
bool SameDesc(const TrailDesc& a, const TrailDesc& b) {
  return a.width == b.width && a.endWidth == b.endWidth && a.time == b.time && a.minVertexDistance == b.minVertexDistance &&
         a.color == b.color && a.endColor == b.endColor && a.blend == b.blend && a.emitting == b.emitting &&
         a.maxPoints == b.maxPoints;
}
}  // namespace

TrailDesc TrailRenderer::BuildDesc() const {
  TrailDesc d;
  d.width = width;
  d.endWidth = endWidth;
  d.time = time;
  d.minVertexDistance = minVertexDistance;
  d.color = color;
  d.endColor = endColor;
  d.blend = blend;
  d.emitting = emitting;
  d.maxPoints = maxPoints;
  return d;
}

void TrailRenderer::OnCreate() { system_ = RenderSystem::Of(engine()); }

void TrailRenderer::OnEnable() {
  if (!system_) return;
  RenderWorld& world = system_->World();
  applied_ = BuildDesc();
  id_ = world.CreateTrail(applied_);
  (void)world.SetHead(id_, transform().Position());
  system_->Attach(*this);
}

void TrailRenderer::OnDisable() { Release(); }

void TrailRenderer::OnDestroy() { Release(); }

void TrailRenderer::Release() {
  if (!system_ || !id_.IsSet()) return;
  system_->Detach(*this);
  (void)system_->World().Destroy(id_);
  id_ = {};
  pointCount = 0;
}

void TrailRenderer::Clear() {
  if (!system_ || !id_.IsSet()) return;
  (void)system_->World().Clear(id_);
  pointCount = 0;
}

void TrailRenderer::Sync() {
  // A set id implies that system_ is not null, because OnEnable checks it before creating the
  // trail.
  if (!id_.IsSet()) return;
  RenderWorld& world = system_->World();
  const TrailDesc desc = BuildDesc();
  // Compared with what was last sent, not with the trail's own settings: Trail replaces
  // out-of-range values, so such a field would look changed on every call.
  if (!SameDesc(desc, applied_)) {
    applied_ = desc;
    (void)world.SetTrailDesc(id_, desc);
  }
  const glm::vec3 head = transform().Position();
  if (IsFinite(head)) (void)world.SetHead(id_, head);
}

void TrailRenderer::ReadBack() {
  const Trail* trail = id_.IsSet() ? system_->World().FindTrail(id_) : nullptr;
  pointCount = trail ? static_cast<int>(trail->Points().size()) : 0;
}

}  // namespace rb
