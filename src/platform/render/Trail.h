#pragma once
// A ribbon left behind a moving point (a swung weapon, a punch, a bullet): recent positions that
// fade out over `time` seconds.
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/RenderTypes.h"

namespace rb {

/// How a trail looks and how long it lingers.
struct TrailDesc {
  float width = 0.3f;                           ///< Metres across at the head.
  float endWidth = 0.0f;                        ///< Metres across at the oldest point.
  float time = 0.35f;                           ///< Seconds a recorded point lives.
  float minVertexDistance = 0.08f;              ///< Metres the head moves before a new point is kept.
  RenderColor color{1.0f, 1.0f, 1.0f, 0.9f};    ///< At the head (sRGB).
  RenderColor endColor{1.0f, 1.0f, 1.0f, 0.0f}; ///< At the oldest point: the fade.
  BlendMode blend = BlendMode::Transparent;     ///< Transparent or Additive (Opaque draws as Transparent).
  bool emitting = true;                         ///< While false, no points are added; old ones fade.
  int maxPoints = 128;                          ///< Oldest points are dropped beyond this.
};

/// One recorded point of a trail.
struct TrailPoint {
  glm::vec3 position{0.0f};
  float age = 0.0f;  ///< Seconds since it was recorded.
};

/// The trail's recorded points and head. Values that are not finite or negative fall back to the
/// defaults above.
class Trail {
 public:
  /// An empty trail with this look.
  explicit Trail(const TrailDesc& desc = {});

  /// Moves the head to `position` (world); records a point when the head has moved at least
  /// `minVertexDistance` since the last one and the trail is emitting. A non-finite position is ignored.
  void SetHead(const glm::vec3& position);
  /// Ages the points by `dt` seconds and drops those older than `time`.
  void Update(float dt);
  /// Forgets every point (a teleported object leaves no streak); the next head starts afresh.
  void Clear();
  /// Starts or stops adding points.
  void SetEmitting(bool emitting);
  /// Replaces the look; points are kept.
  void SetDesc(const TrailDesc& desc);

  /// The look in use (after fallbacks).
  [[nodiscard]] const TrailDesc& Desc() const { return desc_; }
  /// Recorded points, oldest first.
  [[nodiscard]] std::span<const TrailPoint> Points() const { return points_; }
  /// Where the head is now (valid when HasHead()).
  [[nodiscard]] glm::vec3 Head() const { return head_; }
  [[nodiscard]] bool HasHead() const { return hasHead_; }

  /// Width in metres and colour (sRGB) at a point of age `age`.
  [[nodiscard]] float WidthAt(float age) const;
  [[nodiscard]] RenderColor ColorAt(float age) const;

 private:
  TrailDesc desc_;
  std::vector<TrailPoint> points_;
  glm::vec3 head_{0.0f};
  bool hasHead_ = false;
};

}  // namespace rb
