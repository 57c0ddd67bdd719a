/*
 * Enters the arena's component types in the shared ComponentRegistry with a single call. The list
 * of includes and the list of registrations go together: each registered type needs its header
 * here.
 */
#include "arena/ArenaComponents.h"

#include "arena/AddForce.h"
#include "arena/AutoDisable.h"
#include "arena/Disabler.h"
#include "arena/Freezer.h"
#include "arena/HealthItem.h"
#include "arena/Jumper.h"
#include "arena/MusicPlayer.h"
#include "arena/ParachuteItem.h"
#include "arena/ParachuteSpawner.h"
#include "arena/Portal.h"
#include "arena/RandomPitch.h"
#include "arena/RocketTrap.h"
#include "arena/ScaleUp.h"
#include "arena/SelfParticles.h"
#include "arena/Sleeper.h"
#include "arena/HazardHits.h"
#include "arena/Spinner.h"
#include "arena/Train.h"
#include "arena/Underwater.h"
#include "arena/VeloLimiter.h"
#include "arena/Warp.h"
// The types the components refer to must be whole where their fields are registered.
#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/Rigidbody.h"
#include "state/GameData.h"

namespace rb {

// A new arena component needs a line here and its include above. If its header only
// forward-declares a type its fields refer to, that type's header is needed too: AddForce.h merely
// names Rigidbody and RagdollPlayer, yet its Reflect registers rb and rp, which refer to them.
void RegisterArenaComponents() {
  ComponentRegistry& r = ComponentRegistry::Get();
  r.Register<MusicPlayer>();
  r.Register<AutoDisable>();
  r.Register<Portal>();
  r.Register<Warp>();
  r.Register<Jumper>();
  r.Register<Train>();
  r.Register<RocketTrap>();
  r.Register<Spinner>();
  r.Register<Freezer>();
  r.Register<Underwater>();
  r.Register<Sleeper>();
  r.Register<HazardHits>();
  r.Register<ParachuteSpawner>();
  r.Register<ParachuteItem>();
  r.Register<HealthItem>();
  r.Register<AddForce>();
  r.Register<VeloLimiter>();
  r.Register<ScaleUp>();
  r.Register<Disabler>();
  r.Register<SelfParticles>();
  r.Register<RandomPitch>();
}

}  // namespace rb
