#pragma once
// One finger on the screen as the game sees it during a frame.
#include <glm/vec2.hpp>

namespace rb {

/// Where a touch is in its life during the current frame.
enum class TouchPhase {
  Began,       ///< the finger went down this frame
  Moved,       ///< it moved this frame
  Stationary,  ///< it is down and did not move this frame
  Ended,       ///< it was lifted this frame; the touch is gone next frame
  Canceled,    ///< the system took it away (focus lost, too many fingers); gone next frame
};

/// What a touch event reports; fed to InputState::OnTouch.
enum class TouchAction { Down, Move, Up, Cancel };

struct Touch {
  /// Small id that stays the same for the touch's whole life: the lowest id no other listed
  /// touch holds when it begins (so the first finger is 0, a second one 1, ...).
  int id = 0;
  /// Screen pixels, origin at the bottom-left corner, y up.
  glm::vec2 position{0.0f};
  /// Movement in screen pixels since the last frame (since it began, in its first frame).
  glm::vec2 delta{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace rb
