/*
 * Settles a finished match on screen and in the game state. The first frame fills the scoreboard
 * or the team result, adds the gems, updates the best score and starts LevelUp. That routine and
 * OnFrame work as a pair through enableLvlUp: the routine sets the flag and waits, while OnFrame
 * pays out exp and clears the flag when nothing is left. The routine then brings the buttons back
 * one by one and saves. Claiming the double reward runs the same pair a second time.
 */
#include "ui/match/RankingCanvas.h"

#include <string>

#include "fighter/RagdollPlayer.h"
#include "match/DirectorHelpers.h"
#include "match/MainScript.h"
#include "match/RankingSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/I18n.h"
#include "ui/match/GameCanvas.h"
#include "ui/match/ScreenHelpers.h"
#include "ui/match/ScreenRules.h"

namespace rb {

using director::SetShown;
using screen::SetText;
using screen::ShowButton;
using screen::ShowLabel;
namespace rules = screen_rules;

namespace {
const Color kUserRowColor{1.0f, 0.84f, 0.12f, 1.0f};
const Color kVictoryColor{0.36f, 0.87f, 0.42f, 1.0f};
const Color kFairColor{0.62f, 0.65f, 0.7f, 1.0f};
const Color kLoseColor{1.0f, 0.35f, 0.37f, 1.0f};
}  // namespace

GameData* RankingCanvas::Data() const {
  const MainScript* m = mainScript.Get();
  return m ? m->gameData.Get() : nullptr;
}

void RankingCanvas::OnFirstFrame() {
  if (!mainScript) mainScript = screen::FindDirector(world());
  MainScript* m = mainScript.Get();
  GameData* g = Data();
  // Without a director or game data the screen stays inert: no button is bound and nothing is
  // paid.
  if (!m || !g) return;
  if (const GameCanvas* canvas = m->gameCanvas.Get()) SetShown(canvas->mainCanvas, false);
  screen::Bind(*this, mainMenuButton, &RankingCanvas::End);
  screen::Bind(*this, nextButton, &RankingCanvas::NextGame);
  screen::Bind(*this, doubleRewardButton, &RankingCanvas::DoubleReward);
  ShowLabel(newScoreTxt, false);

  const RagdollPlayer* u = m->mainRP.Get();
  // The live fighter's score comes first; the director's own count stands in when there is no
  // fighter.
  const int score = u ? u->score : m->playerScore;
  gemCount = rules::GemsForScore(score);
  // The label starts at 0 and OnFrame counts it up, but the game state gets the full amount at
  // once. A score of 57 adds 15 gems here, however far the label has come.
  SetText(gemTxt, "0");
  g->gemCount += gemCount;

  // Mode 3 keeps its record apart; every other mode that ends here shares bestRecord1. The pointer
  // lets the comparison below serve both.
  int* best = &g->bestRecord1;
  if (g->selectedMode == 3) {
    best = &g->bestRecord2;
    ShowTeamResult(score);
  } else {
    ShowScoreboard(u ? u->username : std::string());
  }
  // Equalling the record does not count as a new one, so the label stays hidden then.
  if (*best < score) {
    ShowLabel(newScoreTxt, true);
    // Built before the record is overwritten, so it shows old and new, such as "40 > 57".
    SetText(newScoreTxt, std::to_string(*best) + " > " + std::to_string(score));
    *best = score;
  }
  // The save at the end of this routine is what stores the gems and the record changed above.
  StartRoutine(LevelUp());
}

void RankingCanvas::ShowScoreboard(const std::string& user) {
  const MainScript* m = mainScript.Get();
  const RankingSystem* r = m ? m->rankSystem.Get() : nullptr;
  SetText(headerTxt, I18n::Translate("DEATHMATCH"));
  SetShown(royalePanel, true);
  SetShown(teamPanel, false);
  // Stops at the shorter of the two label lists. Rows beyond the ranking's own entries are written
  // as empty text, which clears whatever the labels held.
  for (size_t i = 0; i < nameTxt.size() && i < scoreTxt.size(); ++i) {
    const std::string name = r && i < r->nameTxt.size() ? r->nameTxt[i] : std::string();
    SetText(nameTxt[i], name);
    SetText(scoreTxt[i], r && i < r->scoreTxt.size() ? r->scoreTxt[i] : std::string());
    // An empty user name must not match, or the blank rows would take the user's colour.
    if (!user.empty() && name == user) {
      if (Text* t = nameTxt[i].Get()) t->color = kUserRowColor;
      if (Text* t = scoreTxt[i].Get()) t->color = kUserRowColor;
    }
  }
  const bool first = r && m && !r->playersList.empty() && r->playersList.front().Get() == m->mainRP.Get();
  SetText(goldTxt, first ? "1" : "0");
}

void RankingCanvas::ShowTeamResult(int userScore) {
  const MainScript* m = mainScript.Get();
  const RankingSystem* r = m ? m->rankSystem.Get() : nullptr;
  SetText(headerTxt, I18n::Translate("TEAM BATTLE"));
  SetShown(royalePanel, false);
  SetShown(teamPanel, true);
  const int ours = r ? r->playerTeamScore : 0;
  const int theirs = r ? r->enemyTeamScore : 0;
  // 7 to 5 gives VICTORY, 5 to 5 FAIR and 5 to 7 LOSE. The colour and the gold below repeat this
  // comparison, so the three must change together. Without a ranking system both sides are 0,
  // which reads as FAIR.
  const char* word = theirs < ours ? "VICTORY" : theirs == ours ? "FAIR" : "LOSE";
  SetText(contentHeaderTxt, I18n::Translate(word));
  if (Text* t = contentHeaderTxt.Get()) t->color = theirs < ours ? kVictoryColor : theirs == ours ? kFairColor : kLoseColor;
  SetText(goldTxt, theirs < ours ? "1" : "0");
  SetText(team1Txt, std::to_string(ours) + " KILLS");
  SetText(team2Txt, std::to_string(theirs) + " KILLS");
  const RagdollPlayer* u = m ? m->mainRP.Get() : nullptr;
  SetText(contentTxt, "SCORE : " + std::to_string(userScore) + "\n---------------\nKILLS : " +
                          std::to_string(u ? u->killCount : 0) + "\nDEATHS : " +
                          std::to_string(m ? m->playerDeathCount : 0));
}

Routine RankingCanvas::LevelUp() {
  const MainScript* m = mainScript.Get();
  const RagdollPlayer* u = m ? m->mainRP.Get() : nullptr;
  // Worked out afresh on each run, so the double reward pays the same progress again. A score of
  // 60 gives 20, of which the share of 0.3 makes about 6 progress.
  exp = rules::ExpForScore(u ? u->score : m ? m->playerScore : 0);
  ShowButton(doubleRewardButton, false);
  ShowButton(nextButton, false);
  ShowButton(mainMenuButton, false);
  SetShown(lvlUpIcon, false);
  co_await WaitSeconds{0.5f};
  // From here OnFrame does the paying; the loop below only polls until the flag is cleared.
  enableLvlUp = true;
  SetShown(lvlUpIcon, true);
  while (enableLvlUp) co_await WaitSeconds{0.1f};
  SetShown(lvlUpIcon, false);
  ShowButton(doubleRewardButton, true);
  co_await WaitSeconds{0.25f};
  ShowButton(mainMenuButton, true);
  co_await WaitSeconds{0.25f};
  ShowButton(nextButton, true);
  if (GameData* g = Data()) g->SaveGame();
  // Set after the save, so WaitsForButton can't report true while the rewards are still unsaved.
  saved_ = true;
}

void RankingCanvas::OnFrame() {
  GameData* g = Data();
  if (!g) return;
  // Once the reward is claimed this line no longer touches the button, so the disabled state set
  // by EnableDoubleReward lasts even when another advert is ready.
  if (Button* b = doubleRewardButton.Get(); b && !doubleRewarded) b->interactable = screen::AdvertReady(mainScript.Get());
  const float dt = engine().time().DeltaTime();
  if (enableLvlUp) {
    if (exp > 0.0f)
      progressPaid_ += screen::PayLevelProgress(*g, exp, dt);
    else
      enableLvlUp = false;
  }
  if (extraGems > 0) {
    // The doubled gems count up one a frame from the amount first paid.
    extraGems -= 1;
    gemCount += 1;
    // Keeping the shown number level with gemCount leaves the catch-up branch below idle once the
    // extra gems are through. After a first payment of 15 the label runs from 16 to 30.
    shownGems_ = gemCount;
    SetText(gemTxt, std::to_string(gemCount));
  } else if (shownGems_ != gemCount) {
    shownGems_ = rules::CountUpStep(shownGems_, gemCount);
    SetText(gemTxt, std::to_string(shownGems_));
  }
}

Button* RankingCanvas::ForwardButton() const {
  return screen::IfUp(nextButton);
}

void RankingCanvas::End() {
  if (MainScript* m = mainScript.Get()) m->MainMenu();
}

void RankingCanvas::NextGame() {
  if (GameData* g = Data()) g->LoadLevel();
}

// Pays nothing itself; the payout is in EnableDoubleReward.
void RankingCanvas::DoubleReward() { screen::AskForAdvert(mainScript.Get(), "doubleReward"); }

void RankingCanvas::EnableDoubleReward() {
  // Lets the claim through once per screen, however often it is called.
  if (doubleRewarded) return;
  saved_ = false;
  StartRoutine(LevelUp());
  // gemCount still holds the first payment here, as OnFrame raises it only while extraGems is
  // above zero. The game state receives the second payment in one go below; extraGems only drives
  // the label and gemCount.
  extraGems = gemCount;
  if (GameData* g = Data()) g->gemCount += gemCount;
  doubleRewarded = true;
  if (Button* b = doubleRewardButton.Get()) b->interactable = false;
}

void RankingCanvas::Reflect(Fields<RankingCanvas>& f) {
  using R = RankingCanvas;
  f("mainScript", &R::mainScript)("nextButton", &R::nextButton)("mainMenuButton", &R::mainMenuButton)(
      "doubleRewardButton", &R::doubleRewardButton)("headerTxt", &R::headerTxt)("nameTxt", &R::nameTxt)(
      "scoreTxt", &R::scoreTxt)("goldTxt", &R::goldTxt)("gemTxt", &R::gemTxt)("lvlUpIcon", &R::lvlUpIcon)(
      "gemCount", &R::gemCount)("royalePanel", &R::royalePanel)("teamPanel", &R::teamPanel)("contentTxt", &R::contentTxt)(
      "team1Txt", &R::team1Txt)("team2Txt", &R::team2Txt)("newScoreTxt", &R::newScoreTxt)(
      "contentHeaderTxt", &R::contentHeaderTxt)("extraGems", &R::extraGems)("enableLvlUp", &R::enableLvlUp)("exp", &R::exp)(
      "doubleRewarded", &R::doubleRewarded);
  f.Op("End", &R::End);
  f.Op("NextGame", &R::NextGame);
  f.Op("DoubleReward", &R::DoubleReward);
  f.Op("EnableDoubleReward", &R::EnableDoubleReward);
}

}  // namespace rb
