/*
 * Keeps a chosen index in step with its caption and builds a pick list on demand. Show puts a
 * blocker and a copy of the template on the canvas root and fills one item copy per option; a
 * click on an item goes through Choose to SetValue and Hide. shown_ and shownText_ record what the
 * caption last displayed, which lets BeforeLayout notice direct writes. list_ doubles as the open
 * flag.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace rb {
namespace {

// Child names from `ancestor` down to `object` ("A/B"); empty when they are the same object.
std::string PathBelow(const GameObject& ancestor, const GameObject& object) {
  // Built from the bottom up, each parent's name going in front. The ancestor's own name is left
  // out, so the path can be looked up below a copy of it.
  std::string path;
  for (const GameObject* o = &object; o && o != &ancestor; o = o->Parent()) path = path.empty() ? o->Name() : o->Name() + "/" + path;
  return path;
}

// An empty path means the root itself, as when the label sits on the item object.
GameObject* AtPath(GameObject& root, const std::string& path) { return path.empty() ? &root : root.FindChild(path); }

}  // namespace

int Dropdown::Clamped(int index) const {
  if (options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

// Display only: value is not corrected and no listener runs. With no options the caption is
// emptied and the picture hidden.
void Dropdown::RefreshShownValue() {
  const int v = Clamped(value);
  const DropdownOption* option = options.empty() ? nullptr : &options[static_cast<std::size_t>(v)];
  if (Text* t = captionText.Get()) t->SetText(option ? option->text : "");
  if (ImageGraphic* img = captionImage.Get()) {
    img->sprite = option ? option->image : AssetRef<Sprite>{};
    img->SetEnabled(option && option->image);
  }
  // Keeps the raw value, so when SetValue later clamps an index out of range, that still counts as
  // a change.
  shown_ = value;
  shownText_ = option ? option->text : "";
}

void Dropdown::SetValue(int index, bool notify) {
  const int v = Clamped(index);
  // Compared with what was shown, not with value, which game code may already have overwritten.
  // The caption is refreshed before listeners run, so they see the new state.
  const bool changed = v != shown_;
  value = v;
  RefreshShownValue();
  if (changed && notify) {
    onValueChanged.Invoke(v);
    RunUiCalls(onValueChangedCalls, *this);
  }
}

void Dropdown::Choose(int index) {
  SetValue(index);
  Hide();
}

void Dropdown::BeforeLayout() {
  // Catches a direct write to value and a shortened option list: index 4 with three options left
  // becomes 2. An option whose text was edited in place only refreshes the caption, without
  // notifying.
  if (value != shown_ || Clamped(value) != value) SetValue(value);
  else if (!options.empty() && options[static_cast<std::size_t>(value)].text != shownText_) RefreshShownValue();
}

void Dropdown::OnPointerClick(const PointerEvent&) { OnSubmit(); }

void Dropdown::OnSubmit() {
  if (!IsUsable()) return;
  if (UiSystem* ui = UiSystem::Of(engine())) ui->Events().PlayPressSound(clickSound);
  if (IsExpanded()) Hide();
  else Show();
}

void Dropdown::OnMove(glm::ivec2 d) {
  // Up (positive y) goes to the previous option; SetValue's clamp stops at either end instead of
  // wrapping.
  if (d.y != 0) SetValue(value - d.y);
}

void Dropdown::Show() {
  if (IsExpanded() || !IsUsable()) return;
  RectTransform* templ = listTemplate.Get();
  if (!templ) {
    LogWarning("ui", ObjectPathName(gameObject()) + ": the choice list has no template");
    return;
  }
  GameObject& canvasRoot = gameObject().Root();
  World& w = world();
  const UiRect mine = gameObject().GetComponent<RectTransform>() ? gameObject().GetComponent<RectTransform>()->WorldRect() : UiRect{};
  // Measured on the template because the copy's anchors are collapsed to a corner below, where
  // sizeDelta has to hold the whole size.
  const Vec2 listSize = templ->Size();

  // Under the list, a clear layer over the whole canvas closes it when clicked.
  GameObject& blocker = w.CreateObject("Blocker", &canvasRoot);
  auto& blockerRect = blocker.AddComponent<RectTransform>();
  blockerRect.anchorMin = Vec2(0.0f);
  blockerRect.anchorMax = Vec2(1.0f);
  blockerRect.sizeDelta = Vec2(0.0f);
  blocker.AddComponent<ImageGraphic>().color = Color(0.0f);
  auto& close = blocker.AddComponent<Button>();
  close.transition = Transition::None;
  // Buttons have a click sound by default; cleared so that closing the list this way is silent.
  close.clickSound.clear();
  close.onClick.Add([this] { Hide(); });
  blocker_.Reset(&blocker);

  GameObject& list = w.Copy(templ->gameObject(), &canvasRoot);
  list.SetName(templ->gameObject().Name() + " (open)");
  list_.Reset(&list);
  if (auto* rt = list.GetComponent<RectTransform>()) {
    rt->anchorMin = Vec2(0.0f);
    rt->anchorMax = Vec2(0.0f);
    rt->sizeDelta = listSize;
    const Vec2 canvas = UiSystem::Of(engine()) ? UiSystem::Of(engine())->CanvasSize() : Vec2(1920, 1080);
    // Opens downward if it fits, or if it would not fit above either. A control from y 100 to 160
    // with a 300-unit list opens upward on a 1080-unit canvas (460 fits), but downward on a
    // 400-unit one.
    const bool below = mine.min.y - listSize.y >= 0.0f || mine.max.y + listSize.y > canvas.y;
    rt->pivot = below ? Vec2(0.0f, 1.0f) : Vec2(0.0f, 0.0f);
    rt->SetAnchoredPosition(Vec2(mine.min.x, below ? mine.min.y : mine.max.y));
  }

  // The item in the copy, found by the same path as in the template.
  Text* label = itemText.Get();
  GameObject* item = nullptr;
  std::string labelPath;
  std::string imagePath;
  bool hasImage = false;
  if (label) {
    GameObject* itemInTemplate = &label->gameObject();
    // Stops short of the template's root, so a Toggle or Button on the root itself is not taken
    // for the item.
    for (GameObject* o = &label->gameObject(); o && o != &templ->gameObject(); o = o->Parent()) {
      if (o->GetComponent<Toggle>() || o->GetComponent<Button>()) {
        itemInTemplate = o;
        break;
      }
    }
    item = AtPath(list, PathBelow(templ->gameObject(), *itemInTemplate));
    labelPath = PathBelow(*itemInTemplate, label->gameObject());
    if (ImageGraphic* img = itemImage.Get(); img && img->gameObject().IsChildOf(*itemInTemplate)) {
      imagePath = PathBelow(*itemInTemplate, img->gameObject());
      hasImage = true;
    }
  }
  if (!item || !item->Parent()) {
    LogWarning("ui", ObjectPathName(gameObject()) + ": the choice list's template has no item with the item label");
    // Still shown without items; list_ and blocker_ are set, so it closes the usual way.
    list.SetActive(true);
    return;
  }
  GameObject& holder = *item->Parent();
  auto* itemRect = item->GetComponent<RectTransform>();
  const float itemHeight = itemRect ? itemRect->sizeDelta.y : 40.0f;
  const Vec2 first = itemRect ? itemRect->anchoredPosition : Vec2(0.0f);
  for (std::size_t i = 0; i < options.size(); ++i) {
    GameObject& copy = w.Copy(*item, &holder);
    copy.SetName("Item " + std::to_string(i) + ": " + options[i].text);
    copy.SetActive(true);
    // Each row sits one item height below the last: with height 40 and a first y of -20, item 2 is
    // at -100.
    if (auto* rt = copy.GetComponent<RectTransform>()) rt->SetAnchoredPosition(first - Vec2(0.0f, itemHeight * static_cast<float>(i)));
    if (GameObject* l = AtPath(copy, labelPath)) {
      if (auto* t = l->GetComponent<Text>()) t->SetText(options[i].text);
    }
    if (hasImage) {
      if (GameObject* p = AtPath(copy, imagePath)) {
        if (auto* img = p->GetComponent<ImageGraphic>()) {
          img->sprite = options[i].image;
          img->SetEnabled(static_cast<bool>(options[i].image));
        }
      }
    }
    const int index = static_cast<int>(i);
    if (auto* toggle = copy.GetComponent<Toggle>()) {
      // Marked without notifying, and before the listener is added, so building the list chooses
      // nothing.
      toggle->SetIsOn(index == value, false);
      toggle->clickSound.clear();
      // The new state is ignored: clicking the current item turns its toggle off, yet must still
      // choose it and close the list.
      toggle->onValueChanged.Add([this, index](bool) { Choose(index); });
    } else if (auto* button = copy.GetComponent<Button>()) {
      button->onClick.Add([this, index] { Choose(index); });
    }
  }
  // The item was only the pattern for the copies; left active it would lie in the same place as
  // item 0.
  item->SetActive(false);
  // Grow the item's parent to the items, unless something else sizes it.
  if (auto* holderRect = holder.GetComponent<RectTransform>();
      holderRect && !holder.GetComponent<ContentSizeFitter>() && !holder.GetComponent<LayoutGroup>()) {
    // The part of the height that comes from the anchors. If that is 150, five items of 40 need a
    // sizeDelta of 50 to reach 200.
    const float span = holderRect->Size().y - holderRect->sizeDelta.y;
    holderRect->sizeDelta.y = itemHeight * static_cast<float>(options.size()) - span;
  }
  list.SetActive(true);
}

void Dropdown::Hide() {
  // A click on an item or beside the list selected it; the keys go back to the control.
  if (UiSystem* ui = UiSystem::Of(engine()); ui && IsUsable()) {
    const Selectable* s = ui->Events().Selected();
    const GameObject* at = s ? &s->gameObject() : nullptr;
    // Must run before the list is destroyed, while its hierarchy can still be checked. A selection
    // anywhere else is left alone.
    if (at && ((list_ && (at == list_.Get() || at->IsChildOf(*list_.Get()))) || at == blocker_.Get())) {
      ui->Events().SetSelected(this);
    }
  }
  if (GameObject* l = list_.Get()) world().Destroy(*l);
  if (GameObject* b = blocker_.Get()) world().Destroy(*b);
  // Clears the open flag at once, so a second Hide finds nothing to destroy and Show can build a
  // new list.
  list_.Reset();
  blocker_.Reset();
}

void Dropdown::OnDisable() {
  // The list and blocker hang on the canvas root, not under this control, and their listeners
  // capture `this`, so they are removed here.
  Hide();
  Selectable::OnDisable();
}

}  // namespace rb
