#pragma once
// A ribbon left behind its object as it moves (a swung weapon, a punch, a bullet): the object's
// world position is recorded each frame and each point fades out over `time` seconds of real
// time. Disabling the component removes the ribbon; Clear forgets its points at once (a pooled
// bullet that is fired again leaves no streak from its last flight).
#include "platform/core/ComponentRegistry.h"
#include "platform/render/RenderFieldTypes.h"
#include "platform/render/Trail.h"

namespace rb {

class RenderSystem;

class TrailRenderer : public Component {
 public:
  static constexpr const char* kTypeName = "TrailRenderer";

  float width = 0.3f;                   ///< Metres across at the head.
  float endWidth = 0;                   ///< Metres across at the oldest point.
  float time = 0.35f;                   ///< Seconds a point lives.
  float minVertexDistance = 0.08f;      ///< Metres the object moves before a new point is kept.
  Color color{1, 1, 1, 0.9f};           ///< At the head (sRGB, alpha).
  Color endColor{1, 1, 1, 0};           ///< At the oldest point: the fade.
  BlendMode blend = BlendMode::Transparent;  ///< Transparent or Additive.
  bool emitting = true;                 ///< While false no points are added; old ones fade.
  int maxPoints = 128;
  /// Read-out, refreshed each frame: the points the ribbon holds now (writing it does nothing).
  int pointCount = 0;

  /// Forgets every point; the next frame starts a fresh ribbon at the object.
  void Clear();

  /// The world trail; empty while disabled or without a render service.
  [[nodiscard]] TrailId Id() const { return id_; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// Moves the head to the object and applies changed fields (the render service calls it
  /// each frame before trails age).
  void Sync();
  /// Refreshes the read-outs after the world advanced.
  void ReadBack();

  static void Reflect(Fields<TrailRenderer>& f) {
    f("width", &TrailRenderer::width)("endWidth", &TrailRenderer::endWidth)("time", &TrailRenderer::time)(
        "minVertexDistance", &TrailRenderer::minVertexDistance)("color", &TrailRenderer::color)(
        "endColor", &TrailRenderer::endColor)("blend", &TrailRenderer::blend)("emitting", &TrailRenderer::emitting)(
        "maxPoints", &TrailRenderer::maxPoints)("pointCount", &TrailRenderer::pointCount);
    f.Op("Clear", &TrailRenderer::Clear);
  }

 private:
  [[nodiscard]] TrailDesc BuildDesc() const;
  void Release();

  RenderSystem* system_ = nullptr;
  TrailId id_{};
  TrailDesc applied_;
};

}  // namespace rb
