/*
 * Keeps a short history of head positions, oldest first, and works out the width and colour of a
 * point from its age. SetHead appends points of age zero at the back and Update ages them all by
 * the same step, so the oldest sit at the front and expired ones can be cut off as one block. The
 * constructor and SetDesc both sanitise the settings, and the interpolation relies on that.
 */
#include "platform/render/Trail.h"

#include <algorithm>
#include <cmath>

namespace rb {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TrailDesc Sanitized(TrailDesc d) {
  const TrailDesc fallback;
  const auto keep = [](float v, float lo, float def) { return std::isfinite(v) && v >= lo ? v : def; };
  d.width = keep(d.width, 0.0f, fallback.width);
  d.endWidth = keep(d.endWidth, 0.0f, fallback.endWidth);
  // Zero is refused here, unlike in the other fields, because WidthAt and ColorAt divide by this
  // value.
  d.time = d.time > 0.0f && std::isfinite(d.time) ? d.time : fallback.time;
  d.minVertexDistance = keep(d.minVertexDistance, 0.0f, fallback.minVertexDistance);
  d.maxPoints = std::clamp(d.maxPoints, 2, 4096);
  return d;
}

}  // namespace

Trail::Trail(const TrailDesc& desc) : desc_(Sanitized(desc)) {}

void Trail::SetHead(const glm::vec3& position) {
  if (!Finite(position)) return;
  head_ = position;
  hasHead_ = true;
  if (!desc_.emitting) return;
  if (!points_.empty() && glm::distance(points_.back().position, position) < desc_.minVertexDistance) return;
  points_.push_back({position, 0.0f});
  if (static_cast<int>(points_.size()) > desc_.maxPoints) points_.erase(points_.begin());
}

void Trail::Update(float dt) {
  // The negated test also rejects NaN, which would otherwise spoil every age for good.
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  for (TrailPoint& p : points_) p.age += dt;
  const auto alive = std::find_if(points_.begin(), points_.end(), [&](const TrailPoint& p) { return p.age < desc_.time; });
  points_.erase(points_.begin(), alive);
}

void Trail::Clear() {
  points_.clear();
  hasHead_ = false;
}

void Trail::SetEmitting(bool emitting) { desc_.emitting = emitting; }

void Trail::SetDesc(const TrailDesc& desc) {
  desc_ = Sanitized(desc);
  if (static_cast<int>(points_.size()) > desc_.maxPoints) {
    // Keeps the newest points: with 10 stored and a cap of 4, the first 6 go.
    points_.erase(points_.begin(), points_.end() - desc_.maxPoints);
  }
}

float Trail::WidthAt(float age) const {
  // With the default look, age 0.175 over time 0.35 gives t = 0.5 and a width of 0.15.
  const float t = std::clamp(age / desc_.time, 0.0f, 1.0f);
  return desc_.width + (desc_.endWidth - desc_.width) * t;
}

RenderColor Trail::ColorAt(float age) const {
  const float t = std::clamp(age / desc_.time, 0.0f, 1.0f);
  return desc_.color + (desc_.endColor - desc_.color) * t;
}

}  // namespace rb
