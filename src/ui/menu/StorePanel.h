#pragma once
// A store panel of the main menu: the weapons, the skins or the items, on up to three tabs of
// sorted listings. Beside the list it shows the browsed entry's name, stats and prices, previews
// it on the menu's fighter, and buys it (gems, or golds for what is not open yet), unlocks it by
// adverts, or equips it. Not enough money opens the currency shop and changes nothing; every
// purchase and choice is saved at once.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class Button;
class GameData;
class ImageGraphic;
class MainMenuCanvas;
class StoreContent;
class StoreItem;
class Text;

class StorePanel : public Component {
 public:
  static constexpr const char* kTypeName = "StorePanel";

  // ---- Which catalogue (exactly one is set) ----
  bool isWeaponPanel = false;
  bool isSkinPanel = false;
  bool isItemPanel = false;

  // ---- Scene values ----
  Ref<Button> tab1Btn;
  Ref<Button> tab2Btn;
  Ref<Button> tab3Btn;
  Ref<Button> tab4Btn;  ///< the sort panel
  Ref<Button> tab5Btn;  ///< the currency shop's second tab
  Ref<GameObject> panel1;
  Ref<GameObject> panel2;
  Ref<GameObject> panel3;
  Ref<Text> descText;
  Ref<Text> headerTxt1;  ///< the tab's header
  Ref<Text> headerTxt2;  ///< the browsed entry's name
  Ref<Text> cost1Txt;    ///< gem price
  Ref<Text> cost2Txt;    ///< gold price
  Ref<Button> buyBtn1;   ///< buy with gems
  Ref<Button> buyBtn2;   ///< buy with golds
  Ref<Button> watchAdBtn;
  Ref<Button> selectBtn;  ///< its child 0 is its label
  Ref<Button> teamBtn;
  Ref<ImageGraphic> previewImg;  ///< over the preview while the browsed entry is not owned
  Ref<Button> closeBtn;
  Ref<ImageGraphic> pickerImg;  ///< marks the browsed listing
  Ref<ImageGraphic> pickedImg;  ///< marks the equipped listing
  Ref<GameObject> ragdollStatic;  ///< the menu's preview fighter
  Ref<GameObject> mainCanvas;
  Ref<GameObject> teamPanel;
  Ref<GameObject> sortPanel;

  // ---- Own state ----
  int page = 0;  ///< catalogue index of the browsed entry
  Ref<GameData> gameData;
  Ref<MainMenuCanvas> mainMenuCanvas;
  Ref<StoreItem> selectedItem;
  Ref<StoreContent> selectedPanelContent;
  bool autoSelect = false;

  // ---- Operations ----
  void Buy1();  ///< pay gems
  void Buy2();  ///< pay golds
  void WatchAdUnlock();
  /// Equips the browsed skin or weapon.
  void Select();
  void TeamPanel();
  void Close();
  void Tab1() { OpenTab(1); }
  void Tab2() { OpenTab(2); }
  void Tab3() { OpenTab(3); }
  void SortPanel();
  void PromoPanel();
  /// Shows the browsed entry on the preview fighter, then refreshes the page.
  void Preview();
  /// Name, stats text, prices and the buttons of the browsed entry.
  void UpdatePage();
  /// Opening the panel: the equipped entry's tab and page.
  void Reset();
  /// Shows tab 1, 2 or 3; other values do nothing.
  void OpenTab(int i);

  /// The catalogue's unlock level, unlock stage and advert count of entry `i`.
  [[nodiscard]] int UnlockLvlOf(int i) const;
  [[nodiscard]] int UnlockStageOf(int i) const;
  [[nodiscard]] int AdCountOf(int i) const;
  [[nodiscard]] bool IsOwned(int i) const;
  /// Whether entry `i`'s unlock stage has all its levels finished (false for level-bound entries).
  [[nodiscard]] bool IsUnlockStageFinished(int i) const;
  /// Open for gems: by the user's level, or by its finished stage.
  [[nodiscard]] bool IsOpen(int i) const;
  [[nodiscard]] int Equipped() const;

  void OnCreate() override;
  void OnEnable() override;
  static void Reflect(Fields<StorePanel>& f);

 private:
  void Buy(bool golds);
  void RefreshSelected();
  StoreContent* ContentOf(int tab) const;
};

}  // namespace rb
