#include "fighter/OffscreenIndicatorRules.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace rb {

namespace {
constexpr float kFullHealthBar = 100.0f;
constexpr float kBarGrowth = 25.0f;
constexpr float kBarHeight = 12.0f;
constexpr float kWideBar = 150.0f;
// The user's blue sits near hue 0.6; death-match bots keep this far from it on the wheel.
constexpr float kUserHue = 0.6f;
constexpr float kUserHueGap = 0.07f;
constexpr float kGoldenTurn = 0.618034f;
}  // namespace

Vec3 Vector3Maxamize(const Vec3& v) {
  const float m = std::max({0.0f, v.x, v.y, v.z});
  return v / m;
}

IndicatorPlacement PlaceIndicator(const Vec3& viewport, const Vec2& screenSize, float edgeBuffer) {
  IndicatorPlacement p;
  Vec3 v = viewport;
  p.outOfScreen = v.x > 1.0f || v.x < 0.0f || v.y > 1.0f || v.y < 0.0f || v.z < 0.0f;
  if (v.z < 0.0f) v = Vector3Maxamize(Vec3(1.0f - v.x, 1.0f - v.y, 0.0f));
  const Vec3 s(v.x * screenSize.x, v.y * screenSize.y, v.z);
  // A margin wider than half the screen leaves only the middle line.
  const float right = std::max(edgeBuffer, screenSize.x - edgeBuffer);
  const float top = std::max(edgeBuffer, screenSize.y - edgeBuffer);
  const float x = std::clamp(s.x, edgeBuffer, right);
  const float y = std::clamp(s.y, edgeBuffer, top);
  p.usable = !std::isnan(x) && !std::isnan(y) && !std::isnan(s.z);
  p.screen = Vec3(x, y, s.z);
  return p;
}

namespace {
// The nearer way out of [lo, hi] for a point at v, staying within [0, size].
float OutOf(float v, float lo, float hi, float size) {
  const bool downFits = lo >= 0.0f;
  const bool upFits = hi <= size;
  if (downFits && (!upFits || v - lo <= hi - v)) return lo;
  return upFits ? hi : v;
}

// Strictly inside: an icon moved onto a zone's border is clear of it.
bool Inside(const UiRect& r, Vec2 p) { return p.x > r.min.x && p.x < r.max.x && p.y > r.min.y && p.y < r.max.y; }
}  // namespace

Vec2 KeepClearOf(Vec2 p, std::span<const UiRect> zones, float clearance, Vec2 canvas) {
  // Sliding off one control can land on its neighbour (the attack stick, then the look pad), so
  // the zones are tried again until none holds the icon.
  for (size_t pass = 0; pass <= zones.size(); ++pass) {
    bool moved = false;
    for (const UiRect& zone : zones) {
      const UiRect grown{zone.min - Vec2(clearance), zone.max + Vec2(clearance)};
      if (!Inside(grown, p)) continue;
      // Along the edge the icon sits on, so it keeps pointing from the fighter's side.
      const float fromSide = std::min(p.x, canvas.x - p.x);
      const float fromEnd = std::min(p.y, canvas.y - p.y);
      const Vec2 before = p;
      if (fromSide <= fromEnd) p.y = OutOf(p.y, grown.min.y, grown.max.y, canvas.y);
      else p.x = OutOf(p.x, grown.min.x, grown.max.x, canvas.x);
      moved = moved || p != before;
    }
    if (!moved) break;
  }
  // No free place along the edge (a phone's right side is controls from top to bottom): step in
  // from the edge, past the control.
  for (const UiRect& zone : zones) {
    const UiRect grown{zone.min - Vec2(clearance), zone.max + Vec2(clearance)};
    if (!Inside(grown, p)) continue;
    const float fromSide = std::min(p.x, canvas.x - p.x);
    const float fromEnd = std::min(p.y, canvas.y - p.y);
    if (fromSide <= fromEnd) p.x = p.x < canvas.x * 0.5f ? grown.max.x : grown.min.x;
    else p.y = p.y < canvas.y * 0.5f ? grown.max.y : grown.min.y;
  }
  return p;
}

Vec2 SpreadFrom(Vec2 p, std::span<const Vec2> taken, float spacing, Vec2 canvas) {
  const bool onSide = std::min(p.x, canvas.x - p.x) <= std::min(p.y, canvas.y - p.y);
  const Vec2 step = onSide ? Vec2(0.0f, p.y < canvas.y * 0.5f ? spacing : -spacing)
                           : Vec2(p.x < canvas.x * 0.5f ? spacing : -spacing, 0.0f);
  for (size_t tries = 0; tries <= taken.size(); ++tries) {
    const bool crowded = std::any_of(taken.begin(), taken.end(),
                                     [&](const Vec2& t) { return glm::length(t - p) < spacing - 1e-3f; });
    if (!crowded) break;
    p += step;
  }
  return p;
}

float ArrowAngle(const Vec3& cameraLocal) {
  constexpr float kDegrees = 57.29578f;
  return -90.0f - std::atan2(cameraLocal.x, cameraLocal.y) * kDegrees;
}

HealthBarShape HealthBarFor(int maxHealth) {
  HealthBarShape shape;
  if (maxHealth < static_cast<int>(kFullHealthBar)) {
    shape.size = Vec2(static_cast<float>(maxHealth) + kBarGrowth, kBarHeight);
    shape.maxValue = static_cast<float>(maxHealth);
  } else {
    shape.size = Vec2(kWideBar, kBarHeight);
  }
  return shape;
}

std::optional<std::string> ExtraHealthMarks(int health) {
  if (health < 101) return std::string();
  if (health > 200) return std::nullopt;
  const int marks = (health - 101) / 20 + 1;
  std::string text = "-";
  for (int i = 0; i < marks; ++i) text += "X-";
  return text;
}

float DeathMatchHue(int usernumber) {
  // Golden-angle steps give neighbours far-apart hues however many bots there are.
  const float step = std::fmod(static_cast<float>(std::max(usernumber, 0)) * kGoldenTurn, 1.0f);
  // Squeeze the wheel so the gap round the user's blue is never drawn.
  const float span = 1.0f - 2.0f * kUserHueGap;
  return std::fmod(kUserHue + kUserHueGap + step * span, 1.0f);
}

Color HueColor(float h) {
  const float r = std::clamp(std::fabs(h * 6.0f - 3.0f) - 1.0f, 0.0f, 1.0f);
  const float g = std::clamp(2.0f - std::fabs(h * 6.0f - 2.0f), 0.0f, 1.0f);
  const float b = std::clamp(2.0f - std::fabs(h * 6.0f - 4.0f), 0.0f, 1.0f);
  // Lifted toward white a little, so dark hues (pure blue, violet) still read on a dark ground.
  constexpr float kLift = 0.15f;
  return Color(r + (1.0f - r) * kLift, g + (1.0f - g) * kLift, b + (1.0f - b) * kLift, 1.0f);
}

Color SideColor(const FighterSide& side) {
  if (side.isUser) return kUserColor;
  if (side.deathMatch) return HueColor(DeathMatchHue(side.usernumber));
  return side.team == 0 ? kAllyColor : kEnemyColor;
}

}  // namespace rb
