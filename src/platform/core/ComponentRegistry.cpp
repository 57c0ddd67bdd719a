/*
 * Keeps one shared table of component types, found by registered name or by C++ type. The name map
 * owns the entries and the type map holds plain pointers to them; an unknown name or type gives
 * null.
 */
#include "platform/core/ComponentRegistry.h"

#include "platform/core/Log.h"

namespace rb {

ComponentRegistry& ComponentRegistry::Get() {
  static ComponentRegistry registry;
  return registry;
}

const ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> t) {
  if (byName_.count(t->name)) ReportMisuse("core", "two component types are registered as " + t->name);
  const ComponentType* raw = t.get();
  byType_[t->type] = raw;
  byName_[t->name] = std::move(t);
  return *raw;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, t] : byName_) names.push_back(name);
  return names;
}

namespace detail {
// An unregistered type yields "Component" instead of failing. For a registered one the view points
// at the string the registry holds, so nothing is copied.
std::string_view RegisteredNameOf(const std::type_info& type) {
  const ComponentType* t = ComponentRegistry::Get().Find(std::type_index(type));
  return t ? std::string_view(t->name) : std::string_view("Component");
}
}  // namespace detail

}  // namespace rb
