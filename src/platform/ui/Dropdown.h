#pragma once
// A choice list: shows the chosen option's text (and picture) and, when clicked, a list of every
// option built from its template: the template is copied onto the canvas under the control (over
// it when there is no room below), the template's item is copied once per option with its label
// and picture filled in, and a click on an item chooses it. A click anywhere else, Escape, or
// disabling the control closes the list. Up and Down change the choice while it is selected.
//
// The template (inactive in the scene) holds the item somewhere below it; `itemText` names the
// label inside the item and the item is the nearest object above that label with a Toggle or a
// Button (else the label's own object). Items are stacked downward from the item's place, and
// the item's parent is grown to hold them unless a layout group or fitter looks after it.
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCall.h"
#include "platform/ui/UiEvent.h"

namespace rb {


/// One choice: its text and an optional picture.
struct DropdownOption {
  std::string text;
  AssetRef<Sprite> image;
  static void Reflect(Fields<DropdownOption>& f) { f("text", &DropdownOption::text)("image", &DropdownOption::image); }
};

class Dropdown : public Selectable {
 public:
  static constexpr const char* kTypeName = "Dropdown";

  std::vector<DropdownOption> options;
  /// Index of the chosen option.
  int value = 0;
  /// Shows the chosen option's text / picture.
  Ref<Text> captionText;
  Ref<ImageGraphic> captionImage;
  /// The list to copy (data key "template").
  Ref<RectTransform> listTemplate;
  /// The item's label and picture inside the template.
  Ref<Text> itemText;
  Ref<ImageGraphic> itemImage;
  std::vector<UiCall> onValueChangedCalls;
  std::string clickSound = "sounds/button_click";

  /// Code listeners, called with the new index.
  UiEvent<int> onValueChanged;

  /// Chooses option `index` (clamped to the options); with `notify`, listeners hear of a change.
  void SetValue(int index, bool notify = true);
  /// Opens / closes the list.
  void Show();
  void Hide();
  /// True while the list is open.
  bool IsExpanded() const { return static_cast<bool>(list_); }
  /// The open list's root (null when closed).
  GameObject* List() const { return list_.Get(); }
  /// Shows the chosen option in the caption.
  void RefreshShownValue();

  void OnPointerClick(const PointerEvent&) override;
  void OnSubmit() override;
  void OnCancel() override { Hide(); }
  void OnMove(glm::ivec2 direction) override;
  bool TakesMove() const override { return true; }
  /// Up and down step through the options; left and right move the focus on, so a keyboard or
  /// pad is never caught on a choice list.
  bool TakesMove(glm::ivec2 direction) const override { return direction.y != 0; }
  void BeforeLayout() override;
  void OnDisable() override;

  static void Reflect(Fields<Dropdown>& f) {
    f.Inherit<Selectable>();
    f("options", &Dropdown::options)("value", &Dropdown::value)("captionText", &Dropdown::captionText)(
        "captionImage", &Dropdown::captionImage)("template", &Dropdown::listTemplate)("itemText", &Dropdown::itemText)(
        "itemImage", &Dropdown::itemImage)("onValueChangedCalls", &Dropdown::onValueChangedCalls)(
        "clickSound", &Dropdown::clickSound);
    f.Op("Show", &Dropdown::Show).Op("Hide", &Dropdown::Hide);
  }

 private:
  int Clamped(int index) const;
  void Choose(int index);

  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
  int shown_ = -1;
  std::string shownText_;
};

}  // namespace rb
