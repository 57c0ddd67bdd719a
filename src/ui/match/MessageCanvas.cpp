/*
 * Puts a line of text on the message panel, for direct callers and for notices polled from the
 * game state each frame. The game state is looked up once, on the first frame; without it the
 * polling does nothing, while direct calls still work.
 */
#include "ui/match/MessageCanvas.h"

#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"

namespace rb {

// Each step down is tested, so a panel of another shape still opens in NotiNormal, only without
// the new text.
Text* MessageCanvas::Label() const {
  const GameObject* panel = notiPanel.Get();
  if (!panel) return nullptr;
  const GameObject* body = panel->Child(1);
  const GameObject* row = body ? body->Child(0) : nullptr;
  const GameObject* label = row ? row->Child(0) : nullptr;
  return label ? label->GetComponent<Text>() : nullptr;
}

void MessageCanvas::OnFirstFrame() {
  if (GameObject* o = world().FindWithTag(GameData::kTag)) gameData_ = o->GetComponent<GameData>();
}

void MessageCanvas::OnFrame() {
  GameData* g = gameData_.Get();
  if (!g) return;
  const std::vector<std::string> notices = g->TakeNotices();
  if (!notices.empty()) NotiNormal(notices.back());
}

void MessageCanvas::NotiNormal(std::string_view s) {
  GameObject* panel = notiPanel.Get();
  if (!panel) return;
  if (!panel->ActiveSelf()) panel->SetActive(true);
  if (Text* label = Label()) label->SetText(s);
}

}  // namespace rb
