#pragma once
// Small helpers the director's files share: showing objects and writing labels only when they
// differ, and uniform draws from the catalogue lists.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace rb {

class Button;
class Text;

namespace director {

/// Activates or deactivates an object when it is not already so; nothing for an empty reference.
void SetShown(GameObject* o, bool shown);
inline void SetShown(const Ref<GameObject>& o, bool shown) { SetShown(o.Get(), shown); }
/// The object of a button (null without one).
GameObject* ObjectOf(Button* b);
/// Writes a label when its text differs.
void SetLabel(Text* label, std::string_view text);
/// A uniformly random entry; `fallback` for an empty list (no draw then).
int RandomOf(const std::vector<int>& list, int fallback = 0);
std::string RandomOf(const std::vector<std::string>& list);
/// Entry `i` of a catalogue array, `fallback` outside it.
template <class T>
T EntryOf(const std::vector<T>& list, int i, T fallback) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : fallback;
}

}  // namespace director
}  // namespace rb
