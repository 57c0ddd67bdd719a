#pragma once
// The team slots of the store: who dresses (skin store) or arms (weapon store) each of the four
// allies of a team battle. Slots open at levels 5, 10, 15 and 20; a locked slot is cleared. A
// choice marks the store's listing and is saved at once.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/Sprite.h"

namespace rb {

class Button;
class StoreItem;
class StorePanel;

class TeamPanel : public Component {
 public:
  static constexpr const char* kTypeName = "TeamPanel";

  Ref<StorePanel> storePanel;  ///< the store that opened the panel (set by it)
  Ref<Button> team1Btn;
  Ref<Button> team2Btn;
  Ref<Button> team3Btn;
  Ref<Button> team4Btn;
  Ref<Button> resetTeamBtn;
  std::vector<Ref<StoreItem>> assignedTeamItem;  ///< the listing each slot took, if any

  void SetTeam1() { SetTeam(1); }
  void SetTeam2() { SetTeam(2); }
  void SetTeam3() { SetTeam(3); }
  void SetTeam4() { SetTeam(4); }
  void ResetTeam();

  void OnFirstFrame() override;
  static void Reflect(Fields<TeamPanel>& f);

 private:
  void SetTeam(int slot);
  std::vector<int>* TeamList() const;
};

/// The picture on a team slot's button: what the slot holds in the open store, a question mark
/// for an empty slot, nothing for a locked one.
class TeamImage : public Component {
 public:
  static constexpr const char* kTypeName = "TeamImage";

  int index = 0;  ///< the slot, 0 to 3
  Ref<TeamPanel> teamPanel;
  AssetRef<Sprite> random;  ///< shown for an empty slot

  void OnEnable() override;
  static void Reflect(Fields<TeamImage>& f);

 private:
  Routine Show();
};

}  // namespace rb
