// The arithmetic of bot navigation on its own: proxy speeds, the order of the destination rules,
// random acts, the stuck timer, the mode reset, the look-ahead line, the "far" search, mesh points
// and where a walking body heads along its path to the proxy.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

#include "fighter/BotNavRules.h"

namespace rb {
namespace {

// Checks the navigation rules as plain function calls on hand-made inputs, with no scene and no
// running frames. Most tests are tables that send each row through one function and name the row
// on failure. The stuck timer is different: its result depends on the previous step, so the test
// feeds each returned timer back in. Rows sit close to the limits of a rule on purpose, so moving
// a limit or swapping two rules should break a row.
TEST(ProxySpeed, WalkSpeedThreeGivesTheTableOfSpeeds) {
  // 3 × 30/13 = 6.92, 3 × 20/13 = 4.62, 3 × 10/13 = 2.31 m/s.
  struct Case {
    float navDistance;
    bool reverseMode, stuckMode;
    float speed;
  };
  // Below 0.5 m the proxy is fast in every mode tested. From 0.5 to 3 m, both ends included, it
  // goes at walk factor, and beyond 3 m it stops. The modes shift this: at 1.5 m stuck slows 4.62
  // to 2.31, reverse raises it to 6.92, and both together give 4.62 again. At 3.5 m reverse alone
  // still gives 0, while stuck gives 2.31 and both give 4.62.
  const Case cases[] = {
      {3.5f, false, false, 0.0f},       {3.5f, true, false, 0.0f},        {20.0f, false, false, 0.0f},
      {0.2f, false, false, 6.9230769f}, {0.2f, true, true, 6.9230769f},   {0.0f, false, true, 6.9230769f},
      {1.5f, false, false, 4.6153846f}, {1.5f, false, true, 2.3076923f},  {1.5f, true, false, 6.9230769f},
      {1.5f, true, true, 4.6153846f},   {3.5f, false, true, 2.3076923f},  {3.5f, true, true, 4.6153846f},
      {0.5f, false, false, 4.6153846f}, {3.0f, false, false, 4.6153846f}, {3.01f, false, false, 0.0f},
      {0.49f, false, true, 6.9230769f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(3.0f * ProxySpeedFactor(c.navDistance, c.reverseMode, c.stuckMode), c.speed, 1e-5f)
        << "navDistance " << c.navDistance << " reverse " << c.reverseMode << " stuck " << c.stuckMode;
  }
  // The factors are the single-precision values of the fractions, not rounded decimals.
  EXPECT_EQ(kProxyFastFactor, 30.0f / 13.0f);
  EXPECT_EQ(kProxyWalkFactor, 20.0f / 13.0f);
  EXPECT_EQ(kProxySlowFactor, 10.0f / 13.0f);
}

TEST(ProxyGoal, FirstMatchingRuleInItsOrder) {
  struct Case {
    ProxyGoalInputs in;
    ProxyGoal goal;
  };
  ProxyGoalInputs chasing;
  chasing.active = true;
  chasing.hasTarget = true;
  chasing.wanderPointNear = true;
  ProxyGoalInputs close = chasing;
  close.targetInCircleRange = true;
  // The inputs come in by value, so each call leaves its base set unchanged for the rows that
  // reuse it.
  const auto with = [](ProxyGoalInputs in, bool reverse, bool reset) {
    in.reverseMode = reverse;
    in.resetAgentPos = reset;
    return in;
  };
  ProxyGoalInputs avoiding = close;
  avoiding.avoiding = true;
  ProxyGoalInputs passive = close;
  passive.active = false;
  ProxyGoalInputs noTarget = close;
  noTarget.hasTarget = false;
  // Without a target, the near wander point is what asks for a new one. The copy below differs in
  // that flag alone and keeps its present point.
  ProxyGoalInputs farWander = noTarget;
  farWander.wanderPointNear = false;
  // Several rules match the early rows at once, so they fix the priority: the reset offset beats
  // reverse mode, and reverse beats circling the target and wandering. Avoiding, being passive and
  // having no target each turn a close chase into a new wander point.
  const Case cases[] = {
      {with(close, true, true), ProxyGoal::ResetOffset},
      {with(close, true, false), ProxyGoal::Body},
      {with(close, false, true), ProxyGoal::ResetOffset},
      {close, ProxyGoal::CircleTarget},
      {chasing, ProxyGoal::Target},
      {avoiding, ProxyGoal::NewWander},
      {passive, ProxyGoal::NewWander},
      {noTarget, ProxyGoal::NewWander},
      {farWander, ProxyGoal::Wander},
      {with(farWander, true, false), ProxyGoal::Body},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(ChooseProxyGoal(cases[i].in), cases[i].goal) << "case " << i;
}

TEST(RandomActs, DrawsMapToTheirActs) {
  struct Case {
    int draw;
    bool active;
    BotAct act;
  };
  // The idle rows pin both ends of the range: when not active, 30 and 35 idle but 29 and 36 do
  // not; when active, 31 still idles and 32 does not. Picking or dropping and jumping ignore the
  // mood.
  const Case cases[] = {
      {20, false, BotAct::PickDrop}, {21, true, BotAct::PickDrop}, {10, false, BotAct::Jump}, {10, true, BotAct::Jump},
      {30, true, BotAct::Idle},      {31, true, BotAct::Idle},     {32, true, BotAct::None},  {35, true, BotAct::None},
      {30, false, BotAct::Idle},     {35, false, BotAct::Idle},    {36, false, BotAct::None}, {29, false, BotAct::None},
      {0, false, BotAct::None},      {99, false, BotAct::None},    {11, false, BotAct::None}, {22, false, BotAct::None},
  };
  for (const Case& c : cases) EXPECT_EQ(BotActOfDraw(c.draw, c.active), c.act) << c.draw << " active " << c.active;
}

TEST(StuckTimer, StartsAfterHalfASecondAndRunsDownFaster) {
  constexpr float dt = 1.0f / 60.0f;
  StuckTimerStep s;
  int frames = 0;
  // The cap of 100 frames ends the loop if the timer never starts, so the test fails instead of
  // hanging.
  while (!s.start && frames < 100) {
    s = NextStuckTimer(s.timer, true, dt);
    ++frames;
  }
  EXPECT_TRUE(s.start);
  // Half a second is 30 frames of 1/60 s. One more is allowed because the summed steps may land
  // just short of the limit.
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 31);

  // Moving again: 0.3 s of stalling are undone in 0.2 s.
  float timer = 0.3f;
  // Running down takes 1.5 times the frame time, 0.025 s a frame, so 0.3 s needs 12 frames, or 13
  // with rounding.
  int down = 0;
  while (timer > 0.0f && down < 100) {
    const StuckTimerStep next = NextStuckTimer(timer, false, dt);
    EXPECT_FALSE(next.start);
    timer = next.timer;
    ++down;
  }
  EXPECT_GE(down, 12);
  EXPECT_LE(down, 13);
  // At or below zero it stays put.
  EXPECT_EQ(NextStuckTimer(0.0f, false, dt).timer, 0.0f);
  // The last step down may overshoot zero. Such a small negative value is kept as it is, neither
  // clamped nor lowered further.
  EXPECT_EQ(NextStuckTimer(-0.01f, false, dt).timer, -0.01f);
}

TEST(ProxyModes, ClearedWhenTogetherAndCallBackWhenFarBehind) {
  struct Case {
    ProxyModes before;
    float navDistance;
    bool mayCallBack;
    ProxyModes after;
  };
  // Under 0.5 m both modes clear, whether or not a call back is allowed. Beyond 5 m reverse mode
  // takes the value of mayCallBack, so it can be switched off as well as on, while stuck mode is
  // left alone. At exactly 5 m nothing changes: reverse stays true there but turns false at 5.1
  // without permission.
  const Case cases[] = {
      {{true, true}, 0.4f, true, {false, false}},  {{true, false}, 0.4f, false, {false, false}},
      {{false, true}, 2.0f, true, {false, true}},  {{true, true}, 5.0f, false, {true, true}},
      {{false, false}, 5.1f, true, {true, false}}, {{true, true}, 5.1f, false, {false, true}},
      {{false, true}, 7.0f, true, {true, true}},   {{false, false}, 0.5f, true, {false, false}},
  };
  for (const Case& c : cases) {
    const ProxyModes m = ResetProxyModes(c.before, c.navDistance, c.mayCallBack);
    EXPECT_EQ(m.reverseMode, c.after.reverseMode) << c.navDistance;
    EXPECT_EQ(m.stuckMode, c.after.stuckMode) << c.navDistance;
  }
}

TEST(LookAhead, RunsFromBehindTheRootToItsReachThreeMetresUp) {
  // The arguments are root, forward, up and reach. Three up from (1, 2, 3) is (1, 5, 3); one step
  // back gives z = 2 and a reach of 4 gives z = 7.
  const LineSegment l = LookAheadLine(Vec3(1, 2, 3), Vec3(0, 0, 1), Vec3(0, 1, 0), 4.0f);
  EXPECT_EQ(l.from, Vec3(1, 5, 2));
  EXPECT_EQ(l.to, Vec3(1, 5, 7));
  // A turned root: the directions are the root's own.
  const LineSegment t = LookAheadLine(Vec3(0), Vec3(1, 0, 0), Vec3(0, 1, 0), 3.0f);
  EXPECT_EQ(t.from, Vec3(-1, 3, 0));
  EXPECT_EQ(t.to, Vec3(3, 3, 0));
}

TEST(WalkState, WalksOnlyAwakeWithTheProxyAwayOrSpinning) {
  struct Case {
    BotWalkState s;
    bool walks;
  };
  // The flags are filled by position, so reordering the bools in BotWalkState would change these
  // rows without a compile error. The sixth flag lets the bot walk despite the fifth flag and a
  // distance of 0 (last row), but does not overrule the third (fifth row).
  const Case cases[] = {
      {{true, false, false, false, false, false, 1.0f}, true},
      {{true, false, false, false, false, false, 0.5f}, false},
      {{false, false, false, false, false, false, 1.0f}, false},
      {{true, true, false, false, false, false, 1.0f}, false},
      {{true, false, true, false, false, true, 1.0f}, false},
      {{true, false, false, true, false, false, 1.0f}, false},
      {{true, false, false, false, true, false, 1.0f}, false},
      {{true, false, false, false, true, true, 0.0f}, true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(BotWantsToWalk(cases[i].s), cases[i].walks) << "case " << i;
}

TEST(FarSearch, KeepsAFarDestinationAndEndsOnSmallArenas) {
  const Vec3 root(0, 1.4f, 0);
  struct Case {
    const char* name;
    Vec3 current;
    std::vector<Vec3> draws;  // repeated when the search asks for more
    Vec3 result;
    int drawsMade;
  };
  // A point exactly 15 away already counts as far, so it costs no draw. In the third row 5 is too
  // near and 16 is taken, so the draw at 30 is never made. When no draw is far enough, the search
  // stops after kFarSearchDraws and returns the farthest point seen, the current one included.
  const Case cases[] = {
      {"already 15 away stays", Vec3(15, 1.4f, 0), {Vec3(30, 0, 0)}, Vec3(15, 1.4f, 0), 0},
      {"far one taken at once", Vec3(3, 0, 0), {Vec3(0, 0, 20)}, Vec3(0, 0, 20), 1},
      {"first far one wins", Vec3(3, 0, 0), {Vec3(5, 0, 0), Vec3(0, 0, 16), Vec3(0, 0, 30)}, Vec3(0, 0, 16), 2},
      {"small arena: farthest seen", Vec3(3, 0, 0), {Vec3(5, 0, 0), Vec3(0, 0, 9), Vec3(2, 0, 2)}, Vec3(0, 0, 9),
       kFarSearchDraws},
      {"current farthest stays", Vec3(12, 1.4f, 0), {Vec3(1, 0, 0)}, Vec3(12, 1.4f, 0), kFarSearchDraws},
  };
  for (const Case& c : cases) {
    int made = 0;
    // The counter both picks the draw, wrapping round the list, and records how often the search
    // asked.
    const Vec3 r = FarDestination(c.current, root, [&] { return c.draws[static_cast<size_t>(made++) % c.draws.size()]; });
    EXPECT_EQ(r, c.result) << c.name;
    EXPECT_EQ(made, c.drawsMade) << c.name;
  }
  // With no draw function there is nothing to search, so even a near destination comes back
  // unchanged.
  EXPECT_EQ(FarDestination(Vec3(1, 0, 0), root, nullptr), Vec3(1, 0, 0));
}

TEST(SteerPoint, HeadsForTheNextTurnOfThePathThenTheProxy) {
  // The body stands 1.2 m above the mesh; the proxy's mesh point lies just below the proxy.
  const Vec3 root(12, 1.2f, -1.2f), proxy(11.9f, 0.05f, 1.9f);
  const Vec3 start(12, 0, -1.5f), end(11.9f, 0, 1.9f);
  const Vec3 turnA(13, 0, -1.4f), turnB(13, 0, 1.4f);
  struct Case {
    const char* name;
    Vec3 root;
    // Holds the whole path, its start and end points included. The start is never the answer, and
    // the proxy takes the place of the end.
    std::vector<Vec3> turns;
    Vec3 steer;
  };
  // A turn counts as reached by ground distance: 0.22 m and 0.25 m away pass on to the next point,
  // 0.35 m does not, though the root is 1.2 m above the mesh each time.
  const Case cases[] = {
      {"no path: the proxy", root, {}, proxy},
      {"a lone point: the proxy", root, {start}, proxy},
      {"one straight leg: the proxy itself, not its mesh point", root, {start, end}, proxy},
      {"round a wall's end: the first turn", root, {start, turnA, turnB, end}, turnA},
      {"first turn reached, height aside", turnA + Vec3(0.2f, 1.2f, 0.1f), {start, turnA, turnB, end}, turnB},
      {"last turn reached: the proxy", turnB + Vec3(0, 1.2f, -0.25f), {turnB - Vec3(0, 0, 0.3f), turnB, end}, proxy},
      {"just short of the turn", turnA + Vec3(-0.35f, 1.2f, 0), {start, turnA, turnB, end}, turnA},
  };
  for (const Case& c : cases) EXPECT_EQ(SteerPointOnPath(c.turns, c.root, proxy), c.steer) << c.name;
}

TEST(MeshPoint, BlendsTheCornersAndStaysInsideTheTriangle) {
  const Vec3 a(0, 0, 0), b(4, 0, 0), c(0, 1, 4);
  EXPECT_EQ(PointInTriangle(a, b, c, 0, 0), a);
  EXPECT_EQ(PointInTriangle(a, b, c, 1, 0), b);
  EXPECT_EQ(PointInTriangle(a, b, c, 0.3f, 1), c);
  // Halfway from a to b is (2, 0, 0), and halfway from there to c is (1, 0.5, 2): the first number
  // slides along a–b, the second pulls towards c.
  EXPECT_EQ(PointInTriangle(a, b, c, 0.5f, 0.5f), Vec3(1, 0.5f, 2));
  // The normal is not scaled to length 1; it is (0, -16, 4), so the tolerances below apply to
  // products about 16.5 times the plain distance.
  const Vec3 n = glm::cross(b - a, c - a);
  // Steps of 0.125 are exact in binary, so both loops really reach 1.0 and the 81 points include
  // the triangle's edges and corners.
  for (float r1 = 0.0f; r1 <= 1.0f; r1 += 0.125f) {
    for (float r2 = 0.0f; r2 <= 1.0f; r2 += 0.125f) {
      const Vec3 p = PointInTriangle(a, b, c, r1, r2);
      EXPECT_NEAR(glm::dot(p - a, n), 0.0f, 1e-4f);  // in the triangle's plane
      // Each of these three products is positive on the inner side of one edge and zero on it; the
      // small negative margin absorbs rounding for points on the edge. Using the triangle's own
      // normal makes the check work for either winding.
      EXPECT_GE(glm::dot(glm::cross(b - a, p - a), n), -1e-4f);
      EXPECT_GE(glm::dot(glm::cross(c - b, p - b), n), -1e-4f);
      EXPECT_GE(glm::dot(glm::cross(a - c, p - c), n), -1e-4f);
    }
  }
}

}  // namespace
}  // namespace rb
