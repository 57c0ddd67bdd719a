#pragma once
// Reaches the screens a reward changes (the match director, the end and ranking screens, the
// main menu's panels) by their registered type, field and operation names, so the adverts sit
// below the modules that request them. Every step returns null or false when its target is
// absent, which the claim then skips.
#include <string_view>

#include "platform/core/GameObject.h"

namespace rb {

class World;

namespace links {

/// The component of type `typeName` on the active object tagged `tag`.
Component* Tagged(World& world, std::string_view tag, std::string_view typeName);
/// The component of type `typeName` on `o`.
Component* On(GameObject* o, std::string_view typeName);
/// The object a reference field of `c` names.
GameObject* ObjectField(Component* c, std::string_view field);
/// The component a reference field of `c` names.
Component* ComponentField(Component* c, std::string_view field);
/// The int field `field` of `c`.
int* IntField(Component* c, std::string_view field);
/// Calls the operation `op` of `c`; false when `c` is null or its type has no such operation.
bool Call(Component* c, std::string_view op);

}  // namespace links
}  // namespace rb
