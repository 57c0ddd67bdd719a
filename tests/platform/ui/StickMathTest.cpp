#include "platform/ui/StickMath.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace rb {
namespace {

enum class Act { Press, Drag, Release };

struct Step {
  Act act;
  glm::vec2 pointer;
  glm::vec2 value;  // (horizontal, vertical) expected after the step
  glm::vec2 base;   // expected base position
};

struct Script {
  const char* name;
  StickType type;
  std::vector<Step> steps;
};

void Expect(glm::vec2 got, glm::vec2 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
}

// Radius 100, resting at (500, 300). The same drag: press to the right of the rest position,
// pull far right, come back left of the press point, let go.
TEST(StickMath, EachTypeUnderAScriptedDrag) {
  const glm::vec2 rest(500, 300);
  const std::vector<Script> scripts = {
      {"fixed", StickType::Fixed,
       {{Act::Press, {550, 300}, {0.5f, 0}, rest},      // values from the rest position at once
        {Act::Drag, {800, 300}, {1, 0}, rest},          // clamped to the rim
        {Act::Drag, {500, 200}, {0, -1}, rest},
        {Act::Drag, {560, 380}, {0.6f, 0.8f}, rest},
        {Act::Release, {0, 0}, {0, 0}, rest}}},
      {"floating", StickType::Floating,
       {{Act::Press, {550, 300}, {0, 0}, {550, 300}},   // the base jumps to the touch
        {Act::Drag, {800, 300}, {1, 0}, {550, 300}},    // and stays however far it goes
        {Act::Drag, {500, 300}, {-0.5f, 0}, {550, 300}},
        {Act::Release, {0, 0}, {0, 0}, rest}}},
      {"dynamic", StickType::Dynamic,
       {{Act::Press, {550, 300}, {0, 0}, {550, 300}},
        {Act::Drag, {600, 300}, {0.5f, 0}, {550, 300}},  // inside the radius: base stays
        {Act::Drag, {800, 300}, {1, 0}, {700, 300}},     // past it: pulled along, 100 behind
        {Act::Drag, {650, 300}, {-0.5f, 0}, {700, 300}},
        {Act::Drag, {700, 100}, {0, -1}, {700, 200}},
        {Act::Release, {0, 0}, {0, 0}, rest}}},
  };
  for (const Script& script : scripts) {
    StickSettings settings;
    settings.type = script.type;
    settings.radius = 100;
    StickMath stick(settings, rest);
    EXPECT_EQ(stick.IsBaseVisible(), script.type == StickType::Fixed) << script.name;
    for (std::size_t i = 0; i < script.steps.size(); ++i) {
      const Step& step = script.steps[i];
      if (step.act == Act::Press) stick.Press(step.pointer);
      if (step.act == Act::Drag) stick.Drag(step.pointer);
      if (step.act == Act::Release) stick.Release();
      const std::string what = std::string(script.name) + " step " + std::to_string(i);
      Expect(stick.Direction(), step.value, what + " value");
      Expect(stick.BasePosition(), step.base, what + " base");
      Expect(stick.HandlePosition(), stick.BasePosition() + stick.Input() * 100.0f, what + " handle");
      EXPECT_EQ(stick.IsPressed(), step.act != Act::Release) << what;
    }
  }
}

TEST(StickMath, DeadZoneZeroesSmallPushesOnly) {
  StickSettings settings;
  settings.radius = 100;
  settings.deadZone = 0.2f;
  StickMath stick(settings, {0, 0});
  stick.Press({0, 0});
  const struct {
    glm::vec2 pointer;
    glm::vec2 value;
  } cases[] = {
      {{10, 10}, {0, 0}},   // 0.14 of the radius
      {{20, 0}, {0, 0}},    // on the edge
      {{21, 0}, {0.21f, 0}},  // just out: raw value, not rescaled
      {{0, -70}, {0, -0.7f}},
  };
  for (const auto& c : cases) {
    stick.Drag(c.pointer);
    Expect(stick.Direction(), c.value, "drag to " + std::to_string(c.pointer.x) + "," + std::to_string(c.pointer.y));
    if (c.value == glm::vec2(0.0f)) Expect(stick.HandlePosition(), stick.BasePosition(), "handle rests in the zone");
  }
}

TEST(StickMath, SnappingGivesEightDirectionsPerAxis) {
  struct Case {
    float degrees;  // direction of the push, anticlockwise from +x
    bool snapH, snapV;
    glm::vec2 value;
  };
  const float c30 = std::cos(0.5235988f), s30 = 0.5f;
  const Case cases[] = {
      {0, true, true, {1, 0}},      {30, true, true, {1, 1}},    {60, true, true, {1, 1}},
      {80, true, true, {0, 1}},     {100, true, true, {0, 1}},   {135, true, true, {-1, 1}},
      {200, true, true, {-1, 0}},   {235, true, true, {-1, -1}}, {250, true, true, {0, -1}},
      {315, true, true, {1, -1}},
      {30, true, false, {1, s30}},  {30, false, true, {c30, 1}}, {80, true, false, {0, std::sin(1.3962634f)}},
  };
  for (const Case& c : cases) {
    StickSettings settings;
    settings.radius = 100;
    settings.snapHorizontal = c.snapH;
    settings.snapVertical = c.snapV;
    StickMath stick(settings, {0, 0});
    const float a = c.degrees * 3.14159265f / 180.0f;
    stick.Press(glm::vec2(std::cos(a), std::sin(a)) * 100.0f);
    Expect(stick.Direction(), c.value, std::to_string(c.degrees) + " degrees");
    // The handle is never snapped.
    Expect(stick.Input(), glm::vec2(std::cos(a), std::sin(a)), std::to_string(c.degrees) + " input");
  }
}

TEST(StickMath, ReleaseResetsAndStrayCallsAreHarmless) {
  StickSettings settings;
  settings.type = StickType::Dynamic;
  settings.radius = 50;
  StickMath stick(settings, {100, 100});
  stick.Drag({300, 300});  // not pressed: ignored
  Expect(stick.Direction(), {0, 0}, "drag before press");
  stick.Press({200, 200});
  stick.Drag({400, 200});
  stick.Drag({NAN, 0});  // ignored
  Expect(stick.Direction(), {1, 0}, "after a non-finite drag");
  stick.SetRestPosition({10, 10});  // the pressed base stays where the touch took it
  Expect(stick.BasePosition(), {350, 200}, "base while pressed");
  stick.Release();
  Expect(stick.Direction(), {0, 0}, "released");
  Expect(stick.BasePosition(), {10, 10}, "base back at the new rest");
  Expect(stick.HandlePosition(), {10, 10}, "handle on the base");
  EXPECT_FALSE(stick.IsBaseVisible());

  stick.Press({20, 10});
  settings.type = StickType::Fixed;
  settings.radius = -5;  // sanitised
  stick.SetSettings(settings);
  EXPECT_FALSE(stick.IsPressed());
  EXPECT_GT(stick.Settings().radius, 0.0f);
}

}  // namespace
}  // namespace rb
