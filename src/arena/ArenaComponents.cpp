#include "arena/ArenaComponents.h"

#include "arena/AutoDisable.h"
#include "arena/Disabler.h"
#include "arena/MusicPlayer.h"

namespace rb {

void RegisterArenaComponents() {
  ComponentRegistry::Get().Register<MusicPlayer>();
  ComponentRegistry::Get().Register<AutoDisable>();
  ComponentRegistry::Get().Register<Disabler>();
}

}  // namespace rb
