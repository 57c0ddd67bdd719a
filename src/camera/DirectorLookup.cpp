/*
 * Finds the camera rig's links afresh on each call and caches nothing; a missing object, component
 * or director gives null instead of an error, so callers must test the result before use.
 */
#include "camera/DirectorLookup.h"

#include "match/MainScript.h"
#include "platform/core/World.h"
#include "state/GameData.h"

namespace rb {

MainScript* FindMainScript(const World& world) {
  GameObject* o = world.FindWithTag(MainScript::kTag);
  return o ? o->GetComponent<MainScript>() : nullptr;
}

GameData* FindGameData(const World& world, const MainScript* director) {
  if (director && director->gameData) return director->gameData.Get();
  GameObject* o = world.FindWithTag(GameData::kTag);
  return o ? o->GetComponent<GameData>() : nullptr;
}

GameObject* WatchedTarget(const MainScript* director) { return director ? director->camTarget.Get() : nullptr; }

}  // namespace rb
