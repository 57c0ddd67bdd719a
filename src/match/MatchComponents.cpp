/*
 * Adds the match's helper components, result screens and inventory types to the one shared
 * ComponentRegistry, in a single call that keeps no state of its own.
 */
#include "match/MatchComponents.h"

#include "match/Autopilot.h"
#include "match/AutoPanels.h"
#include "match/GroupSpawn.h"
#include "match/MatchRecord.h"
#include "platform/core/ComponentRegistry.h"
#include "ui/match/DeathCanvas.h"
#include "ui/match/EndCanvas.h"
#include "ui/match/InventoryItem.h"
#include "ui/match/InventoryPanel.h"
#include "ui/match/RankingCanvas.h"
#include "ui/match/RespawnCanvas.h"

namespace rb {

// MainScript, RankingSystem and Spawner are not in this list, so this call alone does not cover
// all the components a match uses.
void RegisterMatchComponents() {
  ComponentRegistry& r = ComponentRegistry::Get();
  r.Register<GroupSpawn>();
  r.Register<AutoAllyPanel>();
  r.Register<AutoAttackerPanel>();
  r.Register<MatchRecord>();
  r.Register<Autopilot>();
  // The match's result screens.
  r.Register<DeathCanvas>();
  r.Register<RespawnCanvas>();
  r.Register<EndCanvas>();
  r.Register<RankingCanvas>();
  // The in-match inventory.
  r.Register<InventoryPanel>();
  r.Register<InventoryItem>();
}

}  // namespace rb
