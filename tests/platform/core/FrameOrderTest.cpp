/*
 * Pins the order in which the engine calls components and how frame time turns into physics steps.
 * Most of the tests add a Recorder, run frames of a chosen length and compare the shared call log
 * with an exact list; the timing tests read the engine's clock instead. Frame lengths are picked
 * against the 0.02 s physics step, so the number of steps in a frame is known beforehand.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace rb::test {
namespace {

class FrameOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestComponents();
    // The log outlives a single test, so lines from an earlier one would break the exact
    // comparisons.
    CallLog().clear();
  }
  Engine engine;
};

TEST_F(FrameOrder, FirstFrameRunsInTheDocumentedOrder) {
  GameObject& o = engine.world().CreateObject("A");
  o.AddComponent<Recorder>();
  // Creation and enable calls happen at once, the rest in the frame.
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"A:create", "A:enable"}));
  CallLog().clear();
  engine.RunFrame(0.02f);  // exactly one physics step
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"A:first", "A:physics", "A:frame", "A:late"}));
}

class Spawner : public Component {
 public:
  static constexpr const char* kTypeName = "SpawnerForOrderTest";
  bool spawned = false;
  void OnPhysicsStep() override {
    // Limits the spawner to one child. The test runs two steps, and a second B would add its own
    // lines to the log.
    if (spawned) return;
    spawned = true;
    GameObject& child = world().CreateObject("B");
    child.AddComponent<Recorder>();
  }
};

TEST_F(FrameOrder, ObjectMadeDuringAPhysicsStepStartsBeforeItsOwnStep) {
  engine.world().CreateObject("S").AddComponent<Spawner>();
  engine.RunFrame(0.04f);  // two steps: B is made in the first and must start before the second
  // B:physics appears once because B misses the step that made it and takes part only in the
  // second.
  const std::vector<std::string> expected = {"B:create", "B:enable", "B:first", "B:physics", "B:frame", "B:late"};
  EXPECT_EQ(CallLog(), expected);
}

TEST_F(FrameOrder, StepsFollowScaledTimeWithAtMostFivePerFrame) {
  struct Case {
    float timeScale;
    float frame;
    int steps;
  };
  // Steps are frame time times scale, divided by 0.02 s: 0.5 times 0.04 gives one step. A frame of
  // 0.5 s would owe 25 but stops at five.
  for (const Case c : {Case{1, 0.02f, 1}, Case{1, 0.1f, 5}, Case{1, 0.5f, 5}, Case{0, 0.1f, 0}, Case{0.5f, 0.04f, 1}}) {
    Engine e;
    e.time().SetTimeScale(c.timeScale);
    e.RunFrame(c.frame);
    EXPECT_EQ(e.time().PhysicsStepCount(), static_cast<uint64_t>(c.steps)) << c.timeScale << " " << c.frame;
  }
  // Three frames of 1/60 s owe 2.5 steps: two run, the half carries over.
  Engine e;
  for (int i = 0; i < 3; ++i) e.RunFrame(kFrame);
  EXPECT_EQ(e.time().PhysicsStepCount(), 2u);
  // Six frames of 1/60 s make 0.1 s, which is five steps. Losing the carried half would leave the
  // count at four.
  e.RunFrame(kFrame);
  e.RunFrame(kFrame);
  e.RunFrame(kFrame);
  EXPECT_EQ(e.time().PhysicsStepCount(), 5u);
}

struct Probe : Component {
  static constexpr const char* kTypeName = "DeltaProbe";
  float inStep = 0, inFrame = 0;
  void OnPhysicsStep() override { inStep = engine().time().DeltaTime(); }
  void OnFrame() override { inFrame = engine().time().DeltaTime(); }
};

TEST_F(FrameOrder, DeltaTimeIsTheFixedStepInsideAPhysicsCall) {
  auto& p = engine.world().CreateObject("P").AddComponent<Probe>();
  engine.time().SetTimeScale(2);
  // Scaled by two, this frame lasts 0.04 s of game time and runs two steps, each of which still
  // sees 0.02 s.
  engine.RunFrame(0.02f);
  EXPECT_FLOAT_EQ(p.inStep, 0.02f);
  EXPECT_FLOAT_EQ(p.inFrame, 0.04f);
}

TEST_F(FrameOrder, DeactivationDisablesAndActivationResumes) {
  GameObject& parent = engine.world().CreateObject("P");
  GameObject& child = engine.world().CreateObject("C", &parent);
  child.AddComponent<Recorder>();
  engine.RunFrame(0.02f);
  CallLog().clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  engine.RunFrame(0.02f);
  parent.SetActive(true);
  engine.RunFrame(0.02f);
  // There is no second C:first, since the first-frame call happens once in a component's life, and
  // the frame spent inactive leaves no lines.
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"C:disable", "C:enable", "C:physics", "C:frame", "C:late"}));
}

TEST_F(FrameOrder, ObjectMadeInactiveIsCreatedOnlyWhenActivated) {
  GameObject& parent = engine.world().CreateObject("P");
  parent.SetActive(false);
  GameObject& child = engine.world().CreateObject("C", &parent);
  child.AddComponent<Recorder>();
  // Adding a component below an inactive parent holds back even its create call until the parent
  // is activated.
  EXPECT_TRUE(CallLog().empty());
  parent.SetActive(true);
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"C:create", "C:enable"}));
}

}  // namespace
}  // namespace rb::test
