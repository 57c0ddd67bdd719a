// Whom a bot goes for: the enemy list, target choice, crowds and retaliation, on fighters that
// stand where they are put (no frames run, so nothing moves or decides by itself).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighter/BotSenses.h"
#include "fighter/RagdollPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/system/Random.h"

namespace rb {
namespace {

// Checks how a bot picks and changes its target by placing fighters at chosen points and calling
// the senses directly. Each fighter created joins the alive list; RefreshEnemies filters that list
// into senses.enemies, and the choosing calls pick from there and write bot.targetEnemy. Tests
// that need exact control fill enemies, the crowd counts or the bot's flags by hand instead. Where
// a choice is random, the test repeats it over many seeds or fixes one. The engine is declared
// before the list and the senses, so it is destroyed after the references they hold.
class Senses : public ::testing::Test {
 protected:
  // Fighters join the alive list in the order of these calls, and some tests erase by index, so
  // reordering the calls changes who gets removed.
  RagdollPlayer& Fighter(const std::string& name, Vec3 at, int team, bool isPlayer = false) {
    GameObject& o = engine.world().CreateObject(name);
    o.transform().SetPosition(at);
    RagdollPlayer& rp = o.AddComponent<RagdollPlayer>();
    rp.team = team;
    rp.isPlayer = isPlayer;
    alive.emplace_back(&rp);
    return rp;
  }
  // The bot stands at the origin, so the length of another fighter's position is its distance from
  // the bot.
  RagdollPlayer& Bot() { return Fighter("Bot", Vec3(0.0f), 1); }

  Engine engine;
  std::vector<Ref<RagdollPlayer>> alive;
  BotSenses senses;
};

// The result tells whether there is any enemy. playersCount is the size of the whole alive list,
// with the bot and its mates, and it is all that later calls compare to decide on a rebuild.
TEST_F(Senses, EnemiesAreEveryOtherTeamInOrderAndRebuiltOnlyWhenTheCountChanges) {
  RagdollPlayer& bot = Bot();
  RagdollPlayer& user = Fighter("User", Vec3(5, 0, 0), 0, true);
  Fighter("Mate", Vec3(6, 0, 0), 1);
  RagdollPlayer& other = Fighter("Other", Vec3(7, 0, 0), 2);
  ASSERT_TRUE(senses.RefreshEnemies(bot, alive));
  ASSERT_EQ(senses.enemies.size(), 2u);
  EXPECT_EQ(senses.enemies[0].Get(), &user);
  EXPECT_EQ(senses.enemies[1].Get(), &other);
  EXPECT_EQ(senses.playersCount, 4);

  // A swap that keeps the count is not seen...
  RagdollPlayer& late = Fighter("Late", Vec3(8, 0, 0), 3);
  // Index 3 is Other. With Late added and Other erased the size is 4 again, so the list keeps
  // Other and does not learn of Late.
  alive.erase(alive.begin() + 3);
  ASSERT_EQ(alive.size(), 4u);
  senses.RefreshEnemies(bot, alive);
  EXPECT_EQ(senses.enemies.size(), 2u);
  EXPECT_EQ(senses.enemies[1].Get(), &other);
  // ...a change of count is.
  alive.pop_back();
  // Three fighters are left (bot, user, mate), so the list is rebuilt and both Other and Late are
  // out of it.
  senses.RefreshEnemies(bot, alive);
  ASSERT_EQ(senses.enemies.size(), 1u);
  EXPECT_EQ(senses.enemies[0].Get(), &user);
  (void)late;

  alive.erase(alive.begin() + 1);  // the user gone: only a team mate left
  EXPECT_FALSE(senses.RefreshEnemies(bot, alive));
}

TEST_F(Senses, TargetPrefersAnEnemyCloserThanItsDrawAndKeepsALivingOne) {
  RagdollPlayer& bot = Bot();
  RagdollPlayer& near = Fighter("Near", Vec3(14.5f, 0, 0), 2);
  RagdollPlayer& far = Fighter("Far", Vec3(0, 0, 19.5f), 2);  // beyond every draw of 15 to 19
  senses.RefreshEnemies(bot, alive);
  int nearTaken = 0;
  int farTaken = 0;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    Random random(seed);
    // A living target is kept, so without this reset every later seed would just repeat the first
    // choice.
    bot.targetEnemy = nullptr;
    senses.ChooseTarget(bot, random);
    if (bot.targetEnemy.Get() == &near) ++nearTaken;
    if (bot.targetEnemy.Get() == &far) ++farTaken;
  }
  EXPECT_EQ(nearTaken + farTaken, 400);
  // Far is only the fallback after five tries drew it: about 1 in 64.
  EXPECT_GT(farTaken, 0);
  // Far has to be drawn in all five tries and again as the fallback: (1/2)^6 = 1/64, or about 6 of
  // 400 seeds. The bound of 25 leaves ample room.
  EXPECT_LT(farTaken, 25);

