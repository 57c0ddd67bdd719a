/*
 * Hands five component types of the match to the one ComponentRegistry that Get returns, all in a
 * single call.
 */
#include "match/MatchComponents.h"

#include "match/Autopilot.h"
#include "match/AutoPanels.h"
#include "match/GroupSpawn.h"
#include "match/MatchRecord.h"
#include "platform/core/ComponentRegistry.h"

namespace rb {

void RegisterMatchComponents() {
  ComponentRegistry& r = ComponentRegistry::Get();
  r.Register<GroupSpawn>();
  r.Register<AutoAllyPanel>();
  r.Register<AutoAttackerPanel>();
  r.Register<MatchRecord>();
  r.Register<Autopilot>();
}

}  // namespace rb
