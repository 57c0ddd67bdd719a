#pragma once
// One tab page of a store panel: the listings of the catalogue entries of its tab, built once,
// a listing a frame, in the order chosen on the sort panel, and rebuilt when that order changes.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace rb {

class ScrollRect;
class StorePanel;

class StoreContent : public Component {
 public:
  static constexpr const char* kTypeName = "StoreContent";

  int tab = 1;
  Ref<StorePanel> storePanel;
  Ref<GameObject> loadingBg;
  std::vector<int> sortedList;  ///< catalogue indices in display order
  Ref<ScrollRect> scrollRect;
  bool isReady = false;
  int sortedType = 0;  ///< the order the list was built with

  /// The entries of this tab in display order, as the store's rules sort them.
  [[nodiscard]] std::vector<int> ListEntries() const;
  /// Rebuilds the list in the order now stored, behind the loading cover.
  void ResetSort();
  /// Browses the first listing.
  void ResetSelection();

  void OnCreate() override;
  void OnEnable() override;
  static void Reflect(Fields<StoreContent>& f);

 private:
  [[nodiscard]] int StoredOrder() const;
  Routine InstantiateAll();
  Routine ResetSortRoutine();
  Routine ResetScroll();
  [[nodiscard]] GameObject* ListContent() const;
  bool building_ = false;
};

}  // namespace rb
