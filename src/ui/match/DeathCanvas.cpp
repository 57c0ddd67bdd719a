/*
 * Runs the screen that offers a revive while a countdown passes. Enabling it hides the main
 * canvas, stops game time and starts the count, which finishes in End. End sets game time running
 * again, shows the end canvas and switches this object off.
 */
#include "ui/match/DeathCanvas.h"

#include <string>

#include "match/DirectorHelpers.h"
#include "match/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "ui/match/GameCanvas.h"
#include "ui/match/ScreenHelpers.h"

namespace rb {

using director::SetShown;

void DeathCanvas::OnCreate() {
  if (!mainScript) mainScript = screen::FindDirector(world());
  screen::Bind(*this, reviveButton, &DeathCanvas::Revive);
  screen::Bind(*this, reviveButton2, &DeathCanvas::Revive2);
  screen::Bind(*this, endButton, &DeathCanvas::End);
}

void DeathCanvas::OnEnable() {
  // Hidden at each enabling, because an earlier count may have left it shown.
  screen::ShowButton(endButton, false);
  const MainScript* m = mainScript.Get();
  const GameData* g = m ? m->gameData.Get() : nullptr;
  if (Button* b = reviveButton2.Get()) b->interactable = g && g->goldCount != 0;
  if (const GameCanvas* canvas = m ? m->gameCanvas.Get() : nullptr) SetShown(canvas->mainCanvas, false);
  StartRoutine(Count());
}

void DeathCanvas::OnFrame() {
  // Asked every frame, since an advert can become ready while the count runs.
  if (Button* b = reviveButton.Get()) b->interactable = screen::AdvertReady(mainScript.Get());
}

Routine DeathCanvas::Count() {
  // The match stands still while the user decides, so the count runs on real time.
  engine().time().SetTimeScale(0.0f);
  if (Text* t = CountTxt.Get()) t->SetText(std::to_string(kCountFrom));
  // Were kCountFrom 5, the label would show 5, then 4 down to 0 at one-second steps. End follows
  // the 0 without another wait, five real seconds after the start.
  for (int i = kCountFrom - 1; i >= 0; --i) {
    co_await WaitRealSeconds{1.0f};
    if (Animator* a = CountTxtAnim.Get()) a->Restart();
    if (Text* t = CountTxt.Get()) t->SetText(std::to_string(i));
    if (i == kGiveUpShownAt) screen::ShowButton(endButton, true);
  }
  if (Button* b = reviveButton.Get()) b->interactable = false;
  End();
}

void DeathCanvas::Revive() { screen::AskForAdvert(mainScript.Get(), "revive"); }

void DeathCanvas::Revive2() {
  MainScript* m = mainScript.Get();
  GameData* g = m ? m->gameData.Get() : nullptr;
  // A non-null g implies a non-null m, so m needs no check of its own below.
  if (!g || g->goldCount <= 0) return;
  g->goldCount -= 1;
  m->Revive();
}

void DeathCanvas::End() {
  // Done before the lookups, so game time resumes even when no director or canvas is found.
  engine().time().SetTimeScale(1.0f);
  const MainScript* m = mainScript.Get();
  if (const GameCanvas* canvas = m ? m->gameCanvas.Get() : nullptr) SetShown(canvas->endCanvas, true);
  gameObject().SetActive(false);
}

void DeathCanvas::Reflect(Fields<DeathCanvas>& f) {
  f("mainScript", &DeathCanvas::mainScript)("reviveButton", &DeathCanvas::reviveButton)(
      "reviveButton2", &DeathCanvas::reviveButton2)("endButton", &DeathCanvas::endButton)("CountTxt", &DeathCanvas::CountTxt)(
      "CountTxtAnim", &DeathCanvas::CountTxtAnim);
  f.Op("Revive", &DeathCanvas::Revive);
  f.Op("Revive2", &DeathCanvas::Revive2);
  f.Op("End", &DeathCanvas::End);
}

}  // namespace rb
