/*
 * Adds the demo's component types to the one registry that ComponentRegistry::Get returns.
 */
#include "platform/demo/DemoComponents.h"

#include "platform/demo/DemoFollowCamera.h"
#include "platform/demo/DemoMover.h"

namespace rb {

void RegisterDemoComponents() {
  ComponentRegistry::Get().Register<DemoMover>();
  ComponentRegistry::Get().Register<DemoFollowCamera>();
}

}  // namespace rb
