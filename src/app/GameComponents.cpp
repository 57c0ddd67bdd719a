/*
 * Makes the component types of the engine and the game known to the scene data by calling the
 * registration function of each module in turn.
 */
#include "app/GameComponents.h"

#include "arena/ArenaComponents.h"
#include "camera/CameraComponents.h"
#include "diagnostics/DiagnosticsComponents.h"
#include "fighter/FighterComponents.h"
#include "match/MatchComponents.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/CopyOnStart.h"
#include "platform/demo/DemoComponents.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiInstall.h"
#include "state/StateComponents.h"
#include "ui/menu/MenuComponents.h"
#include "weapons/WeaponsComponents.h"

namespace rb {

// Keeps no flag of its own, so each call runs every registration again; a new module's function
// has to be added here before scenes can name its components.
void RegisterGameComponents() {
  RegisterCoreComponents();
  RegisterAudioComponents();
  RegisterRenderComponents();
  RegisterDemoComponents();
  RegisterStateComponents();
  RegisterMenuComponents();
  RegisterArenaComponents();
  RegisterFighterComponents();
  RegisterWeaponsComponents();
  RegisterMatchComponents();
  RegisterCameraComponents();
  RegisterPhysicsComponents();
  RegisterNavigationComponents();
  RegisterUiComponents();
  RegisterDiagnosticsComponents();
}

}  // namespace rb
