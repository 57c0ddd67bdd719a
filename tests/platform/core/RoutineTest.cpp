/*
 * Tests coroutine routines that components start and the engine resumes: when each kind of wait
 * ends, how a routine waits for another, and what stops one. Most routines push marks into their
 * Runner, so the marks after a number of frames show how far the body got. Frames last 1/60 s
 * unless a test says otherwise, and the expected frame counts follow from that.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace rb::test {
namespace {

// Runs a routine given as a lambda on its own component and records progress.
class Runner : public Component {
 public:
  static constexpr const char* kTypeName = "Runner";
  std::vector<std::string> marks;
};

class Routines : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestComponents(); }
  Runner& MakeRunner(const char* name = "R") { return engine.world().CreateObject(name).AddComponent<Runner>(); }
  // Waits end only while frames run, so tests move time forward with this and nothing else sleeps.
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.RunFrame(dt);
  }
  Engine engine;
};

// The wait and the mark are taken by value, so the coroutine keeps its own copies after the
// caller's temporaries are gone. The runner is a reference and has to outlive the routine.
Routine WaitThenMark(Runner& r, WaitSeconds wait, std::string mark) {
  co_await wait;
  r.marks.push_back(std::move(mark));
}

TEST_F(Routines, RunSynchronouslyUntilTheFirstWait) {
  Runner& r = MakeRunner();
  // Captures nothing and gets the runner as a parameter. A coroutine made from a lambda reads
  // captures through the lambda object, so those would depend on the lambda staying alive.
  auto body = [](Runner& r) -> Routine {
    r.marks.push_back("before");
    co_await NextFrame{};
    r.marks.push_back("after");
  };
  r.StartRoutine(body(r));
  // Starting a routine runs its body up to the first wait before returning, so the first mark is
  // there without a frame.
  EXPECT_EQ(r.marks, (std::vector<std::string>{"before"}));
  Frames(1);
  EXPECT_EQ(r.marks, (std::vector<std::string>{"before", "after"}));
}

TEST_F(Routines, EachWaitKindResumesAtItsPlace) {
  // Frames of 1/60 s: 0.1 s of game time is six frames; real time likewise.
  struct Case {
    const char* name;
    std::function<Routine(Runner&)> make;
    int framesBefore;  // frames that must pass without resuming
  };
  // The physics case must sit out one frame: 1/60 s is less than the 0.02 s step, and only the
  // second frame, at about 0.033 s, brings the first step. The 0.1 s waits end in the sixth frame,
  // so five pass without a mark.
  const std::vector<Case> cases = {
      {"next frame", [](Runner& r) -> Routine { co_await NextFrame{}; r.marks.push_back("x"); }, 0},
      {"game seconds", [](Runner& r) -> Routine { co_await WaitSeconds{0.1f}; r.marks.push_back("x"); }, 5},
      {"real seconds", [](Runner& r) -> Routine { co_await WaitRealSeconds{0.1f}; r.marks.push_back("x"); }, 5},
      {"physics step", [](Runner& r) -> Routine { co_await NextPhysicsStep{}; r.marks.push_back("x"); }, 1},
  };
  for (const auto& c : cases) {
    // A new engine starts with no leftover physics time, which the count for the physics case
    // relies on.
    Engine e;
    auto& r = e.world().CreateObject("R").AddComponent<Runner>();
    r.StartRoutine(c.make(r));
    for (int i = 0; i < c.framesBefore; ++i) {
      e.RunFrame(kFrame);
      EXPECT_TRUE(r.marks.empty()) << c.name << " resumed after " << i + 1 << " frames";
    }
    e.RunFrame(kFrame);
    EXPECT_EQ(r.marks.size(), 1u) << c.name;
  }
}

TEST_F(Routines, EndOfFrameResumesAfterTheLateCalls) {
  GameObject& o = engine.world().CreateObject("E");
  auto& rec = o.AddComponent<Recorder>();
  auto body = [](Recorder& r) -> Routine {
    co_await EndOfFrame{};
    r.Note("end-of-frame");
    co_await EndOfFrame{};
    r.Note("end-of-frame");
  };
  // Drops the create and enable lines that adding the Recorder has just written.
  CallLog().clear();
  rec.StartRoutine(body(rec));
  engine.RunFrame(0.01f);  // no physics step this frame
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"E:first", "E:frame", "E:late", "E:end-of-frame"}));
  engine.RunFrame(0.0f);
  EXPECT_EQ(CallLog().back(), "E:end-of-frame");
  // A wait begun at the end of one frame lasts until the end of the next, so two frames give two
  // lines. A frame of zero length still reaches its end.
  EXPECT_EQ(std::count(CallLog().begin(), CallLog().end(), "E:end-of-frame"), 2);
}

TEST_F(Routines, ConditionAndChildRoutines) {
  Runner& r = MakeRunner();
  bool open = false;
  auto child = [](Runner& r) -> Routine {
    r.marks.push_back("child start");
    co_await NextFrame{};
    r.marks.push_back("child end");
  };
  // The captured flag and child lambda are locals of this test, as is the parent lambda itself,
  // and they outlive the frames run here. Moving the start into a helper would break that.
  auto parent = [&](Runner& r) -> Routine {
    co_await WaitUntil{[&] { return open; }};
    r.marks.push_back("opened");
    co_await child(r);
    r.marks.push_back("parent end");
  };
  r.StartRoutine(parent(r));
  Frames(3);
  EXPECT_TRUE(r.marks.empty());
  open = true;
  Frames(1);
  // The child starts in the very frame in which the condition comes true and runs up to its own
  // first wait.
  EXPECT_EQ(r.marks, (std::vector<std::string>{"opened", "child start"}));
  Frames(1);
  // The parent goes on in the same frame in which the child ends, with no extra frame between
  // them.
  EXPECT_EQ(r.marks, (std::vector<std::string>{"opened", "child start", "child end", "parent end"}));
}

TEST_F(Routines, ASharedWaitObjectKeepsEachRoutinesOwnDeadline) {
  Runner& r = MakeRunner();
  // One wait object serves two routines started 0.25 s apart. If the deadline were kept in it, the
  // second start would disturb the first; the marks must come at 0.5 s and 0.75 s.
  const WaitSeconds shared{0.5f};
  r.StartRoutine(WaitThenMark(r, shared, "first"));
  Frames(15);  // 0.25 s
  r.StartRoutine(WaitThenMark(r, shared, "second"));
  Frames(15);  // 0.5 s: the first is due, the second only half way
  EXPECT_EQ(r.marks, (std::vector<std::string>{"first"}));
  Frames(15);
  EXPECT_EQ(r.marks, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Routines, TimeScaleZeroStopsGameTimeButNotRealTime) {
  Runner& r = MakeRunner();
  r.StartRoutine(WaitThenMark(r, WaitSeconds{0.1f}, "game"));
  auto real = [](Runner& r) -> Routine {
    co_await WaitRealSeconds{0.1f};
    r.marks.push_back("real");
  };
  auto physics = [](Runner& r) -> Routine {
    co_await NextPhysicsStep{};
    r.marks.push_back("physics");
  };
  r.StartRoutine(real(r));
  r.StartRoutine(physics(r));
  // Set before the first frame, so neither game time nor physics moves at all. The 60 frames are a
  // full second of real time, well past the 0.1 s wait.
  engine.time().SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(r.marks, (std::vector<std::string>{"real"}));
  EXPECT_EQ(engine.time().PhysicsStepCount(), 0u);
  engine.time().SetTimeScale(1);
  Frames(6);
  // Six frames bring 0.1 s of game time and five physics steps, enough for both waiting routines.
  // Only the number of marks is checked, not which of the two came first.
  EXPECT_EQ(r.marks.size(), 3u);
}

TEST_F(Routines, StopOnDeactivationAndDestructionButNotOnDisable) {
  auto loop = [](Runner& r) -> Routine {
    for (;;) {
      r.marks.push_back("tick");
      co_await NextFrame{};
    }
  };
  struct Case {
    const char* what;
    std::function<void(GameObject&, Runner&)> act;
    bool keepsRunning;
  };
  const std::vector<Case> cases = {
      {"component disabled", [](GameObject&, Runner& r) { r.SetEnabled(false); }, true},
      {"object deactivated", [](GameObject& o, Runner&) { o.SetActive(false); }, false},
      {"parent deactivated", [](GameObject& o, Runner&) { o.Parent()->SetActive(false); }, false},
      {"object destroyed", [](GameObject& o, Runner&) { o.world().Destroy(o); }, false},
      {"stopped explicitly", [](GameObject&, Runner& r) { r.StopAllRoutines(); }, false},
  };
  // Each case lets the loop run one frame, acts on it, runs a frame for the action to settle, and
  // then compares the marks across two more frames.
  for (const auto& c : cases) {
    Engine e;
    GameObject& parent = e.world().CreateObject("P");
    GameObject& o = e.world().CreateObject("O", &parent);
    Runner& r = o.AddComponent<Runner>();
    r.StartRoutine(loop(r));
    e.RunFrame(kFrame);
    Ref<Runner> ref(&r);
    c.act(o, r);
    e.RunFrame(kFrame);  // a destroyed object is gone after this frame
    // The destroyed case has no runner left to ask, so both counts are 0 and agree trivially. For
    // that case the scheduler count below is the check that tells.
    const size_t before = ref ? ref->marks.size() : 0;
    e.RunFrame(kFrame);
    e.RunFrame(kFrame);
    const size_t after = ref ? ref->marks.size() : 0;
    if (c.keepsRunning) {
      // A disabled component keeps its routines, so the loop adds one tick in each of the two
      // frames.
      EXPECT_EQ(after, before + 2) << c.what;
    } else {
      EXPECT_EQ(after, before) << c.what;
      EXPECT_EQ(e.scheduler().Count(), 0u) << c.what;
    }
  }
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnObjectStopsAtItsNextWait) {
  Runner& r = MakeRunner();
  auto body = [](Runner& r) -> Routine {
    r.gameObject().SetActive(false);
    r.marks.push_back("after deactivation");
    co_await NextFrame{};
    r.marks.push_back("never");
  };
  r.StartRoutine(body(r));
  Frames(2);
  // Deactivation does not cut the body short: it runs on to its next wait and is dropped there, so
  // code between the two still takes effect.
  EXPECT_EQ(r.marks, (std::vector<std::string>{"after deactivation"}));
  EXPECT_EQ(engine.scheduler().Count(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectDoesNothing) {
  Runner& r = MakeRunner();
  r.gameObject().SetActive(false);
  bool ran = false;
  auto body = [&]() -> Routine {
    ran = true;
    co_return;
  };
  // Calling body() only builds the routine, and on an inactive object StartRoutine turns it down,
  // so not even the part before a first wait may run.
  EXPECT_FALSE(r.StartRoutine(body()));
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace rb::test
