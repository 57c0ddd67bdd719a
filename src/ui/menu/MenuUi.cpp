/*
 * Scene-touching helpers shared by the menu panels; a missing canvas, sound source or clip makes
 * them do nothing.
 */
#include "ui/menu/MenuUi.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "state/GameData.h"
#include "ui/match/MessageCanvas.h"

namespace rb {

void MoveOnto(GameObject& o, GameObject& holder, bool behind) {
  o.SetParent(&holder, false);
  // This must follow SetParent(): `o` is then counted among the children, so ChildCount() - 1 is
  // the last place. With two children before, the count is 3 and `o` goes to index 2.
  o.SetSiblingIndex(behind ? 0 : holder.ChildCount() - 1);
  o.transform().SetLocalScale(Vec3(1.0f));
  o.SetActive(true);
}

GameData* FindGameData(World& world) {
  GameObject* o = world.FindWithTag(GameData::kTag);
  return o ? o->GetComponent<GameData>() : nullptr;
}

void NotifyPlayer(const GameData& g, const std::string& text) {
  if (GameObject* canvas = g.msgCanvas.Get()) {
    if (MessageCanvas* m = canvas->GetComponent<MessageCanvas>()) m->NotiNormal(text);
  }
}

void PlayRewardSound(GameData& g) {
  if (AudioSource* source = g.gameObject().GetComponent<AudioSource>(); source && g.notification.size() > 2) {
    source->PlayOneShot(g.notification[2]);
  }
}

}  // namespace rb
