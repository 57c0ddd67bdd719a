#pragma once
// Small helpers the menu panels share for their labels, buttons and covers.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Text.h"

namespace rb {

class GameData;
class World;

/// The colours of a chosen and an unchosen tab button.
inline constexpr Color kTabOn{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color kTabOff{1.0f, 1.0f, 1.0f, 1.0f};

/// Colours a button's own image (its face, or a star that is the button).
inline void TintButton(const Ref<Button>& b, Color c) {
  if (Button* button = b.Get()) {
    if (ImageGraphic* img = button->gameObject().GetComponent<ImageGraphic>()) img->color = c;
  }
}

/// Entry `i` of a catalogue array; `fallback` when `i` is not one of its indices.
inline int At(const std::vector<int>& list, int i, int fallback = 0) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : fallback;
}

inline void ShowObject(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.Get()) g->SetActive(on);
}

template <class T>
void ShowOwner(const Ref<T>& c, bool on) {
  if (T* t = c.Get()) t->gameObject().SetActive(on);
}

inline void SetLabel(const Ref<Text>& label, const std::string& s) {
  if (Text* t = label.Get()) t->SetText(s);
}

inline void OnClickOf(const Ref<Button>& b, std::function<void()> action) {
  if (Button* button = b.Get()) button->onClick.Add(std::move(action));
}

/// A button and its lock mark: usable with the lock hidden, or not with the lock shown.
inline void SetUsable(const Ref<Button>& b, const Ref<ImageGraphic>& lock, bool usable) {
  if (Button* button = b.Get()) button->interactable = usable;
  ShowOwner(lock, !usable);
}

/// Shows `o` on `holder`: parented at the holder's place and scale 1, first (behind) or last (in
/// front).
void MoveOnto(GameObject& o, GameObject& holder, bool behind);

/// The game state, found by its tag; null when the scene has none.
GameData* FindGameData(World& world);
/// Shows `text` on the long-lived notice canvas of the game state.
void NotifyPlayer(const GameData& g, const std::string& text);
/// Plays the game state's reward sound (notification 2) once.
void PlayRewardSound(GameData& g);

}  // namespace rb
