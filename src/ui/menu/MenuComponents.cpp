#include "ui/menu/MenuComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "ui/menu/GameStateBootstrap.h"
#include "ui/menu/ProgressLabels.h"
#include "ui/menu/QuickPlayMenu.h"
#include "ui/menu/SplashScreen.h"

namespace rb {

void RegisterMenuComponents() {
  ComponentRegistry& r = ComponentRegistry::Get();
  r.Register<SplashScreen>();
  r.Register<QuickPlayMenu>();
  r.Register<GameStateBootstrap>();
  r.Register<PlayerLvlTxt>();
  r.Register<PlayerLvlProgressSlider>();
  r.Register<GemValue>();
}

}  // namespace rb
