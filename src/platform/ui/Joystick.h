#pragma once
// The on-screen stick. Its element is the touch area; `background` is the base and `handle` the
// knob, a child of the base placed at its centre. Fixed: the base stays where the layout puts
// it. Floating: the base appears where the touch began and stays there until release. Dynamic:
// as floating, and the base follows a finger dragged past its radius. Floating and dynamic bases
// are hidden while the stick rests. The radius is half the base's width times handleRange.
//
// Values: horizontal and vertical in [−1, 1] (right and up positive), their Direction, 0 inside
// the dead zone, optional per-axis snapping to −1, 0 or 1, and an axis restriction. Each stick
// follows the one pointer that pressed it, so two sticks take two fingers at once.
#include "platform/core/Reflection.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StickMath.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiEnums.h"

namespace rb {


class Joystick : public UiBehaviour, public PointerHandler {
 public:
  static constexpr const char* kTypeName = "Joystick";

  StickType joystickType = StickType::Fixed;
  AxisOptions axisOptions = AxisOptions::Both;
  /// Handle travel as a share of the base's half width.
  float handleRange = 1.0f;
  /// Share of the radius within which both values read 0.
  float deadZone = 0.0f;
  bool snapX = false;
  bool snapY = false;
  Ref<RectTransform> background;
  Ref<RectTransform> handle;
  /// The values after the last frame (for data and scenario queries; writing them does nothing).
  float horizontal = 0.0f;
  float vertical = 0.0f;

  // ---- Values ----
  float Horizontal() const;
  float Vertical() const;
  Vec2 Direction() const { return {Horizontal(), Vertical()}; }
  /// True while a pointer (or a scripted hold) holds it.
  bool IsPressed() const { return math_.IsPressed(); }
  /// The pointer holding it (kScriptedPointerId for a hold), or 0 when released.
  int PointerId() const { return pointerId_; }

  /// Changes the type at run time (the game's joystick setting); a press in progress is released.
  void SetType(StickType newType);
  /// Holds the stick at `value` (each axis in [−1, 1]) as a finger would: the handle goes to that
  /// share of the radius, and dead zone, snapping and axis options apply.
  void Hold(Vec2 value);
  /// Lets go of a hold or a pointer.
  void Release();

  // ---- Pointer ----
  PointerHandler* AsPointerHandler() override { return this; }
  bool TakesPress() const override { return true; }
  bool TakesDrag() const override { return true; }
  bool UsesDragThreshold() const override { return false; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

  void BeforeLayout() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;

  static void Reflect(Fields<Joystick>& f) {
    f("joystickType", &Joystick::joystickType)("axisOptions", &Joystick::axisOptions)("handleRange", &Joystick::handleRange)(
        "deadZone", &Joystick::deadZone)("snapX", &Joystick::snapX)("snapY", &Joystick::snapY)(
        "background", &Joystick::background)("handle", &Joystick::handle)("horizontal", &Joystick::horizontal)(
        "vertical", &Joystick::vertical);
    f.Op("Release", &Joystick::Release);
  }

 private:
  void Configure();
  float Radius();
  Vec2 RestCentre();
  Vec2 Restrict(Vec2 pointer) const;
  void PlaceParts();

  StickMath math_;
  int pointerId_ = 0;
  bool hasRest_ = false;
  Vec2 restAnchored_{0.0f};
  StickSettings applied_;
};

}  // namespace rb
