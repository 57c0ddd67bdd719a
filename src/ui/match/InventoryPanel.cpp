/*
 * Keeps a list of item buttons in step with the owned amounts and lets a gamepad choose, aim and
 * place one of them. Enabling the panel resets the gamepad state and starts CheckInventory, which
 * walks the amounts and refreshes an owned item's button or copies a new one from the template.
 * GamepadControl works each frame on the same list while that routine may still be filling it, so
 * both drop dead references before they use it. The director is the way to the game data that says
 * what is owned.
 */
#include "ui/match/InventoryPanel.h"

#include <algorithm>

#include "match/DirectorHelpers.h"
#include "match/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Joystick.h"
#include "state/GameData.h"
#include "ui/match/GameCanvas.h"
#include "ui/match/InventoryItem.h"
#include "ui/match/ScreenHelpers.h"

namespace rb {

namespace {
constexpr float kRestingDrag = 1e-4f;
}  // namespace

// Searches again on each call while the reference is empty, so a director that appears after this
// panel is still found.
MainScript* InventoryPanel::Director() {
  if (!mainScript) mainScript = screen::FindDirector(world());
  return mainScript.Get();
}

void InventoryPanel::CheckButton() {
  MainScript* m = Director();
  const GameData* g = m ? m->gameData.Get() : nullptr;
  itemAvail = g && std::any_of(g->itemAmount.begin(), g->itemAmount.end(), [](int n) { return n != 0; });
  const GameCanvas* canvas = m ? m->gameCanvas.Get() : nullptr;
  Button* button = canvas ? canvas->inventoryBtn.Get() : nullptr;
  if (!button) return;
  button->interactable = itemAvail;
  director::SetShown(button->gameObject().Child(0), !itemAvail);
}

void InventoryPanel::OnEnable() {
  chosen_ = 0;
  padDragging_ = false;
  StartRoutine(CheckInventory());
}

void InventoryPanel::OnFrame() { GamepadControl(); }

void InventoryPanel::GamepadControl() {
  // Dead entries must go before the count is taken: the code below indexes existedItem and
  // dereferences the entry without a null test.
  std::erase_if(existedItem, [](const Ref<InventoryItem>& r) { return !r; });
  const InputState* input = engine().Service<InputState>();
  const int count = static_cast<int>(existedItem.size());
  if (!input || count == 0) return;
  for (const Gamepad& pad : input->Gamepads()) {
    // Both directions wrap. With 4 items, right from 3 gives (3 + 1) % 4 = 0, and left from 0
    // gives (0 + 4 - 1) % 4 = 3; adding count first keeps the operand from going negative. The
    // shoulders are ignored during a drag, so they can't move the choice off the held item.
    if (!padDragging_ && pad.GetButtonDown(GamepadButton::RightShoulder)) chosen_ = (chosen_ + 1) % count;
    if (!padDragging_ && pad.GetButtonDown(GamepadButton::LeftShoulder)) chosen_ = (chosen_ + count - 1) % count;
  }
  // The list may have shrunk since the last frame: a choice of 3 with 2 items left becomes 1. The
  // early return above guarantees count is at least 1, which clamp needs for a valid range.
  chosen_ = std::clamp(chosen_, 0, count - 1);
  for (int i = 0; i < count; ++i) existedItem[static_cast<size_t>(i)]->transform().SetLocalScale(Vec3(i == chosen_ ? 1.15f : 1.0f));
  Joystick* stick = existedItem[static_cast<size_t>(chosen_)]->itemJoystick.Get();
  if (!stick) return;
  for (const Gamepad& pad : input->Gamepads()) {
    const Vec2 aim = input->GamepadRightStick(pad.Id());
    // Tested before the aim, because the player usually still pushes the stick when pressing the
    // button; the other way round, Hold would return first and the item would not be placed.
    if (pad.GetButtonDown(GamepadButton::West) && padDragging_) {
      // Letting go of the held stick is what places the item.
      stick->Release();
      padDragging_ = false;
      return;
    }
    if (aim != Vec2(0.0f)) {
      stick->Hold(aim);
      padDragging_ = true;
      return;
    }
  }
  // A pad's stick back at rest keeps the drag (the button places, not the stick's return): the
  // item's stick is held a hair off its middle, so the marker stays where it is.
  if (padDragging_) stick->Hold(Vec2(kRestingDrag));
}

Routine InventoryPanel::CheckInventory() {
  MainScript* m = Director();
  const GameData* g = m ? m->gameData.Get() : nullptr;
  if (!g) co_return;
  for (int i = 0; i < static_cast<int>(g->itemAmount.size()); ++i) {
    g = m->gameData.Get();
    // A zero amount moves on without reaching the wait at the end of the loop, so amounts of {2,
    // 0, 1} take two frames, not three.
    if (!g || g->itemAmount[static_cast<size_t>(i)] == 0) continue;
    // Buttons can disappear during the wait of the previous pass, and the search below
    // dereferences each entry.
    std::erase_if(existedItem, [](const Ref<InventoryItem>& r) { return !r; });
    auto found = std::find_if(existedItem.begin(), existedItem.end(),
                              [i](const Ref<InventoryItem>& r) { return r->itemArray == i; });
    if (found != existedItem.end()) {
      (*found)->CheckAvailability();
    } else if (const GameObject* templ = g->inventoryButton.Get(); templ && contentPanel) {
      GameObject& copy = world().Copy(*templ, contentPanel.Get());
      if (InventoryItem* item = copy.GetComponent<InventoryItem>()) {
        item->inventoryPanel = this;
        if (ImageGraphic* icon = item->itemImage.Get())
          icon->sprite = director::EntryOf(g->itemBtnSprites, i, GameData::Picture{});
        // This index is the key the search above compares, so a later run finds this button and
        // refreshes it instead of adding a second one.
        item->itemArray = i;
        item->CheckAvailability();
        existedItem.emplace_back(item);
      }
    }
    co_await EndOfFrame{};
  }
}

void InventoryPanel::Reflect(Fields<InventoryPanel>& f) {
  f("contentPanel", &InventoryPanel::contentPanel)("mainScript", &InventoryPanel::mainScript)(
      "itemAvail", &InventoryPanel::itemAvail)("existedItem", &InventoryPanel::existedItem);
  f.Op("CheckButton", &InventoryPanel::CheckButton);
}

}  // namespace rb
