/*
 * Resolves components, fields and operations by name at run time through the registered type data,
 * without including the target classes. FieldNamed finds a field and its address, Referenced
 * follows it when it is a reference, and the public functions narrow the result to the wanted
 * type. A wrong name or type yields null or false, so calls can be chained without checks between
 * them.
 */
#include "ads/SceneLinks.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/World.h"

namespace rb::links {

namespace {

const FieldInfo* FieldNamed(Component* c, std::string_view field, void*& address) {
  if (!c) return nullptr;
  const ComponentType& t = c->Type();
  const FieldInfo* f = t.fields ? t.fields->Find(field) : nullptr;
  if (f) address = f->access(t.FieldOwner(*c));
  return f;
}

Referable* Referenced(Component* c, std::string_view field, bool wantObject) {
  void* address = nullptr;
  const FieldInfo* f = FieldNamed(c, field, address);
  // The kind is checked before Deref, so a plain value is never read as a reference.
  if (!f || (wantObject ? !f->type->IsObjectRef() : !f->type->IsComponentRef())) return nullptr;
  return f->type->Deref(address);
}

}  // namespace

Component* Tagged(World& world, std::string_view tag, std::string_view typeName) {
  return On(world.FindWithTag(tag), typeName);
}

Component* On(GameObject* o, std::string_view typeName) { return o ? o->FindComponentByTypeName(typeName) : nullptr; }

GameObject* ObjectField(Component* c, std::string_view field) {
  return dynamic_cast<GameObject*>(Referenced(c, field, true));
}

Component* ComponentField(Component* c, std::string_view field) {
  return dynamic_cast<Component*>(Referenced(c, field, false));
}

int* IntField(Component* c, std::string_view field) {
  void* address = nullptr;
  const FieldInfo* f = FieldNamed(c, field, address);
  return f && f->type == &TypeOf<int>() ? static_cast<int*>(address) : nullptr;
}

bool Call(Component* c, std::string_view op) {
  if (!c) return false;
  const ComponentType& t = c->Type();
  if (!t.fields) return false;
  const auto it = t.fields->ops.find(std::string(op));
  // Operations that take parameters are refused, because the call below passes an empty argument
  // list.
  if (it == t.fields->ops.end() || !it->second.params.empty()) return false;
  NoReferences none;
  std::string error;
  return it->second.call(t.FieldOwner(*c), {}, none, error);
}

}  // namespace rb::links
