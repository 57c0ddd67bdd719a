/*
 * Object states and label texts are compared before they are written, so callers can run every
 * frame at little cost, and list entries are drawn through the shared random generator.
 */
#include "match/DirectorHelpers.h"

#include "platform/system/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rb::director {

void SetShown(GameObject* o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

GameObject* ObjectOf(Button* b) { return b ? &b->gameObject() : nullptr; }

void SetLabel(Text* label, std::string_view text) {
  if (label && label->text != text) label->SetText(text);
}

int RandomOf(const std::vector<int>& list, int fallback) {
  if (list.empty()) return fallback;
  // The upper bound is exclusive: a list of three draws index 0, 1 or 2.
  return list[static_cast<size_t>(GlobalRandom().Range(0, static_cast<int>(list.size())))];
}

std::string RandomOf(const std::vector<std::string>& list) {
  if (list.empty()) return {};
  return list[static_cast<size_t>(GlobalRandom().Range(0, static_cast<int>(list.size())))];
}

}  // namespace rb::director
