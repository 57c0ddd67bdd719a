/*
 * A single call hooks up the skin picture dresser and then enters the component types one after
 * another in the shared registry. The order of the entries carries no meaning here, since no line
 * uses the result of another.
 */
#include "fighter/FighterComponents.h"

#include "fighter/BotNavProbe.h"
#include "fighter/FighterIcons.h"
#include "fighter/FighterProbe.h"
#include "fighter/JointBreaker.h"
#include "fighter/LegSwing.h"
#include "fighter/MagicHand.h"
#include "fighter/OffscreenIndicator.h"
#include "fighter/PlayerTxt.h"
#include "fighter/RagdollHand.h"
#include "fighter/RagdollLeg.h"
#include "fighter/RagdollPart.h"
#include "fighter/RagdollPlayer.h"
#include "fighter/SideRing.h"
#include "fighter/SkinFitter.h"
#include "fighter/SkinTint.h"
#include "fighter/TestArenaCamera.h"
#include "fighter/ZombieBite.h"
#include "match/CampaignData.h"
#include "match/MainScript.h"
#include "match/RankingSystem.h"
#include "match/Spawner.h"
#include "platform/ui/Joystick.h"
#include "ui/match/DesktopHint.h"
#include "ui/match/GameCanvas.h"
#include "ui/match/MessageCanvas.h"

namespace rb {

// A new component type needs its own line here before lookups in the registry can find it by name
// or by type; such lookups get null for an unregistered type.
void RegisterFighterComponents() {
  ComponentRegistry& r = ComponentRegistry::Get();
  AddSkinIconDresser();
  r.Register<RagdollPlayer>();
  r.Register<RagdollPart>();
  r.Register<RagdollLeg>();
  r.Register<RagdollHand>();
  r.Register<MagicHand>();
  r.Register<JointBreaker>();
  r.Register<ZombieBite>();
  // A bare marker without fields; it is declared beside JointBreaker and so has no include of its
  // own.
  r.Register<IgnoreJointBreaker>();
  r.Register<LegSwing>();
  r.Register<SkinTint>();
  r.Register<SkinFitter>();
  r.Register<TestArenaCamera>();
  r.Register<FighterProbe>();
  r.Register<BotNavProbe>();
  r.Register<OffscreenIndicator>();
  r.Register<PlayerTxt>();
  r.Register<SideRing>();
  // Match and display types follow, because fighter components hold references to some of them, as
  // JointBreaker does to MainScript.
  r.Register<MainScript>();
  r.Register<GameCanvas>();
  r.Register<MessageCanvas>();
  r.Register<DesktopHint>();
  r.Register<RankingSystem>();
  r.Register<Spawner>();
  r.Register<CampaignData>();
  // The display's sticks are the toolkit's; registering twice is harmless.
  r.Register<Joystick>();
}

}  // namespace rb
