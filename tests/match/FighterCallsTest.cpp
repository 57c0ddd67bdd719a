// What fighters ask of the director: spawn points, the notification line, the camera shake and a
// fighter to watch.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "match/Spawner.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/system/Random.h"
#include "platform/ui/Text.h"
#include "ui/match/GameCanvas.h"

namespace rb {
namespace {

// A world holding just one director, whose lists a test fills by hand. No display, camera or game
// state is wired in, so a test that needs one adds it itself, as the notification test does with
// its canvas.
class Director {
 public:
  // Each fixture puts the global generator in the same state, so the random choices repeat from
  // run to run and from case to case.
  Director() {
    GlobalRandom().Seed(11);
    GameObject& o = engine.world().CreateObject("MainScript");
    o.SetTag(MainScript::kTag);
    main = &o.AddComponent<MainScript>();
  }
  // The order of calls is the order in the director's list, which decides what "later" means for a
  // free point. The name is what a test reads back to tell which point was given.
  Spawner& Point(const std::string& name, bool occupied) {
    Spawner& s = engine.world().CreateObject(name).AddComponent<Spawner>();
    s.unavailable = occupied;
    main->spawners.emplace_back(&s);
    return s;
  }
  RagdollPlayer& Alive(const std::string& name) {
    RagdollPlayer& rp = engine.world().CreateObject(name).AddComponent<RagdollPlayer>();
    main->playersAlive.emplace_back(&rp);
    return rp;
  }
  Engine engine;
  MainScript* main = nullptr;
};

TEST(FindSpawner, PrefersTheDrawnFreePointThenTheLastFreeOneAndNeverFailsWhenAllAreTaken) {
  struct Case {
    const char* layout;  // one letter a point: f free, o occupied
    std::set<std::string> allowed;
  };
  const Case cases[] = {
      {"fof", {"0", "2"}},   // the drawn one if free, else the later free one
      {"oof", {"2"}},
      {"ooo", {"0", "1", "2"}},
      {"f", {"0"}},
  };
  // Take "fof" with even draws: drawing 0 gives 0, drawing 2 gives 2, and drawing the occupied 1
  // falls back to 2. Over 600 calls that is about 200 against 400.
  for (const Case& c : cases) {
    Director d;
    std::map<std::string, int> seen;
    const std::string layout = c.layout;
    for (size_t i = 0; i < layout.size(); ++i) d.Point(std::to_string(i), layout[i] == 'o');
    for (int i = 0; i < 600; ++i) {
      const Spawner* s = d.main->FindSpawner();
      ASSERT_NE(s, nullptr) << c.layout;
      seen[s->gameObject().Name()] += 1;
    }
    for (const auto& [name, count] : seen) EXPECT_TRUE(c.allowed.count(name)) << c.layout << " gave " << name;
    // The loop above has shown that no name outside the allowed set came up, so equal sizes mean
    // equal sets. This has to precede the lookups below, because operator[] on a map inserts a
    // missing name.
    EXPECT_EQ(seen.size(), c.allowed.size()) << c.layout << ": every allowed point comes up";
    if (layout == "fof") {
      EXPECT_GT(seen["2"], seen["0"]) << "the later free point also takes the occupied draws";
    }
  }
  // An empty list is the case that gives null; a full list, as in "ooo", still gives a point.
  Director none;
  EXPECT_EQ(none.main->FindSpawner(), nullptr);
}

TEST(TempTarget, WatchesALivingFighterAndMovesToAnotherOnEachCall) {
  Director d;
  d.main->TempTarget();
  EXPECT_FALSE(d.main->tempTarget) << "nobody to watch";

  RagdollPlayer& only = d.Alive("Only");
  d.main->TempTarget();
  EXPECT_TRUE(d.main->tempTarget);
  EXPECT_EQ(d.main->camTarget.Get(), &only.gameObject());
  d.main->TempTarget();
  EXPECT_EQ(d.main->camTarget.Get(), &only.gameObject()) << "one fighter: nothing to switch to";

  d.Alive("Second");
  d.Alive("Third");
  // A plain draw among three would repeat the current fighter about one time in three, so 30 calls
  // in a row without a repeat show that the current one is left out.
  for (int i = 0; i < 30; ++i) {
    const GameObject* before = d.main->camTarget.Get();
    d.main->TempTarget();
    ASSERT_NE(d.main->camTarget.Get(), nullptr);
    EXPECT_NE(d.main->camTarget.Get(), before);
  }
}

TEST(Notification, ShowsTheTextForThreeSeconds) {
  Director d;
  GameCanvas& canvas = d.engine.world().CreateObject("Canvas").AddComponent<GameCanvas>();
  Text& line = d.engine.world().CreateObject("Line", &canvas.gameObject()).AddComponent<Text>();
  canvas.notificationTxt = &line;
  d.main->gameCanvas = &canvas;
  d.main->Notification("Rex<color=#FF8180> got killed </color>");
  EXPECT_EQ(line.text, "Rex<color=#FF8180> got killed </color>");
  EXPECT_FLOAT_EQ(d.main->notiTimer, 3.0f);
  // No frame runs in this test, so the timer has not counted down. Without a display the call must
  // still return normally.
  d.main->gameCanvas = nullptr;
  d.main->Notification("no display");
  EXPECT_FLOAT_EQ(d.main->notiTimer, 3.0f);
}

TEST(ShakeCamera, TwoRoundsUpAndDownAndASecondShakeWhileOneRunsIsIgnored) {
  int lasted[2] = {0, 0};
  for (const bool twice : {false, true}) {
    Director d;
    // The routine runs up to its first wait inside StartRoutine, which is why the flag is expected
    // before any frame has passed.
    d.main->StartRoutine(d.main->ShakeCamera());
    EXPECT_TRUE(d.main->isShaking);
    // This sample is cut towards zero while later ones are rounded, so a height such as 6.5 could
    // enter the set both as 6 and as 7.
    std::set<int> heights{static_cast<int>(d.main->shaking.y)};
    int frames = 0;
    // The limit of 100 frames ends the test even if the flag were never cleared.
    while (d.main->isShaking && frames < 100) {
      d.engine.RunFrame(0.01f);
      ++frames;
      if (twice && frames == 3) d.main->StartRoutine(d.main->ShakeCamera());
      heights.insert(static_cast<int>(std::lround(d.main->shaking.y)));
      EXPECT_EQ(d.main->shaking.x, 0.0f);
    }
    lasted[twice ? 1 : 0] = frames;
    // 8 waits of 0.025 s, each over at the first 0.01 s frame past it.
    EXPECT_GE(frames, 20);
    // Waits of 0.025 s rounded up to whole frames take three each, 24 in all; without rounding,
    // 0.2 s is 20 frames.
    EXPECT_LE(frames, 25);
    EXPECT_EQ(d.main->shaking, Vec3(0.0f));
    for (int h : heights) EXPECT_TRUE(h == 0 || h == 6 || h == 7 || h == -6 || h == -7) << h;
    EXPECT_TRUE(heights.count(6) || heights.count(7));
    EXPECT_TRUE(heights.count(-6) || heights.count(-7));
  }
  EXPECT_EQ(lasted[1], lasted[0]) << "the second shake neither restarts nor prolongs the first";
}

}  // namespace
}  // namespace rb
