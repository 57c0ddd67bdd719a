/*
 * Loads small JSON scenes into a test world, steps them by frames and checks what the animators
 * write to transforms and image colours. The fixture tests share one scene and reach a pose either
 * by running time forward or by jumping to a fraction of a state with Play, which is read back
 * with no frame in between. Two further groups leave the scene aside: one feeds malformed clip
 * data to the parser and checks the reported line, the other evaluates curves directly. The
 * expected scales and angles come from the clip assets the scene names, so editing such a clip
 * means revisiting the numbers here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "platform/core/JsonSource.h"
#include "platform/core/Log.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ImageGraphic.h"

namespace rb {
namespace {

// The tests rely on the first listed state being the one that starts: "In" for Label, "Pulse" for
// Reward. Objects are looked up by bare name, so names must stay unique in the scene.
const char* kScene = R"({ "objects": [
  { "name": "Counter", "components": [ { "type": "Animator", "states": [
      { "name": "Bump", "clip": "animations/counter_bump" } ] } ] },
  { "name": "Reward", "components": [ { "type": "Image" }, { "type": "Animator", "states": [
      { "name": "Pulse", "clip": "animations/pulse", "speedParameter": "Excitement" },
      { "name": "Glow", "clip": "animations/glow" } ],
      "parameters": [ { "name": "Excitement", "value": 1 } ] } ] },
  { "name": "Fighter", "children": [ { "name": "LegController", "components": [ { "type": "Animator", "states": [
      { "name": "Walk", "clip": "animations/leg_idle", "blendClip": "animations/leg_swing",
        "blendParameter": "LegAnimator", "blendFrom": 0, "blendTo": 1 } ],
      "parameters": [ { "name": "LegAnimator", "value": 0 } ] } ] } ] },
  { "name": "Label", "components": [ { "type": "Animator", "states": [
      { "name": "In", "clip": "animations/pop_in", "next": "Idle" },
      { "name": "Idle", "clip": "animations/pulse" } ] } ] }
] })";

// The leg driver's z angle from the read-back Euler angles, as a signed angle.
float SignedZ(const GameObject& o) {
  // Euler angles can come back in the 0 to 360 range, where a swing to -35 reads as 325; 325 - 360
  // restores the sign the tests compare.
  const float z = o.transform().LocalEulerAngles().z;
  return z > 180.0f ? z - 360.0f : z;
}

// Each test gets a freshly loaded scene that has already run one frame. Run rounds to the nearest
// frame instead of truncating, because a product such as 0.3f * 60 need not be exactly 18 in
// floating point.
class Animators : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.Load(kScene));
    w.Frames(1);
  }
  // Runs `seconds` of frames (a whole number of 1/60 s).
  void Run(float seconds) { w.Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
  test::UiTestWorld w;
};

TEST_F(Animators, ACounterBumpsAndPlaysFromTheStartAgain) {
  GameObject& counter = w.Object("Counter");
  Animator& anim = w.Get<Animator>("Counter");
  // Thirty frames carry the state past the end of its clip. The state's time keeps counting there
  // while the pose is held, which is why NormalizedTime exceeds 1 below.
  Run(0.5f);
  EXPECT_NEAR(counter.transform().LocalScale().x, 1.0f, 1e-4) << "a clip that does not loop holds its end";
  EXPECT_GT(anim.NormalizedTime(), 1.0f);
  anim.Replay();
  EXPECT_NEAR(counter.transform().LocalScale().x, 1.0f, 1e-4) << "replayed: back at its first key";
  // Six frames after the replay the scale is at its peak, and twelve more bring it back to rest.
  // Had Replay not rewound the time, the scale would still be held at 1.
  Run(0.1f);
  EXPECT_NEAR(counter.transform().LocalScale().x, 1.3f, 1e-3) << "the peak of the bump";
  // The bump leaves z alone, so the scale is keyed per axis and not uniformly.
  EXPECT_NEAR(counter.transform().LocalScale().z, 1.0f, 1e-4);
  Run(0.2f);
  EXPECT_NEAR(counter.transform().LocalScale().x, 1.0f, 1e-4);
}

// The leg driver swings about z as much as the "LegAnimator" parameter says: not at all at 0,
// half at 0.5, fully at 1.
TEST_F(Animators, TheLegDriverSwingsWithItsParameter) {
  GameObject& leg = w.Object("LegController");
  Animator& anim = w.Get<Animator>("LegController");
  anim.Restart();
  std::vector<float> swings;
  for (const float p : {0.0f, 0.5f, 1.0f}) {
    // The parameter is set before Play because the angle is read straight after it, with no frame
    // to pick up a later change.
    anim.SetFloat("LegAnimator", p);
    anim.Play("Walk", 0.25f);  // a quarter of the way through: the forward peak
    swings.push_back(SignedZ(leg));
  }
  EXPECT_NEAR(swings[0], 0.0f, 1e-3);
  // With blendFrom 0 and blendTo 1, a parameter of 0.5 weighs both clips equally: halfway between
  // 0 and 35 degrees is 17.5.
  EXPECT_NEAR(swings[1], 17.5f, 1e-2);
  EXPECT_NEAR(swings[2], 35.0f, 1e-2);
  anim.Play("Walk", 0.75f);
  EXPECT_NEAR(SignedZ(leg), -35.0f, 1e-2) << "and back on the other side";
  // Looping: a whole period later it is where it was.
  anim.Play("Walk", 0.1f);
  const float before = SignedZ(leg);
  // These 48 frames are one full period, so the state goes from a tenth of the way through to the
  // same point of the next loop. The parameter is still 1 from the loop above, which keeps the
  // swing large enough to compare.
  Run(0.8f);
  EXPECT_NEAR(SignedZ(leg), before, 1e-2);
  EXPECT_EQ(anim.CurrentState(), "Walk");
}

TEST_F(Animators, ASpeedParameterRunsTheStateFasterAndFieldsAnimate) {
  Animator& anim = w.Get<Animator>("Reward");
  anim.Restart();
  Run(0.3f);
  const float atNormalSpeed = anim.StateTime();
  // Restarting puts the state's time back to zero, so both measurements cover the same 18 frames.
  // The scene starts "Excitement" at 1, which makes the first run the reference: about 0.3 s
  // against 0.6 s at double speed.
  anim.Restart();
  anim.SetFloat("Excitement", 2.0f);
  Run(0.3f);
  EXPECT_NEAR(anim.StateTime(), 2.0f * atNormalSpeed, 1e-3);

  // Glow names no speed parameter and is entered halfway through, so the Excitement of 2 set above
  // has no part in the alpha read next.
  anim.Play("Glow", 0.5f);
  EXPECT_NEAR(w.Get<ImageGraphic>("Reward").color.a, 0.55f, 1e-3) << "the image's alpha is keyed";
  EXPECT_NEAR(w.Get<ImageGraphic>("Reward").color.r, 1.0f, 1e-4) << "other channels are left alone";
}

TEST_F(Animators, EnablingRestartsTheDefaultStateAndAClipCanLeadToTheNext) {
  Animator& anim = w.Get<Animator>("Label");
  // The one frame run by SetUp is not enough to finish the pop-in, so the first state is still
  // current.
  EXPECT_EQ(anim.CurrentState(), "In");
  Run(0.5f);
  EXPECT_EQ(anim.CurrentState(), "Idle") << "the pop-in ends and the idle pulse follows";
  // No frame runs between the toggling and the checks, so enabling itself must select the first
  // state and apply its opening pose.
  anim.SetEnabled(false);
  anim.SetEnabled(true);
  EXPECT_EQ(anim.CurrentState(), "In");
  EXPECT_NEAR(w.Object("Label").transform().LocalScale().x, 0.3f, 1e-4) << "from its first frame";
}

// An animation that names something the object lacks says so once and animates the rest.
TEST(AnimatorBindings, MissingTargetsAreReportedAndSkipped) {
  test::UiTestWorld w;
  std::vector<std::string> warnings;
  // The sink keeps warnings alone, so other log levels do not disturb the count checked below. It
  // stores copies, since a string_view does not own its text.
  const int sink = AddLogSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  ASSERT_TRUE(w.Load(R"({ "objects": [ { "name": "Bare", "components": [ { "type": "Animator", "states": [
      { "name": "Glow", "clip": "animations/glow" }, { "name": "Pulse", "clip": "animations/pulse" } ] } ] } ] })"));
  // Three frames sample Glow several times, yet one warning is expected: the missing Image is
  // reported once, not per frame.
  w.Frames(3);
  w.Get<Animator>("Bare").Play("Pulse", 0.5f);
  RemoveLogSink(sink);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"Bare\" has no Image"), std::string::npos) << warnings[0];
  // Pulse needs just the transform, so it still plays on an object without an Image; 1.12 is its
  // scale halfway through.
  EXPECT_NEAR(w.Object("Bare").transform().LocalScale().x, 1.12f, 1e-3);
}

struct BadClip {
  const char* json;
  const char* message;  // what the error must say, after "clip.json:<line>: "
  // Counted from 1 within json: one \n before the faulty key gives 2, and the case with two gives
  // 3.
  int line;
};

TEST(AnimationClips, BadDataIsRefusedNamingTheLine) {
  // The cases are valid JSON that breaks a rule of the clip format: an unknown key, an unknown
  // axis, a key of the wrong size, times out of order, an unknown property and an unknown
  // interpolation.
  const BadClip cases[] = {
      {"{ \"tracks\": [] ,\n \"speed\": 2 }", "speed: unknown key", 2},
      {"{ \"tracks\": [\n { \"property\": \"localScale.q\", \"keys\": [[0, 1]] } ] }", "has no such axis", 2},
      {"{ \"tracks\": [\n { \"property\": \"localScale\",\n \"keys\": [[0, [1, 1, 1]], [0.5, 2]] } ] }", "every key needs 3 numbers", 3},
      {"{ \"tracks\": [\n { \"property\": \"Image.color.a\", \"keys\": [[0.5, 1], [0.2, 0]] } ] }", "keys must be in time order", 2},
      {"{ \"tracks\": [\n { \"property\": \"x\", \"keys\": [[0, 1]] } ] }", "is not localPosition", 2},
      {"{ \"tracks\": [\n { \"property\": \"active\", \"interpolation\": \"Bouncy\", \"keys\": [[0, 1]] } ] }", "interpolation: expected", 2},
  };
  for (const BadClip& c : cases) {
    SCOPED_TRACE(c.json);
    JsonSource source;
    std::string error;
    // Must succeed, so that the refusal that follows comes from the clip's own checks and not from
    // the JSON syntax.
    ASSERT_TRUE(ParseJsonSource("clip.json", c.json, source, error)) << error;
    AnimationClip clip;
    EXPECT_FALSE(AnimationClip::Parse(source, clip, error));
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test.
    EXPECT_EQ(error.rfind("clip.json:" + std::to_string(c.line) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(AnimationClips, CurvesInterpolateAsAsked) {
  AnimationCurve linear{{{0, 0}, {1, 10}}, CurveInterpolation::Linear};
  // A quarter of the way from 0 to 10 is 2.5. Times before the first key or after the last take
  // that key's value instead of extrapolating.
  EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 2.5f);
  EXPECT_FLOAT_EQ(linear.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(linear.Evaluate(5.0f), 10.0f);
  AnimationCurve step{{{0, 0}, {1, 10}}, CurveInterpolation::Step};
  // A step holds the earlier key's value until the next key, so just before time 1 it is still 0.
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 0.0f);
  AnimationCurve smooth{{{0, 0}, {1, 10}}, CurveInterpolation::Smooth};
  // The midpoint is the same as for a linear curve, so it cannot tell the two apart; the check at
  // 0.1 can, because a straight line would give exactly 1 there.
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 5.0f);
  EXPECT_LT(smooth.Evaluate(0.1f), 1.0f) << "eases out of the first key";
}

}  // namespace
}  // namespace rb
