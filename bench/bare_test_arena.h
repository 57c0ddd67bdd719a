#pragma once
// The test arena as the executable loads it, emptied of its own fighters and wanderers: where
// the benches that set fighters against each other start. The game's services are installed by
// the caller (a bench may wrap its own systems around them).
#include <string>

#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "state/GameData.h"

namespace rb::bench {

struct BareTestArena {
  MainScript* director = nullptr;
  GameData* data = nullptr;
};

/// Loads the arena, takes its fighters away and runs one frame of `dt`; false with `error` when
/// the scene, its director, the game state or the fighter template is missing.
inline bool LoadBareTestArena(Engine& engine, float dt, BareTestArena& out, std::string& error) {
  World& w = engine.world();
  if (!w.LoadSceneNow("TestArena", error)) return false;
  GameObject* d = w.FindWithTag(MainScript::kTag);
  out.director = d ? d->GetComponent<MainScript>() : nullptr;
  GameObject* o = w.FindWithTag(GameData::kTag);
  out.data = o ? o->GetComponent<GameData>() : nullptr;
  if (!out.director || !out.data || !out.data->ragdollPlayer) {
    error = "the test arena has no director, game state or fighter template";
    out = {};
    return false;
  }
  for (RagdollPlayer* rp : w.FindComponents<RagdollPlayer>()) w.Destroy(rp->gameObject());
  for (const char* name : {"Wanderer1", "Wanderer2", "Wanderer3", "Wanderer4"})
    if (GameObject* x = w.FindByName(name)) w.Destroy(*x);
  engine.RunFrame(dt);
  return true;
}

}  // namespace rb::bench
