/*
 * Enters the menu's component types in the shared registry, one call per type. Including a header
 * is not enough to register its types, so a new menu component needs both its include and its own
 * line in the function.
 */
#include "ui/menu/MenuComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "ui/menu/FeedbackPanel.h"
#include "ui/menu/GameStateBootstrap.h"
#include "ui/menu/LevelPanel.h"
#include "ui/menu/MainMenuCanvas.h"
#include "ui/menu/MiniNotiIcon.h"
#include "ui/menu/PanelButtons.h"
#include "ui/menu/PanelStack.h"
#include "ui/menu/QuestPanel.h"
#include "ui/menu/RagdollStatic.h"
#include "ui/menu/RankPanel.h"
#include "ui/menu/RewardPanel.h"
#include "ui/menu/SelectorPanel.h"
#include "ui/menu/SettingPanel.h"
#include "ui/menu/ShopPanel.h"
#include "ui/menu/SortPanel.h"
#include "ui/menu/StageItem.h"
#include "ui/menu/StagePanel.h"
#include "ui/menu/StoreContent.h"
#include "ui/menu/StoreItem.h"
#include "ui/menu/StorePanel.h"
#include "ui/menu/TeamPanel.h"
#include "ui/menu/UnlockedPanel.h"
#include "ui/menu/ProgressLabels.h"
#include "ui/menu/SplashScreen.h"

namespace rb {

// Types are listed singly even when they share a header: LevelPanel.h brings LevelPanel and
// LevelButton, and MiniNotiIcon.h brings MiniNotiIcon, RewardIcon and CampaignRewardBtn.
// FighterPreview has no entry because it is an abstract interface, not a Component; it is found
// with dynamic_cast on components that implement it.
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
  r.Register<RewardPanel>();
  r.Register<RewardIcon>();
  r.Register<CampaignRewardBtn>();
  r.Register<MiniNotiIcon>();
  r.Register<QuestPanel>();
  r.Register<QuestItem>();
  r.Register<SettingPanel>();
  r.Register<FeedbackPanel>();
  r.Register<CustomizePanel>();
  r.Register<PlayerRankButton>();
  r.Register<RankPanel>();
  r.Register<TeamPanel>();
  r.Register<TeamImage>();
  r.Register<CloseButton>();
  r.Register<OpenPanelButton>();
  r.Register<AppVersionTxt>();
  r.Register<SelectorPanel>();
  r.Register<SelectorItem>();
  r.Register<SimulatorPanel>();
}

}  // namespace rb
