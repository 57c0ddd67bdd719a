#pragma once
// What the developer overlay's inspector shows of an object and how it edits it, apart from
// drawing: every reflected field of every component as JSON (through its TypeInfo), which of
// them can be edited in place, and writing a new value back through the field's own reader, so
// an edit is checked exactly as data would be.
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

namespace rb {

class Component;
class GameObject;

/// How the inspector offers a field.
enum class FieldEditor { Bool, Number, Integer, Text, Vector, Color, Json, ReadOnly };

struct InspectorField {
  std::string name;
  /// The field type's name ("number", "vector3", "anchor name", "Image reference").
  std::string typeName;
  Json value;
  FieldEditor editor = FieldEditor::ReadOnly;
};

class DevInspector {
 public:
  /// The fields of `component` in declaration order.
  [[nodiscard]] static std::vector<InspectorField> FieldsOf(Component& component);
  /// Sets field `field` of `component` from `value` (as data would give it). False with `error`
  /// for an unknown field, a value of the wrong kind, or a reference (not editable here).
  [[nodiscard]] static bool SetField(Component& component, const std::string& field, const Json& value, std::string& error);
  /// The object's own properties: name, tag, layer, active flag, local position, Euler angles, scale.
  [[nodiscard]] static Json ObjectProperties(const GameObject& object);
};

}  // namespace rb
