#pragma once
// Small helpers the menu panels share for their labels, buttons and covers.
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Text.h"

namespace rb {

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

}  // namespace rb
