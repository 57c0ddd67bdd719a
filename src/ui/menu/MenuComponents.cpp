#include "ui/menu/MenuComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "ui/menu/GameStateBootstrap.h"
#include "ui/menu/LevelPanel.h"
#include "ui/menu/MainMenuCanvas.h"
#include "ui/menu/PanelStack.h"
#include "ui/menu/RagdollStatic.h"
#include "ui/menu/ShopPanel.h"
#include "ui/menu/SortPanel.h"
#include "ui/menu/StageItem.h"
#include "ui/menu/StagePanel.h"
#include "ui/menu/StoreContent.h"
#include "ui/menu/StoreItem.h"
#include "ui/menu/StorePanel.h"
#include "ui/menu/UnlockedPanel.h"
#include "ui/menu/ProgressLabels.h"
#include "ui/menu/SplashScreen.h"

namespace rb {

void RegisterMenuComponents() {
  ComponentRegistry& r = ComponentRegistry::Get();
  r.Register<SplashScreen>();
  r.Register<GameStateBootstrap>();
  r.Register<MainMenuCanvas>();
  r.Register<PanelStack>();
  r.Register<RagdollStatic>();
  r.Register<UnlockedPanel>();
  r.Register<StagePanel>();
  r.Register<StageItem>();
  r.Register<LevelPanel>();
  r.Register<LevelButton>();
  r.Register<StorePanel>();
  r.Register<StoreContent>();
  r.Register<StoreItem>();
  r.Register<SortPanel>();
  r.Register<ShopPanel>();
  r.Register<PlayerLvlTxt>();
  r.Register<PlayerLvlProgressSlider>();
  r.Register<GemValue>();
}

}  // namespace rb
