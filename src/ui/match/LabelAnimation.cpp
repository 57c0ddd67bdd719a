/*
 * Null-tolerant helpers in which the result of SetText decides whether the animation restarts, so
 * writing an unchanged text again leaves a running animation alone.
 */
#include "ui/match/LabelAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"

namespace rb {

void ReplayLabelAnimation(Text* label) {
  if (!label || !label->IsActiveAndEnabled()) return;
  if (Animator* animator = label->gameObject().GetComponent<Animator>()) animator->Restart();
}

bool WriteCounterLabel(Text* label, std::string_view text) {
  if (!label || !label->SetText(text)) return false;
  ReplayLabelAnimation(label);
  return true;
}

}  // namespace rb
