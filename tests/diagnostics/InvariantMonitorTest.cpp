/*
 * Puts a loose crate into a small arena, breaks one rule at a time and checks what
 * InvariantMonitor reports. The monitor takes the steps itself and gathers broken rules in a
 * verdict for the current match, which BeginMatch starts afresh. A kind of break is listed once
 * per match, however many steps it lasts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "diagnostics/InvariantMonitor.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace rb {
namespace {

// A floor, a kinematic-free loose crate, and the monitor watching from the first step.
struct Arena {
  // The match begins once floor and crate exist, so the monitor's first step already sees both.
  Arena() {
    World& w = engine.world();
    GameObject& floor = w.CreateObject("Floor");
    floor.transform().SetPosition(Vec3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>();
    crate = &w.CreateObject("Crate");
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    monitor.BeginMatch("test");
  }
  void Step() { monitor.SimulateStep(0.02f); }
  // The kind must stand at the very start of a line; details may follow it.
  bool Broke(const std::string& kind) const {
    for (const std::string& line : monitor.Current().broken)
      if (line.rfind(kind, 0) == 0) return true;
    return false;
  }

  // Must stay above the monitor: members are built in this order, and the monitor is given the
  // engine when it is built.
  Engine engine;
  InvariantMonitor monitor{engine};
  GameObject* crate = nullptr;
};

TEST(InvariantMonitor, EachKindOfBreakIsReportedOnceAndAHealthyArenaHoldsThemAll) {
  struct Case {
    const char* name;
    void (*provoke)(Arena&);
    const char* kind;  // empty: nothing may break
  };
  // The two crates under the floor bracket the limit: 9.5 m down is still accepted, 40 m down
  // counts as fallen out.
  const Case cases[] = {
      {"resting crate", [](Arena& a) { a.crate->transform().SetPosition(Vec3(0, 0.5f, 0)); }, ""},
      {"crate 9 m under the floor", [](Arena& a) { a.crate->transform().SetPosition(Vec3(0, -9.5f, 0)); }, ""},
      {"crate fallen out", [](Arena& a) { a.crate->transform().SetPosition(Vec3(0, -40, 0)); }, "loose body below the arena"},
      {"non-finite pose",
       [](Arena& a) { a.crate->transform().SetPosition(Vec3(std::numeric_limits<float>::quiet_NaN(), 0, 0)); },
       "non-finite transform"},
      {"error logged", [](Arena&) { LogError("test", "something went wrong"); }, "error logged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arena arena;
    c.provoke(arena);
    // Three steps let a lasting break show up again, which the size check below needs to prove
    // that repeats are left out.
    for (int i = 0; i < 3; ++i) arena.Step();
    const InvariantMonitor::Verdict v = arena.monitor.Current();
    EXPECT_EQ(v.steps, 3);
    if (std::string(c.kind).empty()) {
      EXPECT_TRUE(v.broken.empty()) << v.broken.front();
    } else {
      EXPECT_TRUE(arena.Broke(c.kind));
      EXPECT_EQ(v.broken.size(), 1u) << "the first of a kind is enough; repeats are not listed";
    }
  }
}

TEST(InvariantMonitor, ANewMatchStartsWithACleanSheet) {
  Arena arena;
  arena.crate->transform().SetPosition(Vec3(0, -40, 0));
  arena.Step();
  // Without a break in the first match the empty list at the end would prove nothing.
  ASSERT_FALSE(arena.monitor.Current().broken.empty());
  // The crate is lifted back before the new match begins; left at -40 it would break the rule
  // again on the next step.
  arena.crate->transform().SetPosition(Vec3(0, 1, 0));
  arena.monitor.BeginMatch("next");
  arena.Step();
  EXPECT_TRUE(arena.monitor.Current().broken.empty());
  EXPECT_EQ(arena.monitor.Current().label, "next");
}

}  // namespace
}  // namespace rb
