/*
 * Turns each frame's mouse, touch, key and pad state into calls on interface controls. Process
 * runs the mouse first, then the fingers, then the keys, so the keys act on a selection that a
 * press has just made. Each pointer has its own record of what it hovers, pressed and may drag;
 * Press, Move and Release update it by hit-testing the laid-out trees and climbing parents to a
 * handler. Handlers may switch controls off in the middle of this, so targets are held as Refs and
 * checked again between calls.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/input/InputState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiMatrix.h"
#include "platform/ui/UiSystem.h"

namespace rb {
namespace {

bool WantsPress(const PointerHandler& h) { return h.TakesPress(); }
bool WantsDrag(const PointerHandler& h) { return h.TakesDrag(); }
bool WantsScroll(const PointerHandler& h) { return h.TakesScroll(); }

PointerHandler* HandlerOf(UiBehaviour* ub) { return ub ? ub->AsPointerHandler() : nullptr; }

// A handler that went inactive since it was chosen gets no more events.
PointerHandler* LiveHandler(const Ref<UiBehaviour>& ref) {
  UiBehaviour* ub = ref.Get();
  return ub && ub->IsActiveAndEnabled() ? ub->AsPointerHandler() : nullptr;
}

// Starts at the object itself and climbs. It asks only that the component is enabled, so a control
// that is not usable can be returned and become selected; ProcessKeys and WantsTextInput test
// IsUsable for that reason.
Selectable* SelectableUp(GameObject* object) {
  for (GameObject* o = object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (!c->Enabled() || c->IsDestroying()) continue;
      if (auto* s = dynamic_cast<Selectable*>(c.get())) return s;
    }
  }
  return nullptr;
}

// The first hit of a tree at `p`, walking from what is drawn last.
template <class Visitor>
bool WalkHits(const UiTree& tree, Vec2 p, Visitor&& visit) {
  // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0 and an
  // empty tree is skipped.
  for (std::size_t i = tree.nodes.size(); i-- > 0;) {
    const UiNode& n = tree.nodes[i];
    if (n.overChildren || !n.blocksRaycasts || n.behaviourCount == 0) continue;
    if (!n.bounds.Contains(p)) continue;
    // A negative clip index means the node has no clip to test.
    if (n.clip >= 0 && !tree.clips[static_cast<std::size_t>(n.clip)].Contains(p)) continue;
    // The tree records an earlier layout, and the object may have been switched off since, so its
    // present state is asked.
    if (!n.object->ActiveInHierarchy() || n.object->IsDestroying()) continue;
    // Worked out at most once per node, and only when a graphic there can be hit. A matrix without
    // an inverse has no local point, so the node is passed over.
    std::optional<Vec2> local;
    for (uint32_t b = n.firstBehaviour; b < n.firstBehaviour + n.behaviourCount; ++b) {
      Graphic* g = tree.behaviours[b]->AsGraphic();
      if (!g || !g->raycastTarget || !g->Enabled()) continue;
      if (!local) {
        const std::optional<glm::mat3> inv = uimath::Inverse(n.toCanvas);
        if (!inv) break;
        local = uimath::Apply(*inv, p);
      }
      // A node yields one hit at most: its first graphic that contains the point. The visitor
      // returns true to end the walk, or false to go on to nodes drawn earlier.
      if (g->HitsLocal(*local, n.local)) {
        if (visit(UiHit{n.object, g, tree.canvas})) return true;
        break;
      }
    }
  }
  return false;
}

}  // namespace

// Lets a click on a button's label reach the button: the search climbs from the object hit to the
// nearest enabled component whose handler wants this kind of event. Null when none does, or when
// `object` is null.
UiBehaviour* FindPointerHandler(GameObject* object, bool (*wants)(const PointerHandler&)) {
  for (GameObject* o = object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (!c->Enabled() || c->IsDestroying()) continue;
      auto* ub = dynamic_cast<UiBehaviour*>(c.get());
      const PointerHandler* h = ub ? ub->AsPointerHandler() : nullptr;
      if (h && wants(*h)) return ub;
    }
  }
  return nullptr;
}

EventSystem::EventSystem(UiSystem& ui) : ui_(&ui) {}

std::vector<UiHit> EventSystem::RaycastAll(Vec2 screenPixels) const {
  return RaycastAllCanvas(ui_->ScreenToCanvas(screenPixels));
}

// Hits come topmost first: trees are stored bottom canvas first, so they are walked backward, as
// the nodes inside them are.
std::vector<UiHit> EventSystem::RaycastAllCanvas(Vec2 p) const {
  std::vector<UiHit> hits;
  const auto trees = ui_->Trees();
  for (std::size_t t = trees.size(); t-- > 0;) {
    WalkHits(trees[t], p, [&](const UiHit& h) {
      hits.push_back(h);
      return false;
    });
  }
  return hits;
}

GameObject* EventSystem::TopHitCanvas(Vec2 p) const {
  GameObject* top = nullptr;
  const auto trees = ui_->Trees();
  for (std::size_t t = trees.size(); t-- > 0 && !top;) {
    WalkHits(trees[t], p, [&](const UiHit& h) {
      top = h.object;
      return true;
    });
  }
  return top;
}

// Adds a record for an unknown id. That may move the stored pointers, so a reference from an
// earlier call should not be kept across this one.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return p;
  pointers_.push_back(Pointer{});
  pointers_.back().id = id;
  return pointers_.back();
}

const EventSystem::Pointer* EventSystem::FindPointer(int id) const {
  for (const Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

EventSystem::Pointer* EventSystem::FindPointer(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

// A press that began on the interface counts until it is released, even after the pointer has slid
// off, so a drag leaving a control is not taken for input to the view behind.
bool EventSystem::IsPointerOverUI(int pointerId) const {
  const Pointer* p = FindPointer(pointerId);
  return p && (p->hover.Get() != nullptr || (p->down && p->pressedOverUi));
}

bool EventSystem::IsAnyPointerOverUI() const {
  return std::any_of(pointers_.begin(), pointers_.end(), [this](const Pointer& p) { return IsPointerOverUI(p.id); });
}

// The cast holds because SetSelected, which takes a Selectable, is what fills selected_.
Selectable* EventSystem::Selected() const { return static_cast<Selectable*>(selected_.Get()); }

void EventSystem::SetSelected(Selectable* selectable) {
  Selectable* old = Selected();
  if (old == selectable) return;
  // The new selection is stored before any call goes out, so OnDeselect already sees it through
  // Selected().
  selected_.Reset(selectable);
  if (old && old->IsActiveAndEnabled()) old->OnDeselect();
  // OnDeselect may itself have selected something else; then this control is no longer the
  // selection and must not be told that it is.
  if (selectable && Selected() == selectable) selectable->OnSelect();
}

bool EventSystem::WantsTextInput() const {
  const Selectable* s = Selected();
  return s && s->IsUsable() && s->TakesTextInput();
}

void EventSystem::PlayPressSound(const std::string& soundPath) const {
  if (pressSound_ && !soundPath.empty()) pressSound_(soundPath);
}

// A snapshot: `hit` is what the pointer hovers at this moment, so hover has to be updated before
// the event is made.
PointerEvent EventSystem::EventFor(const Pointer& p) const {
  PointerEvent e;
  e.pointerId = p.id;
  e.position = p.position;
  e.delta = p.delta;
  e.pressPosition = p.pressPosition;
  e.hit = p.hover.Get();
  return e;
}

// Without `highlight`, only the object under the pointer is refreshed and no enter or exit is
// sent; fingers use it that way.
void EventSystem::UpdateHover(Pointer& p, bool highlight) {
  p.hover.Reset(TopHitCanvas(p.position));
  if (!highlight) return;
  UiBehaviour* target = FindPointerHandler(p.hover.Get(), WantsPress);
  // Handlers are compared, not the objects hit, so moving from a button's label to its background
  // sends nothing.
  if (target == p.hoverTarget.Get()) return;
  const PointerEvent e = EventFor(p);
  if (PointerHandler* old = LiveHandler(p.hoverTarget)) old->OnPointerExit(e);
  p.hoverTarget.Reset(target);
  if (PointerHandler* now = HandlerOf(target)) now->OnPointerEnter(e);
}

// The whole record is filled in before the first handler runs, since OnPointerDown may lead back
// into this class. The press and drag targets are found separately: a button inside a scrolling
// list can be pressed while the list stands ready to take the drag.
void EventSystem::Press(Pointer& p) {
  UpdateHover(p, p.id == kMousePointerId);
  GameObject* hit = p.hover.Get();
  p.down = true;
  p.dragging = false;
  p.eligibleForClick = true;
  p.pressPosition = p.position;
  p.pressedOverUi = hit != nullptr;
  p.delta = Vec2(0.0f);
  UiBehaviour* press = FindPointerHandler(hit, WantsPress);
  UiBehaviour* drag = FindPointerHandler(hit, WantsDrag);
  p.press.Reset(press);
  p.drag.Reset(drag);
  // A press where no Selectable is found passes null, which clears the selection.
  SetSelected(SelectableUp(press ? &press->gameObject() : hit));
  // From here the pad's South and East buttons leave the selection alone until keys or pad move it
  // again.
  navigated_ = false;
  const PointerEvent e = EventFor(p);
  if (PointerHandler* h = LiveHandler(p.press)) h->OnPointerDown(e);
  // A handler that does not use the threshold starts its drag at once, before any movement.
  if (PointerHandler* d = LiveHandler(p.drag); d && !d->UsesDragThreshold()) BeginDrag(p);
}

// When one behaviour takes both press and drag, it stays pressed and can still be clicked on
// release.
void EventSystem::BeginDrag(Pointer& p) {
  PointerHandler* d = LiveHandler(p.drag);
  if (!d) return;
  p.dragging = true;
  const PointerEvent e = EventFor(p);
  d->OnBeginDrag(e);
  // Another control took the drag: the pressed one lets go and will not click.
  if (p.press.Get() && p.press.Get() != p.drag.Get()) {
    if (PointerHandler* h = LiveHandler(p.press)) h->OnPointerUp(e);
    p.press.Reset();
    p.eligibleForClick = false;
  }
}

void EventSystem::Move(Pointer& p, Vec2 position) {
  p.delta = position - p.position;
  p.position = position;
  UpdateHover(p, p.id == kMousePointerId);
  if (!p.down || !LiveHandler(p.drag)) return;
  if (!p.dragging) {
    // Positions are in canvas units but the threshold is in screen pixels. On a screen 960 pixels
    // wide the scale is 960 / 1920 = 0.5, so a move of 20 units counts as 10 pixels.
    const float moved = glm::length(p.position - p.pressPosition) * ui_->ScaleFactor();
    if (moved >= kDragThresholdPixels) BeginDrag(p);
  }
  // Not an else: the move that crosses the threshold sends OnBeginDrag and then OnDrag in the same
  // call. A pointer that rests sends no OnDrag.
  if (p.dragging && p.delta != Vec2(0.0f)) {
    if (PointerHandler* d = LiveHandler(p.drag)) d->OnDrag(EventFor(p));
  }
}

// Does nothing for a pointer that is not down, so callers need not check. The order is up, click,
// end of drag; a cancelled release leaves out only the click.
void EventSystem::Release(Pointer& p, bool cancelled) {
  if (!p.down) return;
  p.hover.Reset(TopHitCanvas(p.position));
  const PointerEvent e = EventFor(p);
  UiBehaviour* pressed = p.press.Get();
  if (PointerHandler* h = LiveHandler(p.press)) h->OnPointerUp(e);
  // A click needs the handler under the release point to be the one that was pressed, so sliding
  // off a button before letting go calls it off.
  if (pressed && !cancelled && p.eligibleForClick && FindPointerHandler(p.hover.Get(), WantsPress) == pressed) {
    // Looked up again because OnPointerUp may have disabled the control.
    if (PointerHandler* h = LiveHandler(p.press)) h->OnPointerClick(e);
  }
  if (p.dragging) {
    if (PointerHandler* d = LiveHandler(p.drag)) d->OnEndDrag(e);
  }
  p.down = false;
  p.dragging = false;
  p.eligibleForClick = false;
  p.press.Reset();
  p.drag.Reset();
}

void EventSystem::ProcessMouse(const InputState& input) {
  if (input.TouchCount() > 0) {
    // The window system moves the mouse with the first finger; only the finger counts.
    if (Pointer* p = FindPointer(kMousePointerId)) {
      Release(*p, true);
      // Otherwise IsPointerOverUI would go on reporting the place where the mouse last was.
      p->hover.Reset();
    }
    mouseSuppressed_ = true;
    return;
  }
  const bool held = input.GetMouseButton(MouseButton::Left);
  // After the last finger lifts, the mouse button may still read as held; it is ignored until it
  // is up, so a touch does not also press as a mouse.
  if (mouseSuppressed_) {
    if (held) return;
    mouseSuppressed_ = false;
  }
  Pointer& mouse = PointerFor(kMousePointerId);
  mouse.listed = true;
  Move(mouse, ui_->ScreenToCanvas(input.MousePosition()));
  const bool down = input.GetMouseButtonDown(MouseButton::Left);
  const bool up = input.GetMouseButtonUp(MouseButton::Left);
  if (down && up && held) {
    // Released, then pressed again, within one frame.
    Release(mouse, false);
    Press(mouse);
  } else {
    // A press and release within one frame, with the button now up, runs both lines in this order
    // and still makes a click.
    if (down && !mouse.down) Press(mouse);
    if (up) Release(mouse, false);
  }
  const Vec2 wheel = input.MouseWheel();
  if (wheel != Vec2(0.0f)) {
    // The wheel goes to the nearest handler that takes scrolling, so it works over a button inside
    // a scrolling list.
    if (PointerHandler* h = HandlerOf(FindPointerHandler(mouse.hover.Get(), WantsScroll))) h->OnScroll(EventFor(mouse), wheel);
  }
}

void EventSystem::ProcessTouches(const InputState& input) {
  // Clears the marks of all fingers; those still reported set theirs again below. The mouse stays
  // marked because its record is kept between frames.
  for (Pointer& p : pointers_) p.listed = p.id == kMousePointerId;
  for (const Touch& t : input.Touches()) {
    Pointer& p = PointerFor(t.id);
    p.listed = true;
    const Vec2 position = ui_->ScreenToCanvas(t.position);
    switch (t.phase) {
      case TouchPhase::Began:
        // The same id began again without an end having been seen, so the old press is let go
        // without a click.
        if (p.down) Release(p, true);
        p.position = position;
        Press(p);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (!p.down) {
          // A finger the event system has not seen go down (it began before the interface came up).
          p.position = position;
          UpdateHover(p, false);
        } else {
          Move(p, position);
        }
        break;
      case TouchPhase::Ended:
        // The final position is applied first, so the click test uses it, and a last jump past the
        // threshold can still become a drag.
        Move(p, position);
        Release(p, false);
        break;
      case TouchPhase::Canceled:
        Release(p, true);
        break;
    }
  }
  // Fingers gone since the last frame are forgotten, after letting go of what they held.
  for (Pointer& p : pointers_) {
    if (!p.listed) Release(p, true);
  }
  // A finger that ended in this pass is still marked, so IsPointerOverUI can answer for it until a
  // later pass no longer finds it among the touches.
  pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return !p.listed; }),
                  pointers_.end());
}

// The result is in drawing order, bottom canvas first, and that is the order Tab steps through.
std::vector<Selectable*> EventSystem::NavigableSelectables() const {
  std::vector<Selectable*> out;
  for (const UiTree& tree : ui_->Trees()) {
    for (const UiNode& n : tree.nodes) {
      if (n.overChildren) continue;
      for (uint32_t b = n.firstBehaviour; b < n.firstBehaviour + n.behaviourCount; ++b) {
        if (auto* s = dynamic_cast<Selectable*>(tree.behaviours[b]); s && s->IsUsable()) out.push_back(s);
      }
    }
  }
  return out;
}

void EventSystem::ProcessKeys(const InputState& input) {
  const bool shift = input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift);
  if (input.GetKeyDown(Key::Tab)) {
    const std::vector<Selectable*> all = NavigableSelectables();
    if (!all.empty()) {
      const auto it = std::find(all.begin(), all.end(), Selected());
      std::size_t i = 0;
      if (it != all.end()) {
        const std::size_t at = static_cast<std::size_t>(it - all.begin());
        // Adding the size before subtracting keeps the unsigned value from wrapping: of 3
        // controls, Shift+Tab at 0 gives (0 + 3 - 1) % 3 = 2. If the selection is not in the list,
        // Tab starts at the first control and Shift+Tab at the last.
        i = shift ? (at + all.size() - 1) % all.size() : (at + 1) % all.size();
      } else if (shift) {
        i = all.size() - 1;
      }
      SetSelected(all[i]);
      navigated_ = true;
    }
    return;
  }
  // Later tests overwrite earlier ones, so a move is never diagonal and a pad wins over the keys.
  // Up is +1.
  glm::ivec2 move{0, 0};
  if (input.GetKeyDown(Key::Left)) move = {-1, 0};
  if (input.GetKeyDown(Key::Right)) move = {1, 0};
  if (input.GetKeyDown(Key::Up)) move = {0, 1};
  if (input.GetKeyDown(Key::Down)) move = {0, -1};
  bool padSubmit = false;
  bool padCancel = false;
  for (const Gamepad& pad : input.Gamepads()) {
    if (pad.GetButtonDown(GamepadButton::DpadLeft)) move = {-1, 0};
    if (pad.GetButtonDown(GamepadButton::DpadRight)) move = {1, 0};
    if (pad.GetButtonDown(GamepadButton::DpadUp)) move = {0, 1};
    if (pad.GetButtonDown(GamepadButton::DpadDown)) move = {0, -1};
    padSubmit = padSubmit || pad.GetButtonDown(GamepadButton::South);
    padCancel = padCancel || pad.GetButtonDown(GamepadButton::East);
  }
  Selectable* s = Selected();
  const bool usable = s && s->IsUsable();
  // A text field in use gets no submit, cancel or move from here; Tab, handled above, still leaves
  // it.
  if (usable && s->TakesTextInput()) return;
  // A direction the control does not take moves the selection instead, and submit and cancel are
  // then not looked at in this frame.
  if (move != glm::ivec2(0, 0) && !(usable && s->TakesMove(move))) {
    MoveSelection(usable ? s : nullptr, move);
    return;
  }
  if (!usable) return;
  // The pad's A presses only what the pad or the keys reached: in a match, a control last clicked
  // with the mouse must not fire again when a pad button is pressed for play.
  if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Space) || (padSubmit && navigated_)) s->OnSubmit();
  if (input.GetKeyDown(Key::Escape) || (padCancel && navigated_)) s->OnCancel();
  if (move != glm::ivec2(0, 0)) s->OnMove(move);
}

void EventSystem::MoveSelection(Selectable* from, glm::ivec2 direction) {
  // Text fields are reached with Tab: the arrows would be trapped in their caret once there.
  std::vector<Selectable*> all = NavigableSelectables();
  std::erase_if(all, [](const Selectable* c) { return c->TakesTextInput(); });
  if (all.empty()) return;
  auto centre = [](Selectable* c) {
    RectTransform* rt = c->gameObject().GetComponent<RectTransform>();
    return rt ? rt->WorldRect().Center() : Vec2(0.0f);
  };
  Selectable* best = nullptr;
  if (!from) {
    // Nothing has focus yet: start at the top-left control.
    float bestScore = 0;
    for (Selectable* c : all) {
      const Vec2 p = centre(c);
      // y grows upward, so the smallest x - y is nearest the top left: (100, 900) scores -800 and
      // beats (500, 900) with -400.
      const float score = p.x - p.y;
      if (!best || score < bestScore) best = c, bestScore = score;
    }
  } else {
    const Vec2 origin = centre(from);
    const Vec2 dir(static_cast<float>(direction.x), static_cast<float>(direction.y));
    float bestScore = 0;
    for (Selectable* c : all) {
      if (c == from) continue;
      const Vec2 d = centre(c) - origin;
      const float along = d.x * dir.x + d.y * dir.y;
      // Drops controls that are behind or level with the start. If none remains, the selection
      // stays where it is; there is no wrapping round.
      if (along <= 1.0f) continue;
      // Controls straight ahead win over nearer ones far to the side.
      const float across = std::abs(d.x * dir.y - d.y * dir.x);
      // Moving right, a control 300 units straight ahead scores 300, while one 100 ahead and 100
      // up scores 100 + 250 = 350, so the farther one wins.
      const float score = along + 2.5f * across;
      if (!best || score < bestScore) best = c, bestScore = score;
    }
  }
  if (best) {
    SetSelected(best);
    navigated_ = true;
  }
}

void EventSystem::Process(const InputState& input) {
  ProcessMouse(input);
  ProcessTouches(input);
  ProcessKeys(input);
}

// Held controls get OnPointerUp and running drags get OnEndDrag, but nothing is clicked. The
// selection is left as it was.
void EventSystem::CancelAll() {
  for (Pointer& p : pointers_) {
    Release(p, true);
    p.hover.Reset();
  }
}

}  // namespace rb
