// The live scoreboard: the death-match order, the user's place and its label, the team scores,
// and the board freezing when the match ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "match/RankingSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "ui/match/GameCanvas.h"

namespace rb {
namespace {

// A hand-wired scoreboard scene in its own engine. The world owns the objects behind the raw
// pointers, so they stay usable while this Board lives. A test adds fighters, sets the mode, calls
// SortData and then reads the rows, the user's place and the two labels.
class Board {
 public:
  Board() {
    World& w = engine.world();
    GameObject& director = w.CreateObject("MainScript");
    director.SetTag(MainScript::kTag);
    main = &director.AddComponent<MainScript>();
    GameObject& canvasObject = w.CreateObject("GameCanvas");
    canvas = &canvasObject.AddComponent<GameCanvas>();
    // The bump depends on this pointer: with it null, a label still takes its new text but its
    // animation does not restart.
    canvas->mainCanvas = &canvasObject;
    first = &Counter("WinCount");
    second = &Counter("KillCount");
    canvas->winCountTxt = first;
    canvas->killCountTxt = second;
    main->gameCanvas = canvas;
    ranking = &w.CreateObject("Ranking").AddComponent<RankingSystem>();
    // The link runs both ways. SortData takes the mode, the user's fighter and the end-of-match
    // flag from the main script and leaves the user's place there.
    ranking->mainScript = main;
    main->rankSystem = ranking;
  }

  // Needs canvas to be set already, since the label is created as a child of the canvas object.
  // The Animator sits on the same object as the Text, which is how Bump finds it from the label.
  Text& Counter(const std::string& name) {
    GameObject& o = engine.world().CreateObject(name, &canvas->gameObject());
    Animator& a = o.AddComponent<Animator>();
    a.states.push_back(AnimatorState{"Bump"});
    a.Restart();
    return o.AddComponent<Text>();
  }
  static Animator& Bump(const Text& label) { return *label.gameObject().GetComponent<Animator>(); }

  // Appends in call order, so the list stays unsorted until SortData runs.
  RagdollPlayer& Fighter(const std::string& name, int score) {
    RagdollPlayer& rp = engine.world().CreateObject(name).AddComponent<RagdollPlayer>();
    rp.username = name;
    rp.score = score;
    ranking->playersList.emplace_back(&rp);
    return rp;
  }

  // Copies the first n rows; n must not exceed the number of rows the board has.
  std::vector<std::string> Names(size_t n) const { return {ranking->nameTxt.begin(), ranking->nameTxt.begin() + static_cast<long>(n)}; }

