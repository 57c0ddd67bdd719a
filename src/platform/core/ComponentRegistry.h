#pragma once
// Every component type the data may name, with its fields, operations and engine calls.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace rb {

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  /// Converts the base pointer to the address the field accessors expect.
  void* (*self)(Component*) = nullptr;
  const StructInfo* fields = nullptr;
  uint32_t callMask = 0;
  /// Convenience: the address of a component's field block for the accessors.
  void* FieldOwner(Component& c) const { return self(&c); }
};

/// Component classes declare `static constexpr const char* kTypeName = "Name";` and optionally
/// `static void Reflect(Fields<T>&)`; Register<T>() makes them known to data and queries.
class ComponentRegistry {
 public:
  static ComponentRegistry& Get();

  template <class T>
  const ComponentType& Register() {
    static_assert(std::is_base_of_v<Component, T>);
    if (const ComponentType* existing = Find(std::type_index(typeid(T)))) return *existing;
    auto t = std::make_unique<ComponentType>();
    t->name = T::kTypeName;
    t->type = typeid(T);
    t->create = [] { return std::unique_ptr<Component>(new T()); };
    t->self = [](Component* c) -> void* { return static_cast<T*>(c); };
    t->fields = &StructOf<T>();
    t->callMask = CallMaskOf<T>();
    return Add(std::move(t));
  }

  /// Null for a name nobody registered.
  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  std::vector<std::string> Names() const;

 private:
  const ComponentType& Add(std::unique_ptr<ComponentType> t);
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
  std::map<std::type_index, const ComponentType*> byType_;
};

}  // namespace rb
