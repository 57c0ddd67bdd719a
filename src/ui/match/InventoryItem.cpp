/*
 * Turns the stick on an inventory button into a drag that places an item in the world. OnFrame
 * reads the stick and calls Drag, or LetGo once when a running drag ends; isDraggingItem tells the
 * two states apart. Drag creates and steers the marker and leaves its verdict in isOffset, which
 * LetGo reads to decide whether to place a copy and take one from the stock. CheckAvailability
 * then refreshes the count or removes the button.
 */
#include "ui/match/InventoryItem.h"

#include <algorithm>
#include <string>

#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "ui/match/GameCanvas.h"
#include "ui/match/InventoryPanel.h"

namespace rb {

namespace {
const Color kHandleShown{1.0f, 1.0f, 1.0f, 1.0f};
const Color kHandleHidden{1.0f, 1.0f, 1.0f, 0.0f};
const Color kDraggingTint{1.0f, 0.0f, 1.0f, 1.0f};

struct Match {
  MainScript* director = nullptr;
  GameData* data = nullptr;
};
// The data is reached through the director, so non-null data implies a non-null director; Drag
// relies on this when it reads the camera.
Match MatchOf(const Ref<InventoryPanel>& panel) {
  InventoryPanel* p = panel.Get();
  MainScript* m = p ? p->mainScript.Get() : nullptr;
  return {m, m ? m->gameData.Get() : nullptr};
}
}  // namespace

// Keeps the button's resting colour, which LetGo puts back after the drag tint.
void InventoryItem::OnCreate() {
  if (const ImageGraphic* face = itemBtn ? itemBtn->gameObject().GetComponent<ImageGraphic>() : nullptr)
    defColor = face->color;
}

// An index outside itemAmount, or missing game data, counts as amount 0, so such a button is
// removed as well.
void InventoryItem::CheckAvailability() {
  const GameData* g = MatchOf(inventoryPanel).data;
  const int amount = g && itemArray >= 0 && itemArray < static_cast<int>(g->itemAmount.size())
                         ? g->itemAmount[static_cast<size_t>(itemArray)]
                         : 0;
  if (Text* t = itemAmountTxt.Get()) t->SetText(std::to_string(amount));
  if (amount != 0) return;
  // The panel's list drops its reference before the object is destroyed, so no dead entry stays in
  // it.
  if (InventoryPanel* p = inventoryPanel.Get())
    std::erase_if(p->existedItem, [this](const Ref<InventoryItem>& r) { return r.Get() == this; });
  gameObject().SetParent(nullptr);
  world().Destroy(gameObject());
}

void InventoryItem::OnFrame() {
  const Joystick* stick = itemJoystick.Get();
  ver = stick ? stick->Vertical() : 0.0f;
  hor = stick ? stick->Horizontal() : 0.0f;
  if (ver != 0.0f && hor != 0.0f)
    Drag();
  else if (isDraggingItem)
    LetGo();
}

void InventoryItem::Drag() {
  const Match match = MatchOf(inventoryPanel);
  const RagdollPlayer* user = match.director ? match.director->mainRP.Get() : nullptr;
  if (!match.data || !user) return;
  // The stick's up is the camera's forward, flattened onto the ground.
  const Vec3 stickDir(hor, 0.0f, ver);
  Vec3 turned = stickDir;
  if (const SceneCamera* cam = match.director->mainCamera.Get()) {
    const Quat r = cam->transform().Rotation();
    turned = r * stickDir;
    turned.y = 0.0f;
  }
  // A camera looking straight down can leave the turned vector without a ground part; the raw
  // stick direction then steers the marker.
  dir = glm::length(turned) > 0.0f ? turned : stickDir;
  const Vec3 at = user->transform().Position();
  // Runs only on the first frame of a drag. The marker starts unrotated at the fighter's position;
  // without a template the drag still counts and tints the button, but letting go places nothing.
  if (!isDraggingItem) {
    if (const GameObject* templ = match.data->itemIndicator.Get()) {
      GameObject& marker = world().Copy(*templ, at, Quat(1.0f, 0.0f, 0.0f, 0.0f));
      indicator = &marker;
      indicatorRenderer = marker.GetComponentInChildren<MeshRenderer>();
    }
    isDraggingItem = true;
    if (ImageGraphic* handle = itemHandle.Get()) handle->color = kHandleShown;
    if (ImageGraphic* face = itemBtn ? itemBtn->gameObject().GetComponent<ImageGraphic>() : nullptr)
      face->color = kDraggingTint;
  }
  GameObject* marker = indicator.Get();
  if (!marker) return;
  Vec3 p = marker->transform().Position();
  // At 60 frames a second a direction of length 1 moves the marker 16.2 / 60 = 0.27 m per frame:
  // from a standing fighter it is 1.89 m away after 7 frames (red) and 2.16 m after 8 (blue).
  const float step = kMarkerSpeed * engine().time().UnscaledDeltaTime();
  p.x += dir.x * step;
  p.z += dir.z * step;
  // The marker takes the fighter's height, so the distance below is measured along the ground
  // only.
  p.y = at.y;
  marker->transform().SetPosition(p);
  const float d = glm::length(p - at);
  // True means too close, whatever the name suggests, and exactly 2 m still counts as too close.
  isOffset = d <= kTooClose;
  if (MeshRenderer* r = indicatorRenderer.Get()) r->texture = isOffset ? match.data->transRed : match.data->transBlue;
}

void InventoryItem::LetGo() {
  isDraggingItem = false;
  if (ImageGraphic* handle = itemHandle.Get()) handle->color = kHandleHidden;
  if (ImageGraphic* face = itemBtn ? itemBtn->gameObject().GetComponent<ImageGraphic>() : nullptr) face->color = defColor;
  const Match match = MatchOf(inventoryPanel);
  if (GameObject* marker = indicator.Get()) {
    GameData* g = match.data;
    if (!isOffset && g && itemArray >= 0 && itemArray < static_cast<int>(g->item.size())) {
      if (const GameObject* templ = g->item[static_cast<size_t>(itemArray)].Get())
        world().Copy(*templ, marker->transform().Position(), marker->transform().Rotation());
      // With 3 in stock the label goes to 2; with 1 the amount reaches 0 and CheckAvailability
      // removes this button.
      g->itemAmount[static_cast<size_t>(itemArray)] -= 1;
      if (g->hasPlayed == 1) g->SaveGame();
      CheckAvailability();
    }
    // The marker goes whether or not an item was placed; the copy made above is a separate object.
    world().Destroy(*marker);
  }
  indicator = nullptr;
  InventoryPanel* panel = inventoryPanel.Get();
  if (const GameCanvas* canvas = match.director ? match.director->gameCanvas.Get() : nullptr)
    if (GameObject* o = canvas->inventoryPanel.Get()) o->SetActive(false);
  if (panel) panel->CheckButton();
}

void InventoryItem::Reflect(Fields<InventoryItem>& f) {
  using I = InventoryItem;
  f("inventoryPanel", &I::inventoryPanel)("itemJoystick", &I::itemJoystick)("itemHandle", &I::itemHandle)(
      "itemImage", &I::itemImage)("itemBtn", &I::itemBtn)("itemAmountTxt", &I::itemAmountTxt)("indicator", &I::indicator)(
      "indicatorRenderer", &I::indicatorRenderer)("isDraggingItem", &I::isDraggingItem)("ver", &I::ver)("hor", &I::hor)(
      "dir", &I::dir)("defColor", &I::defColor)("itemArray", &I::itemArray)("isOffset", &I::isOffset);
}

}  // namespace rb
