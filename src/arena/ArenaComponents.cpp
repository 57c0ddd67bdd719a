#include "arena/ArenaComponents.h"

#include "arena/MusicPlayer.h"

namespace rb {

void RegisterArenaComponents() { ComponentRegistry::Get().Register<MusicPlayer>(); }

}  // namespace rb
