/*
 * Finds the tagged state object and its own button at creation, subscribes Click to that button,
 * and removes the subscription again on destruction.
 */
#include "state/ButtonClicker.h"

#include "platform/core/World.h"

namespace rb {

void ButtonClicker::OnCreate() {
  if (GameObject* state = world().FindWithTag(GameData::kTag)) {
    gameData.Reset(state->GetComponent<GameData>());
    au.Reset(state->GetComponent<AudioSource>());
  }
  btn.Reset(gameObject().GetComponent<Button>());
  if (Button* b = btn.Get()) listener_ = b->onClick.Add([this] { Click(); });
}

void ButtonClicker::OnDestroy() {
  if (Button* b = btn.Get()) b->onClick.Remove(listener_);
}

void ButtonClicker::Click() {
  AudioSource* source = au.Get();
  GameData* data = gameData.Get();
  // Without a source or the data, the click is silent.
  if (source && data) source->PlayOneShot(data->buttonClick);
}

}  // namespace rb
