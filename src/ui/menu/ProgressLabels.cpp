/*
 * Polls the game state each frame and writes it to texts and a bar. The bar's component also
 * changes that state: it raises the level and resets the progress, which the level label then
 * notices as a changed text and answers with animation and sound.
 */
#include "ui/menu/ProgressLabels.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"

namespace rb {

namespace {
GameData* FindGameData(World& world) {
  GameObject* o = world.FindWithTag(GameData::kTag);
  return o ? o->GetComponent<GameData>() : nullptr;
}
}  // namespace

std::string PlayerLvlTxt::LevelText(int level) { return "LVL " + std::to_string(level); }

void PlayerLvlTxt::OnFirstFrame() {
  if (!gameData) gameData = FindGameData(world());
  if (!txt) txt = gameObject().GetComponent<Text>();
  if (!anim) anim = gameObject().GetComponent<Animator>();
  if (Animator* a = anim.Get()) a->SetEnabled(false);
  // Written before doneAwake is set, so the first OnFrame finds the same text and an unchanged
  // level plays neither animation nor chime.
  if (Text* t = txt.Get(); t && gameData) t->SetText(LevelText(gameData->playerLvl));
  doneAwake = true;
}

void PlayerLvlTxt::OnFrame() {
  const GameData* g = gameData.Get();
  Text* t = txt.Get();
  if (!doneAwake || !g || !t) return;
  // The result of SetText serves as the change test, so no previous level has to be stored.
  if (!t->SetText(LevelText(g->playerLvl))) return;
  if (Animator* a = anim.Get()) {
    a->SetEnabled(true);
    a->Restart();
  }
  if (g->notification.size() > 3) {
    if (AudioSource* source = g->gameObject().GetComponent<AudioSource>()) source->PlayOneShot(g->notification[3]);
  }
}

void PlayerLvlTxt::Reflect(Fields<PlayerLvlTxt>& f) {
  f("gameData", &PlayerLvlTxt::gameData)("doneAwake", &PlayerLvlTxt::doneAwake)("txt", &PlayerLvlTxt::txt)(
      "anim", &PlayerLvlTxt::anim);
}

void PlayerLvlProgressSlider::OnFirstFrame() {
  if (!gameData) gameData = FindGameData(world());
  if (!slider) slider = gameObject().GetComponent<Slider>();
  if (Slider* s = slider.Get(); s && gameData) s->SetValue(gameData->playerLvlProgress, false);
}

void PlayerLvlProgressSlider::OnFrame() {
  GameData* g = gameData.Get();
  Slider* s = slider.Get();
  if (!g || !s) return;
  // The test reads the bar as shown, a frame behind the progress: the full bar is seen first.
  if (g->playerLvl != kTopLevel && s->value > kLevelUpAt) {
    // Say progress reaches 100 at level 7 while the bar shows 60: this frame only moves the bar to
    // 100. On the next, 100 is past 99, so the level becomes 8 and progress and bar return to 0.
    g->playerLvlProgress = 0.0f;
    g->playerLvl += 1;
  } else if (g->playerLvl == kTopLevel) {
    // Rewritten each frame at the top level, so the bar stays full whatever is added to the
    // progress.
    g->playerLvlProgress = 100.0f;
  }
  if (s->value != g->playerLvlProgress) s->SetValue(g->playerLvlProgress, false);
}

void PlayerLvlProgressSlider::Reflect(Fields<PlayerLvlProgressSlider>& f) {
  f("gameData", &PlayerLvlProgressSlider::gameData)("slider", &PlayerLvlProgressSlider::slider);
}

void GemValue::OnFirstFrame() {
  if (!gameData) gameData = FindGameData(world());
  if (!txt) txt = gameObject().GetComponent<Text>();
}

void GemValue::OnFrame() {
  const GameData* g = gameData.Get();
  Text* t = txt.Get();
  if (!g || !t) return;
  // Relies on just one flag being set: with both, differing counts would take turns on the label.
  if (goldCount && t->SetText(std::to_string(g->goldCount))) return;
  if (gemCount) t->SetText(std::to_string(g->gemCount));
}

void GemValue::Reflect(Fields<GemValue>& f) {
  f("gameData", &GemValue::gameData)("goldCount", &GemValue::goldCount)("gemCount", &GemValue::gemCount)(
      "txt", &GemValue::txt);
}

}  // namespace rb