  Engine engine;
  MainScript* main = nullptr;
  GameCanvas* canvas = nullptr;
  Text* first = nullptr;
  Text* second = nullptr;
  RankingSystem* ranking = nullptr;
};

TEST(RankingSystem, ADeathMatchBoardListsTheFightersByScoreAndShowsTheUsersPlace) {
  struct Case {
    std::vector<int> scores;  // the user is the first fighter, "Me"
    std::vector<std::string> order;
    int place;
  };
  // In the last case B1 has 10, B2 has 0 and B3 has 6, so the user's 4 comes third, behind B1 and
  // B3. The user is added first each time, so a place of 3 can only come from sorting.
  const Case cases[] = {
      {{9, 5, 2}, {"Me", "B1", "B2"}, 1},
      {{3, 5, 7}, {"B2", "B1", "Me"}, 3},
      {{4, 10, 0, 6}, {"B1", "B3", "Me", "B2"}, 3},
  };
  for (const Case& c : cases) {
    // A fresh board per case keeps fighters and label text from carrying over.
    Board b;
    b.main->currentMode = "battle";
    RagdollPlayer& me = b.Fighter("Me", c.scores[0]);
    for (size_t i = 1; i < c.scores.size(); ++i) b.Fighter("B" + std::to_string(i), c.scores[i]);
    b.main->mainRP = &me;
    b.ranking->SortData();
    EXPECT_EQ(b.Names(c.order.size()), c.order);
    EXPECT_EQ(b.main->mainPlayerRank, c.place);
    EXPECT_EQ(b.first->text, "#" + std::to_string(c.place));
    // The list itself is reordered, not just the text rows: its front must be the fighter whose
    // score is in row 0.
    const RagdollPlayer& leader = *b.ranking->playersList.front().Get();
    EXPECT_EQ(b.ranking->scoreTxt[0], std::to_string(leader.score));
  }
}

// The animator's state time is the witness for a bump. The test moves it to 1.0 by hand; a bump
// puts it back to 0, and an untouched animator keeps 1.0.
TEST(RankingSystem, TheUsersLabelBumpsOnlyWhenItsPlaceChanges) {
  Board b;
  b.main->currentMode = "battle";
  RagdollPlayer& me = b.Fighter("Me", 1);
  RagdollPlayer& bot = b.Fighter("Bot", 5);
  b.main->mainRP = &me;
  b.ranking->SortData();
  ASSERT_EQ(b.first->text, "#2");
  Board::Bump(*b.first).Advance(1.0f);
  // 4 still beats the user's 1, so the scores change but the place stays 2.
  bot.score = 4;
  b.ranking->SortData();  // same place
  EXPECT_FLOAT_EQ(Board::Bump(*b.first).StateTime(), 1.0f);
  me.score = 6;
  b.ranking->SortData();
  EXPECT_EQ(b.first->text, "#1");
  EXPECT_FLOAT_EQ(Board::Bump(*b.first).StateTime(), 0.0f);
  // A hidden display takes the new text without its bump.
  Board::Bump(*b.first).Advance(1.0f);
  b.canvas->mainCanvas = nullptr;
  bot.score = 9;
  b.ranking->SortData();
  EXPECT_EQ(b.first->text, "#2");
  EXPECT_FLOAT_EQ(Board::Bump(*b.first).StateTime(), 1.0f);
}

TEST(RankingSystem, EqualTopScoresMayComeInEitherOrderButThePlaceMatchesTheBoard) {
  Board b;
  b.main->currentMode = "battle";
  RagdollPlayer& me = b.Fighter("Me", 8);
  b.Fighter("Bot", 8);
  b.Fighter("Low", 1);
  b.main->mainRP = &me;
  b.ranking->SortData();
  // Stops the test here on a bad place, because the next line uses place minus one as an index.
  ASSERT_TRUE(b.main->mainPlayerRank == 1 || b.main->mainPlayerRank == 2);
  EXPECT_EQ(b.ranking->nameTxt[static_cast<size_t>(b.main->mainPlayerRank - 1)], "Me");
  EXPECT_EQ(b.ranking->nameTxt[2], "Low");
}

// The first sort gives Bot 5, Me 2. With 50 points the user would lead if the board were still
// live, so the old rows, place and label prove that the second sort changed nothing.
TEST(RankingSystem, TheBoardFreezesOnceTheMatchHasEnded) {
  Board b;
  b.main->currentMode = "battle";
  RagdollPlayer& me = b.Fighter("Me", 2);
  b.Fighter("Bot", 5);
  b.main->mainRP = &me;
  b.ranking->SortData();
  b.main->endGame = true;
  me.score = 50;
  b.ranking->SortData();
  EXPECT_EQ(b.ranking->nameTxt[0], "Bot");
  EXPECT_EQ(b.ranking->scoreTxt[1], "2");
  EXPECT_EQ(b.main->mainPlayerRank, 2);
  EXPECT_EQ(b.first->text, "#2");
}

TEST(RankingSystem, TeamBattleShowsBothTeamScoresAndOtherModesTouchNothing) {
  struct Case {
    const char* mode;
    int ours;
    int theirs;
    const char* first;
    const char* second;
  };
  // "keep" marks a label that was not written. The 0:0 case shows that zero scores are written out
  // as text too, and the "normal" case shows that mode leaves both labels alone even with team
  // scores set.
  const Case cases[] = {{"team", 2, 5, "2", "5"}, {"team", 0, 0, "0", "0"}, {"normal", 2, 5, "keep", "keep"}};
  for (const Case& c : cases) {
    Board b;
    b.main->currentMode = c.mode;
    b.first->text = "keep";
    b.second->text = "keep";
    b.Fighter("Me", 3);
    b.ranking->playerTeamScore = c.ours;
    b.ranking->enemyTeamScore = c.theirs;
    b.ranking->SortData();
    EXPECT_EQ(b.first->text, c.first) << c.mode;
    EXPECT_EQ(b.second->text, c.second) << c.mode;
  }
}

TEST(RankingSystem, AnEmptyBoardOrAGoneFighterIsSkipped) {
  Board b;
  b.main->currentMode = "battle";
  // With no fighters and no user set, the sort must return without filling a row.
  b.ranking->SortData();
  EXPECT_EQ(b.ranking->nameTxt[0], "");
  RagdollPlayer& gone = b.Fighter("Gone", 99);
  RagdollPlayer& me = b.Fighter("Me", 1);
  b.main->mainRP = &me;
  b.engine.world().Destroy(gone.gameObject());
  // Runs a frame so the destruction takes effect before the sort; the reference to the destroyed
  // fighter must not be used after this. Its 99 points would otherwise put it in first place.
  b.engine.RunFrame(0.02f);
  b.ranking->SortData();
  EXPECT_EQ(b.ranking->playersList.size(), 1u);
  EXPECT_EQ(b.ranking->nameTxt[0], "Me");
  EXPECT_EQ(b.main->mainPlayerRank, 1);
}

}  // namespace
}  // namespace rb
