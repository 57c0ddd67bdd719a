#include "ui/menu/GameStateBootstrap.h"

#include "platform/core/World.h"
#include "state/GameData.h"

namespace rb {

void GameStateBootstrap::OnCreate() {
  if (world().FindWithTag(GameData::kTag)) return;
  const GameObject* prototype = gameState.Get();
  if (!prototype) return;
  // The state keeps itself across later loads from its own creation call.
  world().Copy(*prototype);
  madeState = true;
}

}  // namespace rb
