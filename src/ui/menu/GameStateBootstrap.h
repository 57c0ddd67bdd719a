#pragma once
// Lets a stage or the menu be opened on its own (from the command line, a test, the developer's
// scene switcher): when no game state survives from the first scene, it makes one from the game
// state template, so the scene finds its "_GameData" object as after a normal start. It must be
// the scene's first object, so the state exists before anything else looks for it.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class GameStateBootstrap : public Component {
 public:
  static constexpr const char* kTypeName = "GameStateBootstrap";

  Ref<GameObject> gameState;  ///< the game state template
  bool madeState = false;     ///< this scene had to make the state itself

  void OnCreate() override;
  static void Reflect(Fields<GameStateBootstrap>& f) {
    f("gameState", &GameStateBootstrap::gameState)("madeState", &GameStateBootstrap::madeState);
  }
};

}  // namespace rb