  Random random(7);
  bot.targetEnemy = &far;
  senses.ChooseTarget(bot, random);
  EXPECT_EQ(bot.targetEnemy.Get(), &far) << "a living target is kept";
  far.isDead = true;
  // A dead target is not kept as it is: a new choice is made, and it must never leave the bot
  // without a target while the list has entries.
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    Random r(seed);
    bot.targetEnemy = &far;
    senses.ChooseTarget(bot, r);
    EXPECT_NE(bot.targetEnemy.Get(), nullptr);
  }
}

// The enemy list is not refreshed after the removal, so it still has an entry whose reference now
// reads as null. The choice has to end with no target at all.
TEST_F(Senses, TargetIsNeverAFighterThatIsGone) {
  RagdollPlayer& bot = Bot();
  RagdollPlayer& gone = Fighter("Gone", Vec3(3, 0, 0), 2);
  senses.RefreshEnemies(bot, alive);
  engine.world().Destroy(gone.gameObject());
  engine.world().EndFrame();  // removal happens at the end of a frame
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Random random(seed);
    senses.ChooseTarget(bot, random);
    EXPECT_EQ(bot.targetEnemy.Get(), nullptr);
  }
}

TEST_F(Senses, CrowdCountsAwakeBotsNearTheTargetAndNearTheBot) {
  RagdollPlayer& bot = Bot();
  RagdollPlayer& target = Fighter("Target", Vec3(20, 0, 0), 2);
  Fighter("ByTarget", Vec3(23, 0, 0), 3);
  Fighter("ByTargetToo", Vec3(20, 0, 4), 1);        // a team mate counts as well
  RagdollPlayer& asleep = Fighter("Asleep", Vec3(21, 0, 0), 3);
  asleep.isSleeping = true;
  Fighter("UserByTarget", Vec3(19, 0, 0), 0, true);  // the user's fighter never counts
  Fighter("ByBot", Vec3(0, 0, 4.9f), 3);
  Fighter("JustOutside", Vec3(0, 0, -5.0f), 3);
  bot.targetEnemy = &target;
  senses.CountCrowd(bot, alive);
  EXPECT_EQ(senses.nearbyPlayers, 2);
  EXPECT_EQ(senses.nearbyPlayers2, 1);
  senses.ClearCounts();
  bot.targetEnemy = nullptr;
  senses.CountCrowd(bot, alive);
  EXPECT_EQ(senses.nearbyPlayers, 0) << "no target, no crowd around it";
  EXPECT_EQ(senses.nearbyPlayers2, 1);
}

// Second is the only entry in the enemy list, so a swap can lead nowhere else. One bot near the
// target never causes a swap and five do for each of the seeds, but an attack under way blocks it.
TEST_F(Senses, ACrowdedTargetIsSwappedUnlessTheBotAttacks) {
  RagdollPlayer& bot = Bot();
  RagdollPlayer& first = Fighter("First", Vec3(10, 0, 0), 2);
  RagdollPlayer& second = Fighter("Second", Vec3(-10, 0, 0), 2);
  senses.enemies = {&second};
  struct Case {
    int nearby;
    bool attacking;
    RagdollPlayer* expected;
  };
  const std::vector<Case> cases = {{1, false, &first}, {5, false, &second}, {5, true, &first}};
  for (const Case& c : cases) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      Random random(seed);
      bot.targetEnemy = &first;
      bot.isAttacking = c.attacking;
      senses.nearbyPlayers = c.nearby;
      senses.LeaveCrowdedTarget(bot, random);
      EXPECT_EQ(bot.targetEnemy.Get(), c.expected) << "nearby " << c.nearby << " attacking " << c.attacking;
    }
  }
}

