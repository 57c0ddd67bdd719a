#pragma once
// World-space guide lines that game code asks for during a frame, a development aid: the
// developer overlay draws the lines of the last frame over the picture (through the active
// camera), so screenshots and the game's own picture never show them. A frame's lines replace
// the ones before, so a flag switched off leaves nothing behind.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/MathTypes.h"

namespace rb {

struct GuideLine {
  Vec3 from{0.0f};
  Vec3 to{0.0f};
  Color color{1.0f};  ///< RGBA in [0, 1]
};

class GuideLines {
 public:
  /// More lines than this in one frame are dropped (a flag left on in a crowd stays cheap).
  static constexpr size_t kMaxLinesPerFrame = 4096;

  /// Adds a line for `frame` (Time::CurrentFrame); the lines of an earlier frame go first.
  void Add(int64_t frame, const Vec3& from, const Vec3& to, const Color& color) {
    if (frame != frame_) {
      lines_.clear();
      frame_ = frame;
    }
    if (lines_.size() < kMaxLinesPerFrame) lines_.push_back({from, to, color});
  }
  /// The lines added during `frame`; none when that frame added none.
  std::span<const GuideLine> Of(int64_t frame) const {
    return frame == frame_ ? std::span<const GuideLine>(lines_) : std::span<const GuideLine>();
  }

 private:
  std::vector<GuideLine> lines_;
  int64_t frame_ = -1;
};

}  // namespace rb
