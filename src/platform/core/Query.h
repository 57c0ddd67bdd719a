#pragma once
// Reads, writes and calls reflected state by text path, for the scenario driver and the overlay.
//
//   Type.field                 the first enabled component of that type on an active object
//   #objectName.Type.field     a component on the named object
//   #objectName.active         the object's own properties: active (in the hierarchy),
//                              activeSelf, name, tag, layer, position, localPosition, rotation
//                              (Euler degrees), scale, childCount, parent; position[1] and
//                              the like read one coordinate
//   #objectName.exists         whether an object of that name is there at all
//   ...list.count  ...list[i]  ...ref.field (references are followed)
//   ...position[i]  ...vectorField[i]   one coordinate (x 0, y 1, z 2) of a vector value
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

namespace rb {

class World;

struct QueryResult {
  bool ok = false;
  Json value;
  std::string error;
};

/// The value at `path`, as JSON (numbers, booleans, texts, lists, records, reference paths).
QueryResult ReadQuery(World& world, const std::string& path);
/// Sets the field at `path` from `valueText` (JSON if it parses as the field's type, else a text).
QueryResult WriteQuery(World& world, const std::string& path, const std::string& valueText);
/// Calls the operation `Type.Op` (or `#object.Type.Op`) registered with Fields::Op, with one
/// argument word per parameter: a number, true or false, a text (a bare word or "quoted"), or
/// a reference `#Name` (the object) or `#Name.Type` (its component). A wrong count or a word its
/// parameter cannot read is an error naming the operation and the argument.
QueryResult CallQuery(World& world, const std::string& path, const std::vector<std::string>& args = {});

/// The whole state: every live object with its components' fields.
Json DumpWorld(World& world);
/// One object with its components and children.
Json DumpObject(const GameObject& object);

}  // namespace rb