TEST_F(Senses, CrowdedBotBacksAwayTowardAFarTargetElseTakesANearOne) {
  RagdollPlayer& bot = Bot();
  RagdollPlayer& current = Fighter("Current", Vec3(30, 0, 0), 2);
  RagdollPlayer& near = Fighter("Near", Vec3(0, 0, 3), 2);
  RagdollPlayer& far = Fighter("Far", Vec3(0, 0, -20), 2);

  // Crowded (five around it is at least every draw of 2 to 5): back away, go for a far one.
  senses.enemies = {&far};
  senses.nearbyPlayers2 = 5;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Random random(seed);
    bot.targetEnemy = &current;
    // The two remainders cover all four combinations of flags: seed 1 sets neither, 2 only the
    // path, 3 only avoiding, 6 both.
    bot.isFindingPath = seed % 2 == 0;
    bot.isAvoiding = seed % 3 == 0;
    const BotSenses::CrowdResponse r = senses.CheckCrowd(bot, random);
    EXPECT_TRUE(r.crowded);
    // The flags are read after the call, so this also requires CheckCrowd to leave them alone. It
    // only reports what should be started, and not what is already running.
    EXPECT_EQ(r.findFarPath, !bot.isFindingPath);
    EXPECT_EQ(r.startAvoid, !bot.isAvoiding);
    EXPECT_EQ(bot.targetEnemy.Get(), &far);
  }
  senses.enemies = {&near};
  Random random(3);
  bot.targetEnemy = &current;
  (void)senses.CheckCrowd(bot, random);
  EXPECT_EQ(bot.targetEnemy.Get(), &current) << "a near enemy is no escape";

  // Not crowded: a target beyond 15 is swapped for one closer than the draw, unless busy.
  senses.nearbyPlayers2 = 1;
  struct Case {
    float distance;
    bool avoiding, attacking;
    RagdollPlayer* expected;
  };
  // The check goes by targetEnemyDistance, not by where Current stands: the row with 15.0 keeps it
  // although it is 30 m away. Exactly 15 is not yet too far.
  const std::vector<Case> cases = {
      {30.0f, false, false, &near}, {15.0f, false, false, &current},
      {30.0f, true, false, &current}, {30.0f, false, true, &current}};
  for (const Case& c : cases) {
    Random r(11);
    bot.targetEnemy = &current;
    bot.targetEnemyDistance = c.distance;
    bot.isAvoiding = c.avoiding;
    bot.isAttacking = c.attacking;
    const BotSenses::CrowdResponse out = senses.CheckCrowd(bot, r);
    EXPECT_FALSE(out.crowded);
    EXPECT_FALSE(out.findFarPath);
    EXPECT_FALSE(out.startAvoid);
    EXPECT_EQ(bot.targetEnemy.Get(), c.expected) << c.distance << c.avoiding << c.attacking;
  }
}

// The return value says whether the bot looked for attackers, not whether it switched: it is true
// in rows that keep the current target, and false only while the bot itself attacks. An ordinary
// enemy must be attacking this very bot, but for the user's fighter attacking is enough.
TEST_F(Senses, RetaliatesAgainstANearAttackerOfItsOwn) {
  RagdollPlayer& bot = Bot();
  RagdollPlayer& current = Fighter("Current", Vec3(30, 0, 0), 2);
  RagdollPlayer& attacker = Fighter("Attacker", Vec3(4, 0, 0), 2);
  RagdollPlayer& user = Fighter("User", Vec3(0, 0, 4), 0, true);
  senses.RefreshEnemies(bot, alive);
  struct Case {
    const char* name;
    Vec3 attackerAt;
    bool attackerAttacks;
    bool attackerTargetsBot;
    bool userAttacks;
    bool botAttacks;
    bool scanned;
    RagdollPlayer* expected;
  };
  const std::vector<Case> cases = {
      {"attacked at 4 m", {4, 0, 0}, true, true, false, false, true, &attacker},
      {"attacker busy with another", {4, 0, 0}, true, false, false, false, true, &current},
      {"not attacking", {4, 0, 0}, false, true, false, false, true, &current},
      {"beyond every draw", {9.5f, 0, 0}, true, true, false, false, true, &current},
      {"the user attacks anyone", {4, 0, 0}, false, false, true, false, true, &user},
      {"no scan while attacking", {4, 0, 0}, true, true, false, true, false, &current},
  };
  for (const Case& c : cases) {
    attacker.transform().SetPosition(c.attackerAt);
    attacker.isAttacking = c.attackerAttacks;
    attacker.targetEnemy = c.attackerTargetsBot ? &bot : &current;
    user.isAttacking = c.userAttacks;
    bot.isAttacking = c.botAttacks;
    // Avoiding starts out true so that the last check can see it cleared. It ends only when the
    // target changes.
    bot.isAvoiding = true;
    bot.targetEnemy = &current;
    Random random(5);
    EXPECT_EQ(senses.Retaliate(bot, random), c.scanned) << c.name;
    EXPECT_EQ(bot.targetEnemy.Get(), c.expected) << c.name;
    EXPECT_EQ(bot.isAvoiding, c.expected == &current) << c.name;
  }
}

}  // namespace
}  // namespace rb
