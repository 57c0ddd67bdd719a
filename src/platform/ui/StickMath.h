#pragma once
// The logic of an on-screen stick, apart from how it is drawn or hit: where its base is, where its
// handle is, and the values it gives for a press, drag and release. Positions are in one frame
// of the caller's choosing (canvas units, y up), the same for pointer, base and radius.
#include <glm/vec2.hpp>

namespace rb {

enum class StickType {
  Fixed,     ///< the base stays where it rests
  Floating,  ///< the base appears where the touch begins and stays there until release
  Dynamic,   ///< as Floating, and the base follows a touch dragged past the radius
};

struct StickSettings {
  StickType type = StickType::Fixed;
  /// Handle travel for a full value, in the pointer's units (at least 0.001).
  float radius = 100.0f;
  /// Share of the radius within which both values read 0 (clamped to [0, 1]).
  float deadZone = 0.0f;
  /// Snapping: the axis reads -1, 0 or 1: ±1 while the stick points within 67.5° of that axis's
  /// direction, else 0 (both on: eight directions).
  bool snapHorizontal = false;
  bool snapVertical = false;
};

class StickMath {
 public:
  /// A released stick whose base rests at `restPosition`.
  explicit StickMath(const StickSettings& settings = {}, glm::vec2 restPosition = glm::vec2(0.0f));

  // --- Pointer ---
  /// A pointer went down on the stick at `pointer` (a Floating or Dynamic base moves there).
  void Press(glm::vec2 pointer);
  /// The pressing pointer moved; ignored while released.
  void Drag(glm::vec2 pointer);
  /// The pointer let go: values return to 0, the handle to the base, the base to its rest.
  void Release();

  // --- Values ---
  /// Horizontal value in [-1, 1] (right is positive), snapped when snapHorizontal.
  float Horizontal() const;
  /// Vertical value in [-1, 1] (up is positive), snapped when snapVertical.
  float Vertical() const;
  /// (Horizontal(), Vertical()).
  glm::vec2 Direction() const { return {Horizontal(), Vertical()}; }
  /// The handle's offset from the base over the radius: inside the unit circle, 0 within the
  /// dead zone, never snapped.
  glm::vec2 Input() const { return input_; }

  // --- Drawing ---
  /// Centre of the base (where the stick's background is drawn).
  glm::vec2 BasePosition() const { return base_; }
  /// Base plus Input() × radius.
  glm::vec2 HandlePosition() const;
  /// A pointer holds the stick.
  bool IsPressed() const { return pressed_; }
  /// A Fixed base always shows; the others only while pressed.
  bool IsBaseVisible() const { return pressed_ || settings_.type == StickType::Fixed; }

  // --- Set-up ---
  /// Changes the settings (values are sanitised); a press in progress is released.
  void SetSettings(const StickSettings& settings);
  const StickSettings& Settings() const { return settings_; }
  /// Moves the rest position; a released or Fixed base moves with it.
  void SetRestPosition(glm::vec2 restPosition);
  glm::vec2 RestPosition() const { return rest_; }

 private:
  void Update(glm::vec2 pointer);
  float Snap(float value, bool horizontal) const;

  StickSettings settings_;
  glm::vec2 rest_{0.0f};
  glm::vec2 base_{0.0f};
  glm::vec2 input_{0.0f};
  bool pressed_ = false;
};

}  // namespace rb
