#pragma once
// What the result screens share: finding the match director, binding a button to one of the
// screen's operations, writing a label or showing a button, and paying level progress frame by
// frame.
#include <string>
#include <string_view>

#include "match/DirectorHelpers.h"
#include "match/MainScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rb {

class GameData;

namespace screen {

/// The stage's match director, found by its tag; null outside a stage.
inline MainScript* FindDirector(World& world) {
  GameObject* o = world.FindWithTag(MainScript::kTag);
  return o ? o->GetComponent<MainScript>() : nullptr;
}

/// A click on `button` calls `op` on `screen` for as long as the screen exists.
template <class Screen>
void Bind(Screen& screen, const Ref<Button>& button, void (Screen::*op)()) {
  Button* b = button.Get();
  if (!b) return;
  b->onClick.Add([self = Ref<Screen>(&screen), op] {
    if (Screen* s = self.Get()) (s->*op)();
  });
}

inline void SetText(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->SetText(text);
}
inline void ShowButton(const Ref<Button>& b, bool shown) { director::SetShown(director::ObjectOf(b.Get()), shown); }
inline void ShowLabel(const Ref<Text>& t, bool shown) { director::SetShown(t ? &t->gameObject() : nullptr, shown); }

/// The button when it is shown and can be pressed; null otherwise.
inline Button* IfUp(const Ref<Button>& button) {
  Button* b = button.Get();
  return b && b->gameObject().ActiveInHierarchy() && b->interactable ? b : nullptr;
}

/// True while the advertising service has a rewarded advert ready.
[[nodiscard]] bool AdvertReady(const MainScript* m);
/// Asks for a rewarded advert for `placement`; its claim grants the reward. Nothing without one.
void AskForAdvert(const MainScript* m, std::string_view placement);

/// Level progress paid in a frame of `dt` seconds while `exp` (progress still to pay, divided by
/// its share) lasts: adds it to the game state and returns it; 0 once `exp` is used up.
float PayLevelProgress(GameData& g, float& exp, float dt);

}  // namespace screen
}  // namespace rb
