/*
 * Turns the action text of a UiCall into either a change of the target's active state or a
 * reflected operation on one of its components. Checking and running share one resolver, which
 * returns the problem as text and an empty string for success. Each call is resolved just before
 * it runs, so it sees what earlier calls in the list changed.
 */
#include "platform/ui/UiCall.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace rb {
namespace {

// Both stay null for the three object actions, which need no component.
struct Resolved {
  Component* component = nullptr;
  const OpInfo* op = nullptr;
};

std::string Resolve(const UiCall& call, Resolved& out) {
  GameObject* target = call.target.Get();
  if (!target) return "no target object";
  if (call.action == "activate" || call.action == "deactivate" || call.action == "toggle") return {};
  // The first dot splits: "Shop.Open" gives "Shop" and "Open", while "A.B.C" gives "A" and "B.C".
  const size_t dot = call.action.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == call.action.size()) {
    return "action \"" + call.action + "\" is neither activate, deactivate, toggle nor Type.Operation";
  }
  const std::string type = call.action.substr(0, dot);
  const std::string op = call.action.substr(dot + 1);
  Component* c = target->FindComponentByTypeName(type);
  if (!c) return "\"" + target->Name() + "\" has no " + type;
  const auto it = c->Type().fields->ops.find(op);
  if (it == c->Type().fields->ops.end()) return type + " has no operation " + op;
  if (!it->second.params.empty()) return type + "." + op + " takes arguments, which a button cannot give";
  out.component = c;
  out.op = &it->second;
  return {};
}

}  // namespace

std::string CheckUiCall(const UiCall& call) {
  Resolved r;
  return Resolve(call, r);
}

void RunUiCalls(std::span<const UiCall> calls, const Component& owner) {
  for (const UiCall& call : calls) {
    Resolved r;
    const std::string problem = Resolve(call, r);
    if (!problem.empty()) {
      LogWarning("ui", ObjectPathName(owner.gameObject()) + ": " + problem);
      continue;
    }
    // Resolve has already refused a null target, so this dereference holds.
    GameObject& target = *call.target.Get();
    if (call.action == "activate") target.SetActive(true);
    else if (call.action == "deactivate") target.SetActive(false);
    else if (call.action == "toggle") target.SetActive(!target.ActiveSelf());
    else {
      // A button's operation takes no arguments, so nothing is resolved.
      NoReferences none;
      // Only a Type.Operation action gets here, so Resolve has set both pointers.
      std::string error;
      if (!r.op->call(r.component->Type().FieldOwner(*r.component), {}, none, error))
        LogWarning("ui", ObjectPathName(owner.gameObject()) + ": " + call.action + ": " + error);
    }
  }
}

}  // namespace rb
