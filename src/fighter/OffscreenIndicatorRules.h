#pragma once
// The arithmetic of a fighter's floating label: where it sits on the screen (over the head, or
// clamped to the nearest edge, also for fighters behind the camera), which way its edge arrow
// turns, the health bar's size and extra-health marks, and the colours that tell the sides apart.
// Viewport coordinates run from (0, 0) bottom-left to (1, 1) top-right with z the depth in front
// of the camera; screen coordinates are pixels from the bottom-left.
#include <optional>
#include <span>
#include <string>

#include "platform/core/MathTypes.h"
#include "platform/ui/UiRect.h"

namespace rb {

/// v divided by the largest of 0, v.x, v.y and v.z, so that the largest component becomes 1. With
/// no positive component the division is by 0 and the result is not a number (or infinite).
[[nodiscard]] Vec3 Vector3Maxamize(const Vec3& v);

/// Where a label goes this frame.
struct IndicatorPlacement {
  bool outOfScreen = false;  ///< outside the view or behind the camera
  bool usable = false;       ///< false: no position can be had (behind the camera, both x and y ≥ 1)
  Vec3 screen{0.0f};         ///< pixels, clamped to the edge margin; z the depth (0 behind the camera)
};

/// The label's place for an anchor at `viewport` on a screen of `screenSize` pixels, kept
/// `edgeBuffer` pixels from every edge. A point behind the camera is mirrored through the view's
/// centre and pushed out to the edge on the fighter's side.
[[nodiscard]] IndicatorPlacement PlaceIndicator(const Vec3& viewport, const Vec2& screenSize, float edgeBuffer);

/// An edge icon at `p` (canvas units) moved off the display's controls `zones`, each grown by
/// `clearance`: it slides along the edge it sits on (up or down a side, along the top or bottom)
/// to the nearer free place, so it still points from the fighter's side; where the edge has none,
/// it steps in from the edge past the control. `canvas` is the canvas size.
[[nodiscard]] Vec2 KeepClearOf(Vec2 p, std::span<const UiRect> zones, float clearance, Vec2 canvas);

/// An edge icon at `p` moved along its edge, `spacing` at a time towards the middle of that edge,
/// until it is `spacing` from every icon already at `taken`, so icons that point the same way
/// stand side by side instead of on top of each other. Canvas units; `canvas` is the canvas size.
[[nodiscard]] Vec2 SpreadFrom(Vec2 p, std::span<const Vec2> taken, float spacing, Vec2 canvas);

/// The edge arrow's z angle in degrees, for the fighter at `cameraLocal` (the camera's own axes:
/// x right, y up). The arrow's picture points left at angle 0; angles turn counter-clockwise.
[[nodiscard]] float ArrowAngle(const Vec3& cameraLocal);

/// The health bar: its size in canvas units and, for fighters under 100, the maximum it takes
/// (none: the template's maximum stands).
struct HealthBarShape {
  Vec2 size{150.0f, 12.0f};
  std::optional<float> maxValue;
};
[[nodiscard]] HealthBarShape HealthBarFor(int maxHealth);

/// The marks over the bar for health above 100 ("-X-" per 20 started); none above 200, where the
/// last marks stay as they were.
[[nodiscard]] std::optional<std::string> ExtraHealthMarks(int health);

// ---- Sides at a glance ----
// The user's fighter is blue, its allies green, enemies red; in a death match every bot is an
// enemy with a hue of its own, so a crowd of one skin still reads fighter by fighter.

inline constexpr Color kUserColor{0.22f, 0.58f, 1.0f, 1.0f};
inline constexpr Color kAllyColor{0.24f, 0.86f, 0.42f, 1.0f};
inline constexpr Color kEnemyColor{1.0f, 0.27f, 0.25f, 1.0f};
inline constexpr Color kLeaderColor{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kPlainColor{1.0f, 1.0f, 1.0f, 1.0f};

/// Who a fighter is to the user, as its colours need it.
struct FighterSide {
  bool deathMatch = false;  ///< selectedMode 2: everyone against everyone
  bool isUser = false;
  int team = 0;             ///< 0 is the user's side
  int usernumber = -1;      ///< the death-match bots' numbers (2 to 10 and on)
};

/// The fighter's own colour: its ground ring, its edge icon and its label's bar.
[[nodiscard]] Color SideColor(const FighterSide& side);
/// The hue (0 to 1) of death-match bot `usernumber`: the numbers spread round the colour wheel by
/// the golden angle and leave out the user's blue.
[[nodiscard]] float DeathMatchHue(int usernumber);
/// A fully saturated, bright colour of hue `h` (0 to 1).
[[nodiscard]] Color HueColor(float h);

}  // namespace rb
