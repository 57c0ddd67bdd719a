#pragma once
// What the event system tells interface elements about pointers (the mouse and each finger).
// Positions are canvas units (y up from the canvas's bottom-left corner).
#include <glm/vec2.hpp>

namespace rb {

class GameObject;

/// The mouse's pointer id; touches use their Touch::id (0, 1, ...).
inline constexpr int kMousePointerId = -1;
/// The pointer of a scenario's or a test's scripted stick hold.
inline constexpr int kScriptedPointerId = -2;

struct PointerEvent {
  int pointerId = kMousePointerId;
  /// Where the pointer is now.
  glm::vec2 position{0.0f};
  /// Movement since the last event of this pointer.
  glm::vec2 delta{0.0f};
  /// Where it went down.
  glm::vec2 pressPosition{0.0f};
  /// The topmost element under the pointer (may be empty).
  GameObject* hit = nullptr;
};

/// Implemented by components that take pointer events. The event system gives a press to the
/// nearest object, from the topmost element hit up through its parents, with a component that
/// TakesPress, and a drag likewise to the nearest one that TakesDrag.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  /// Takes down, up and click.
  virtual bool TakesPress() const { return false; }
  /// Takes begin-drag, drag and end-drag.
  virtual bool TakesDrag() const { return false; }
  /// Takes the mouse wheel.
  virtual bool TakesScroll() const { return false; }
  /// False: dragging starts with the first movement (sliders, sticks), not after the pointer
  /// has moved a few pixels (scroll views, so taps on their buttons still click).
  virtual bool UsesDragThreshold() const { return true; }

  /// The mouse came over / left the element (fingers do not hover).
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  /// A pointer went down on the element.
  virtual void OnPointerDown(const PointerEvent&) {}
  /// The pointer that went down on this element went up (anywhere).
  virtual void OnPointerUp(const PointerEvent&) {}
  /// Down and up on this element, with no drag by another element in between.
  virtual void OnPointerClick(const PointerEvent&) {}
  /// A drag started (past the threshold, or at once), the pointer moved while dragging, and it
  /// went up or was cancelled.
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  /// The wheel turned by `notches` (y > 0 away from the user) over this element.
  virtual void OnScroll(const PointerEvent&, glm::vec2 /*notches*/) {}
};

}  // namespace rb
