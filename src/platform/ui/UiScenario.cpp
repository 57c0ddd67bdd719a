/*
 * Turns scenario commands into interface input. TapElement finds the named element, checks that a
 * real pointer at its centre would reach it, and then feeds a move, a press and a release to the
 * InputState. HoldStick bypasses the pointer and sets the Joystick directly. Both return false
 * with a message when a check fails.
 */
#include "platform/ui/UiScenario.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/input/InputState.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace rb {
namespace {

bool TakesPress(const PointerHandler& h) { return h.TakesPress(); }

// The object `name` names: an object's name, or a path "Counter/Plus" from an object named by
// its first part down through children. Active objects with a rectangle win; `inactiveExists`
// says whether only inactive ones matched.
GameObject* FindElement(World& world, const std::string& name, bool& inactiveExists) {
  inactiveExists = false;
  const std::size_t slash = name.find('/');
  const std::string first = name.substr(0, slash);
  for (const auto& o : world.AllObjects()) {
    // Names may repeat, so an unsuitable match only moves the search on to the next object.
    if (o->Name() != first || o->IsPrototype() || o->IsDestroying()) continue;
    GameObject* at = slash == std::string::npos ? o.get() : o->FindChild(name.substr(slash + 1));
    if (!at) continue;
    if (!at->ActiveInHierarchy()) {
      // May be set even when a later active object is returned, so it means something only with a
      // null result.
      inactiveExists = true;
      continue;
    }
    if (at->GetComponent<RectTransform>()) return at;
  }
  return nullptr;
}

}  // namespace

bool TapElement(Engine& engine, InputState& input, const std::string& name, std::string& error) {
  UiSystem* ui = UiSystem::Of(engine);
  if (!ui) {
    error = "the interface is not installed";
    return false;
  }
  bool inactive = false;
  GameObject* element = FindElement(engine.world(), name, inactive);
  if (!element) {
    error = inactive ? "\"" + name + "\" is not active" : "no interface element named \"" + name + "\"";
    return false;
  }
  UiBehaviour* handler = FindPointerHandler(element, TakesPress);
  if (!handler) {
    error = "\"" + name + "\" takes no taps";
    return false;
  }
  if (auto* s = dynamic_cast<Selectable*>(handler); s && !s->IsUsable()) {
    error = "\"" + name + "\" is not interactable";
    return false;
  }
  // Brings rectangles and trees up to date, as the centre and the hit test below both rely on
  // them.
  ui->RefreshLayout();
  const Vec2 centre = element->GetComponent<RectTransform>()->WorldRect().Center();
  GameObject* top = ui->Events().TopHitCanvas(centre);
  // Handlers are compared, not objects: whatever lies on top is fine as long as the search from it
  // ends at the same handler.
  if (!top || FindPointerHandler(top, TakesPress) != handler) {
    error = "\"" + name + "\" is covered at its centre by " + (top ? "\"" + top->Name() + "\"" : "nothing that takes pointers");
    return false;
  }
  // Input works in pixels. On a screen 960 wide the scale is 0.5, so canvas point (400, 300)
  // becomes pixel (200, 150).
  const Vec2 pixel = ui->CanvasToScreen(centre);
  input.OnMouseMove(pixel);
  input.OnMouseButton(MouseButton::Left, true);
  input.OnMouseButton(MouseButton::Left, false);
  return true;
}

bool HoldStick(Engine& engine, const std::string& name, float x, float y, bool release, std::string& error) {
  bool inactive = false;
  GameObject* object = FindElement(engine.world(), name, inactive);
  Joystick* stick = object ? object->GetComponentInChildren<Joystick>(true) : nullptr;
  if (!stick) {
    error = object     ? "\"" + name + "\" has no on-screen stick"
            : inactive ? "\"" + name + "\" is not active"
                       : "no interface element named \"" + name + "\"";
    return false;
  }
  // Comes before the checks below, so x and y are ignored and a stick that is not active can still
  // be let go.
  if (release) {
    stick->Release();
    return true;
  }
  // The finite test is needed because NaN > 1 is false and would pass the range test. Each axis is
  // checked alone, so (1, 1) is accepted.
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1.0f || std::fabs(y) > 1.0f) {
    error = "stick values lie in [-1, 1]";
    return false;
  }
  if (!stick->IsActiveAndEnabled()) {
    error = "the stick \"" + name + "\" is not active";
    return false;
  }
  stick->Hold({x, y});
  return true;
}

}  // namespace rb
