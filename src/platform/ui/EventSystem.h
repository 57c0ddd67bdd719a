#pragma once
// Routes the mouse, every finger and the keyboard to the interface. A pointer going down hits the
// topmost element under it (the last drawn raycast target, top canvas first); the press goes to
// the nearest control from that element up through its parents and the drag to the nearest one
// that drags. A click is a down and an up on the same control with no drag taken by another one
// in between; the control decides whether it is interactable. The interface ray cast lists every
// raycast target under a point, topmost first. While a pointer is over an element, or holds one
// it went down on, IsPointerOverUI says so, so the 3D camera's look input can leave it alone.
//
// When fingers are on the screen the mouse is ignored: the window system moves the mouse along
// with the first finger, and that pointer must not press things a second time.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/MathTypes.h"
#include "platform/ui/PointerHandler.h"

namespace rb {

class Canvas;
class Graphic;
class InputState;
class Selectable;
class UiBehaviour;
class UiSystem;

/// One element under a point.
struct UiHit {
  GameObject* object = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
};

class EventSystem {
 public:
  /// Screen pixels a pointer must move before a drag starts (for controls that want it).
  static constexpr float kDragThresholdPixels = 10.0f;

  explicit EventSystem(UiSystem& ui);

  // ---- Ray cast (uses the last layout) ----
  /// Every raycast target under `screenPixels` (bottom-left origin), topmost first.
  std::vector<UiHit> RaycastAll(Vec2 screenPixels) const;
  /// The same at a point in canvas units.
  std::vector<UiHit> RaycastAllCanvas(Vec2 canvasPoint) const;
  /// The topmost element under a canvas point; null when none.
  GameObject* TopHitCanvas(Vec2 canvasPoint) const;

  // ---- Pointers ----
  /// True while pointer `pointerId` (kMousePointerId or a touch id) is over an interface element
  /// or holds one it went down on.
  bool IsPointerOverUI(int pointerId = kMousePointerId) const;
  /// True when any pointer is.
  bool IsAnyPointerOverUI() const;
  /// Number of pointers known this frame (the mouse counts once it has a position).
  int PointerCount() const { return static_cast<int>(pointers_.size()); }

  // ---- Selection (keyboard focus) ----
  /// The selected control (the last one pressed, or reached with Tab); null when none.
  Selectable* Selected() const;
  /// Selects `selectable` (null: none), telling the old and the new one.
  void SetSelected(Selectable* selectable);
  /// True while an input field is being edited (the window shows the text input method then).
  bool WantsTextInput() const;

  // ---- Sounds ----
  /// Called with a control's sound path when it fires ("sounds/button_click"); the application
  /// plays it. Empty: silent.
  void SetPressSoundHook(std::function<void(const std::string& soundPath)> hook) { pressSound_ = std::move(hook); }
  /// Asks the hook to play `soundPath` (nothing for an empty path).
  void PlayPressSound(const std::string& soundPath) const;

  // ---- The frame ----
  /// Routes the frame's pointer, wheel and key events from `input` (the layout must be current).
  void Process(const InputState& input);
  /// Lets go of every pointer (cancelled: no clicks), as when the scene changes.
  void CancelAll();

 private:
  struct Pointer {
    int id = kMousePointerId;
    Vec2 position{0.0f};
    Vec2 delta{0.0f};
    Vec2 pressPosition{0.0f};
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool pressedOverUi = false;
    bool listed = false;
    Ref<GameObject> hover;
    Ref<UiBehaviour> hoverTarget;
    Ref<UiBehaviour> press;
    Ref<UiBehaviour> drag;
  };

  Pointer& PointerFor(int id);
  const Pointer* FindPointer(int id) const;
  Pointer* FindPointer(int id);
  PointerEvent EventFor(const Pointer& p) const;
  void Press(Pointer& p);
  void Move(Pointer& p, Vec2 position);
  void Release(Pointer& p, bool cancelled);
  void BeginDrag(Pointer& p);
  void UpdateHover(Pointer& p, bool highlight);
  void ProcessMouse(const InputState& input);
  void ProcessTouches(const InputState& input);
  void ProcessKeys(const InputState& input);
  std::vector<Selectable*> NavigableSelectables() const;
  /// Moves the focus to the nearest usable control in `direction` (from none: the top-left one).
  void MoveSelection(Selectable* from, glm::ivec2 direction);

  UiSystem* ui_;
  std::vector<Pointer> pointers_;
  Ref<UiBehaviour> selected_;
  bool navigated_ = false;  ///< the selection was reached with keys or a pad, not a pointer
  bool mouseSuppressed_ = false;
  std::function<void(const std::string&)> pressSound_;
};

/// The nearest component from `object` up through its parents that takes pointer events of the
/// kind `wants` picks (null when none); inactive and disabled ones are passed over.
UiBehaviour* FindPointerHandler(GameObject* object, bool (*wants)(const PointerHandler&));

}  // namespace rb
