// The in-match inventory with a gamepad: the shoulder buttons choose among the item buttons, the
// right stick drags the chosen one out (through the button's own stick, as a finger would) and
// the drag lasts after the stick is back at rest until the west button places it.
#include <gtest/gtest.h>

#include <string>

#include "HudWorld.h"
#include "match/MainScript.h"
#include "platform/ui/Joystick.h"
#include "ui/match/InventoryItem.h"
#include "ui/match/InventoryPanel.h"

namespace rb::hud_test {
namespace {

TEST(InventoryGamepad, ShouldersChooseTheRightStickDragsAndWestPlaces) {
  HudWorld w;
  GameCanvas& c = w.Display();
  std::string error;
  w.data->inventoryButton = w.loader.Template("templates/ui/inventory_item", error);
  ASSERT_TRUE(w.data->inventoryButton) << error;
  w.data->itemAmount = {1, 0, 2};
  GameObject& director = w.engine.world().CreateObject("Director");
  director.SetTag(MainScript::kTag);
  MainScript& m = director.AddComponent<MainScript>();
  m.gameData = w.data;
  m.gameCanvas = &c;
  c.inventoryPanel->SetActive(true);
  w.Frames(3);
  const InventoryPanel* panel = c.inventoryPanel->GetComponent<InventoryPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->existedItem.size(), 2u) << "a button per owned item";
  EXPECT_EQ(panel->existedItem[0]->itemArray, 0);
  EXPECT_EQ(panel->existedItem[1]->itemArray, 2);
  EXPECT_EQ(panel->Chosen(), 0);

  w.input.OnGamepadConnected(1, "pad");
  auto press = [&](GamepadButton b) {
    w.input.OnGamepadButton(1, b, true);
    w.Frames(1);
    w.input.OnGamepadButton(1, b, false);
    w.Frames(1);
  };
  press(GamepadButton::RightShoulder);
  EXPECT_EQ(panel->Chosen(), 1);
  press(GamepadButton::RightShoulder);
  EXPECT_EQ(panel->Chosen(), 0) << "the choice wraps round";
  press(GamepadButton::LeftShoulder);
  EXPECT_EQ(panel->Chosen(), 1);
  EXPECT_GT(panel->existedItem[1]->transform().LocalScale().x, panel->existedItem[0]->transform().LocalScale().x)
      << "the chosen one is drawn larger";

  const Joystick& chosen = *panel->existedItem[1]->itemJoystick.Get();
  const Joystick& other = *panel->existedItem[0]->itemJoystick.Get();
  w.input.OnGamepadAxis(1, GamepadAxis::RightX, 0.9f);
  w.input.OnGamepadAxis(1, GamepadAxis::RightY, 0.9f);
  w.Frames(1);
  EXPECT_GT(chosen.Horizontal(), 0.3f);
  EXPECT_GT(chosen.Vertical(), 0.3f);
  EXPECT_EQ(other.Horizontal(), 0.0f);
  // Back at rest: still dragging (both values off zero), but no longer pushing the marker on.
  w.input.OnGamepadAxis(1, GamepadAxis::RightX, 0.0f);
  w.input.OnGamepadAxis(1, GamepadAxis::RightY, 0.0f);
  w.Frames(2);
  EXPECT_NE(chosen.Horizontal(), 0.0f);
  EXPECT_NE(chosen.Vertical(), 0.0f);
  EXPECT_LT(chosen.Horizontal(), 0.01f);
  press(GamepadButton::West);
  EXPECT_EQ(chosen.Horizontal(), 0.0f) << "the west button lets go, which places the item";
  EXPECT_EQ(chosen.Vertical(), 0.0f);
}

}  // namespace
}  // namespace rb::hud_test
