// Bots walking the navigation mesh with their real bodies: round a wall to a destination, out of
// stuck episodes at tall and low obstacles, circling a close target, replacing unreachable
// destinations, bringing a lost proxy back, and never walking off the arena's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "BotNavScene.h"
#include "fighter/BotNavRules.h"

namespace rb::fighter_test {
namespace {

constexpr float kDt = FighterScene::kDt;

TEST(BotNav, WalksRoundAWallToADestinationAcrossIt) {
  // The proxy rounds the wall's end a few metres ahead of the body, and is then behind the wall
  // as seen from the body: a body heading straight at it presses into the corner for good.
  BotNavScene s(Vec2(40, 40));
  // From x = -20 to 12: the way round is the gap at the +x end.
  s.Box("Wall", Vec3(-4, 1.5f, 0), Vec3(32, 3, 1));
  s.Bake();
  RagdollPlayer& bot = s.Bot("Bot", Vec3(0, 0, -8));
  const Vec3 goal(0, 0, 10);
  bot.randomDestination = goal;
  bot.destinationDistance = glm::distance(bot.transform().Position(), goal);

  float nearest = 1e9f;
  float furthestX = -1e9f;
  float t = 0.0f;
  bool everStuck = false;
  for (; t < 25.0f && nearest > 5.5f; t += kDt) {
    // The bot's own rules draw a new wander point every few seconds; holding this one keeps the
    // test on the way round the wall.
    bot.randomDestination = goal;
    s.Steps(1);
    const Vec3 p = bot.transform().Position();
    nearest = std::min(nearest, GroundDistance(p, goal));
    furthestX = std::max(furthestX, p.x);
    everStuck = everStuck || bot.stuckMode;
    ASSERT_FALSE(std::abs(p.z) < 0.5f && p.x < 12.0f) << "through the wall at x " << p.x << ", t " << t;
  }
  std::printf("[around] reached within %.2f m after %.2f s, furthest x %.2f\n", nearest, t, furthestX);
  EXPECT_LE(nearest, 5.5f);
  EXPECT_GT(furthestX, 12.0f) << "went round the wall's end";
  // Following the proxy's way round, the body never stalls at the corner on the way.
  EXPECT_FALSE(everStuck);
}

// Times (s, from the start of the run) of the first frame each condition held; none when it never did.
struct Timeline {
  std::optional<float> stuck, reset, back, idleEnd, stuckEnd;
  float maxRise = 0.0f;
};

TEST(BotNav, WalkingIntoATallObstacleBacksTheProxyUpThenSendsItAside) {
  struct Case {
    const char* command;
    bool newWanderPoint;
  };
  const Case cases[] = {{"passive", true}, {"active", false}};
  for (const Case& c : cases) {
    BotNavScene s(Vec2(40, 40));
    s.Bake();
    // The mesh runs through it; the body walks into it. Higher than the look-ahead line.
    GameObject& block = s.UnbakedBox("Block", Vec3(0, 3, 2), Vec3(8, 6, 1));
    RagdollPlayer& bot = s.Bot("Bot", Vec3(0, 0, 0));
    bot.botCommand = c.command;
    const Vec3 goal(0, 0, 15);
    bot.randomDestination = goal;
    bot.destinationDistance = 15.0f;

    Timeline tl;
    bool sawObstacle = false, sawReverse = false;
    std::optional<Vec3> wanderAtStuck;
    float closest = 1e9f;
    Vec3 offset(0.0f);
    for (float t = 0.0f; t < 6.0f; t += kDt) {
      s.Steps(1);
      if (!tl.stuck && bot.stuckMode) {
        tl.stuck = t;
        sawObstacle = bot.frontRayObstacle.Get() == &block;
        sawReverse = bot.reverseMode;
        wanderAtStuck = bot.randomDestination;
      }
      if (tl.stuck && !tl.reset) closest = std::min(closest, bot.navDistance);
      if (tl.stuck && !tl.reset && s.Flag(bot, "resetAgentPos")) {
        tl.reset = t;
        offset = s.Vector(bot, "tempAgentPos");
        EXPECT_FALSE(bot.frontRayObstacle) << c.command;
      }
    }
    ASSERT_TRUE(tl.stuck) << c.command << ": never noticed being stuck";
    std::printf("[tall] %s: stuck at %.2f s, reset at %.2f s, proxy back to %.2f m, offset (%g, %g)\n", c.command,
                *tl.stuck, tl.reset.value_or(-1.0f), closest, offset.x, offset.z);
    EXPECT_LT(*tl.stuck, 2.0f) << c.command;
    EXPECT_TRUE(sawObstacle) << c.command;
    EXPECT_TRUE(sawReverse) << c.command;
    EXPECT_EQ(*wanderAtStuck != goal, c.newWanderPoint) << c.command;
    EXPECT_LT(closest, 1.0f) << c.command << ": the proxy came back to the body";
    ASSERT_TRUE(tl.reset) << c.command;
    EXPECT_NEAR(*tl.reset - *tl.stuck, kReverseSeconds, 0.1f) << c.command;
    EXPECT_EQ(offset.y, 0.0f);
    for (const float v : {offset.x, offset.z}) {
      EXPECT_EQ(v, std::round(v));
      EXPECT_GE(v, -10.0f);
      EXPECT_LE(v, 9.0f);
    }
  }
}

TEST(BotNav, CaughtOnSomethingLowStandsJumpsAndWalksOn) {
  BotNavScene s(Vec2(40, 40));
  s.Bake();
  s.UnbakedBox("Kerb", Vec3(0, 0.25f, 2), Vec3(8, 0.5f, 1));
  RagdollPlayer& bot = s.Bot("Bot", Vec3(0, 0, 0));
  bot.randomDestination = Vec3(0, 0, 15);
  bot.destinationDistance = 15.0f;
  const float standing = bot.transform().Position().y;

  Timeline tl;
  bool idleAtStuck = false, obstacleAtStuck = true;
  for (float t = 0.0f; t < 5.0f; t += kDt) {
    s.Steps(1);
    if (!tl.stuck && bot.stuckMode) {
      tl.stuck = t;
      idleAtStuck = bot.isIdling;
      obstacleAtStuck = static_cast<bool>(bot.frontRayObstacle);
    }
    if (!tl.stuck) continue;
    const float since = t - *tl.stuck;
    if (since < 0.45f) {
      EXPECT_LT(bot.transform().Position().y, standing + 0.2f) << "stands before the jump, " << since;
    }
    if (since < 1.3f) tl.maxRise = std::max(tl.maxRise, bot.transform().Position().y - standing);
    if (!tl.idleEnd && !bot.isIdling) tl.idleEnd = t;
    if (!tl.stuckEnd && !bot.stuckMode) tl.stuckEnd = t;
  }
  ASSERT_TRUE(tl.stuck) << "never noticed being stuck";
  std::printf("[low] stuck at %.2f s, rose %.2f m, walks again after %.2f s, episode over after %.2f s\n", *tl.stuck,
              tl.maxRise, tl.idleEnd.value_or(-1.0f) - *tl.stuck, tl.stuckEnd.value_or(-1.0f) - *tl.stuck);
  EXPECT_TRUE(idleAtStuck);
  EXPECT_FALSE(obstacleAtStuck) << "nothing at head height";
  EXPECT_GT(tl.maxRise, 0.5f) << "jumped";
  ASSERT_TRUE(tl.idleEnd && tl.stuckEnd);
  EXPECT_NEAR(*tl.idleEnd - *tl.stuck, 2 * kLowObstacleWait, 0.05f);
  EXPECT_NEAR(*tl.stuckEnd - *tl.stuck, 3 * kLowObstacleWait, 0.05f);
}

TEST(BotNav, CirclesACloseTargetWithANewOffsetEveryQuarterSecond) {
  BotNavScene s(Vec2(60, 60));
  s.Bake();
  RagdollPlayer& target = s.Spawn(0, Vec3(6, 0, 0), true);
  RagdollPlayer& bot = s.Bot("Bot", Vec3(0, 0, 0));
  // Frozen, the body stays at its distance from the target while the proxy circles.
  bot.isFrozen = true;
  bot.botCommand = "active";
  bot.targetEnemy = &target;
  s.SetField(bot, "attackDistance", "12");  // circles within 6.5 m
  NavMeshAgent& nav = *bot.agentNavMesh;

  std::vector<float> changes;
  Vec3 last = s.Vector(bot, "randomEnemyLoc");
  for (float t = 0.0f; t < 1.2f; t += kDt) {
    s.Steps(1);
    const Vec3 offset = s.Vector(bot, "randomEnemyLoc");
    // A new offset is drawn after the frame's rules ran; the proxy takes it in the next frame.
    const bool drawnNow = offset != last;
    if (drawnNow) {
      last = offset;
      changes.push_back(t);
      EXPECT_EQ(last.y, 0.0f);
      EXPECT_LE(std::abs(last.x), 12.0f);
      EXPECT_LE(std::abs(last.z), 12.0f);
    }
    if (!drawnNow && s.Flag(bot, "randomizeEnemyLoc")) {
      EXPECT_EQ(nav.destination, target.transform().Position() + offset) << t;
    }
  }
  ASSERT_GE(changes.size(), 4u);
  for (size_t i = 1; i < changes.size(); ++i) EXPECT_NEAR(changes[i] - changes[i - 1], 0.25f, 0.025f) << i;

  // Out of circling range: straight for the target.
  s.SetField(bot, "attackDistance", "5");
  s.Steps(20);
  EXPECT_FALSE(s.Flag(bot, "randomizeEnemyLoc"));
  EXPECT_EQ(nav.destination, target.transform().Position());
}

TEST(BotNav, AnUnreachableDestinationIsReplacedInTheSameFrame) {
  struct Case {
    const char* name;
    Vec3 point;
    bool replaced;
  };
  const Case cases[] = {
      {"on the floor", Vec3(-10, 0, 10), false},
      {"on top of a block no ramp reaches", Vec3(10, 2, 10), true},
  };
  for (const Case& c : cases) {
    BotNavScene s(Vec2(40, 40));
    s.Box("Block", Vec3(10, 1, 10), Vec3(6, 2, 6));
    s.Bake();
    RagdollPlayer& bot = s.Bot("Bot", Vec3(0, 0, 0));
    s.Steps(10);
    bot.randomDestination = c.point;
    bot.destinationDistance = glm::distance(bot.transform().Position(), c.point);
    s.Steps(1);
    EXPECT_EQ(bot.randomDestination != c.point, c.replaced) << c.name;
    if (!c.replaced) {
      s.Steps(10);
      EXPECT_EQ(bot.randomDestination, c.point) << c.name;
      EXPECT_EQ(bot.agentNavMesh->destination, c.point) << c.name;
    }
  }
}

TEST(BotNav, AProxyOffTheMeshReturnsOnlyFromWithinFiveMetres) {
  struct Case {
    const char* name;
    Vec3 at;
    bool back;
  };
  const Case cases[] = {
      {"3.5 m above the floor", Vec3(2, 3.5f, 2), true},
      {"8 m beyond the floor's edge", Vec3(28, 0, 0), false},
  };
  for (const Case& c : cases) {
    BotNavScene s(Vec2(40, 40));
    s.Bake();
    RagdollPlayer& bot = s.Bot("Bot", Vec3(0, 0, 0));
    bot.isFrozen = true;
    s.Steps(5);
    bot.agent->transform().SetPosition(c.at);
    s.Steps(1);  // the agent follows its moved object off the mesh
    EXPECT_FALSE(bot.agentNavMesh->isOnNavMesh) << c.name;
    s.Steps(3);
    EXPECT_EQ(bot.agentNavMesh->isOnNavMesh, c.back) << c.name;
    const Vec3 p = bot.agent->transform().Position();
    if (c.back) {
      EXPECT_LT(GroundDistance(p, c.at), 0.5f) << c.name;
      EXPECT_LT(std::abs(p.y), 0.5f) << c.name << ": on the floor";
    } else {
      EXPECT_LT(glm::distance(p, c.at), 0.01f) << c.name << ": stays where it is";
    }
  }
}

TEST(BotNav, RandomDestinationsLieOnTheMeshAndNeverInsideWalls) {
  BotNavScene s(Vec2(40, 40), 7);
  s.Box("Wall", Vec3(-4, 1.5f, 0), Vec3(32, 3, 1));
  // Lower than a bot: the bake sees colliders as surfaces, so a taller hollow box would hold a
  // walkable island inside it.
  s.Box("Pillar", Vec3(8, 0.9f, -10), Vec3(3, 1.8f, 3));
  s.Bake();
  RagdollPlayer& bot = s.Bot("Bot", Vec3(0, 0, -8));
  bot.isFrozen = true;
  s.Steps(10);
  for (int i = 0; i < 60; ++i) {
    const Vec3 before = bot.randomDestination;
    // Arrived: the next sampling asks for a new wander point.
    bot.randomDestination = bot.transform().Position();
    s.Steps(6);
    const Vec3 p = bot.randomDestination;
    ASSERT_NE(p, before) << i;
    const std::optional<Vec3> onMesh = s.navigation->SamplePosition(p, 0.3f);
    ASSERT_TRUE(onMesh) << i << ": " << p.x << " " << p.y << " " << p.z;
    EXPECT_LT(glm::distance(*onMesh, p), 0.3f) << i;
    EXPECT_LE(std::max(std::abs(p.x), std::abs(p.z)), 20.0f) << i;
    EXPECT_FALSE(std::abs(p.z) < 1.0f && p.x < 12.5f) << i << ": in the wall at " << p.x;
    // The pillar's top is mesh too (unreachable, so a bot sent there picks again), its inside is not.
    EXPECT_FALSE(std::abs(p.x - 8) < 2.0f && std::abs(p.z + 10) < 2.0f && p.y < 1.7f)
        << i << ": in the pillar at " << p.x << " " << p.y << " " << p.z;
  }
}

TEST(BotNav, WanderingBotsNeverWalkOffTheArenasEdge) {
  // A 24 m floor with nothing around it: a bot that stepped off would fall.
  BotNavScene s(Vec2(24, 24), 11);
  s.Box("Crate", Vec3(4, 1, 3), Vec3(2, 2, 2));
  s.Bake();
  std::vector<RagdollPlayer*> bots;
  const Vec3 spots[] = {Vec3(-8, 0, -8), Vec3(8, 0, -8), Vec3(-8, 0, 8)};
  for (size_t i = 0; i < std::size(spots); ++i) bots.push_back(&s.Bot("Bot" + std::to_string(i), spots[i], false));
  float walked = 0.0f, lowest = 1e9f, outermost = 0.0f;
  std::vector<Vec3> last;
  for (const RagdollPlayer* b : bots) last.push_back(b->transform().Position());
  for (int step = 0; step < 3000; ++step) {  // 60 s
    s.Steps(1);
    for (size_t i = 0; i < bots.size(); ++i) {
      const Vec3 p = bots[i]->transform().Position();
      walked += GroundDistance(p, last[i]);
      last[i] = p;
      lowest = std::min(lowest, p.y);
      outermost = std::max({outermost, std::abs(p.x), std::abs(p.z)});
    }
  }
  std::printf("[edge] walked %.1f m in all, lowest root %.2f m, outermost %.2f m\n", walked, lowest, outermost);
  EXPECT_GT(walked, 60.0f) << "they did wander";
  EXPECT_GT(lowest, 1.0f);
  EXPECT_LT(outermost, 12.0f);
}

}  // namespace
}  // namespace rb::fighter_test
