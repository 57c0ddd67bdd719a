// Registration of the navigation component types and installation of the service.
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"

namespace rb {

void RegisterNavigationComponents() {
  ComponentRegistry& r = ComponentRegistry::Get();
  r.Register<NavMeshSurface>();
  r.Register<NavMeshAgent>();
  r.Register<NavMeshObstacle>();
}

NavigationSystem& InstallNavigation(Engine& engine) {
  return engine.AddSystem(std::make_unique<NavigationSystem>(engine, NavigationSystem::DefaultCacheDirectory()));
}

}  // namespace rb
