/*
 * Turns a component's reflected fields into editable JSON snapshots and writes single values back.
 * EditorFor picks the editor from the field's type, and SetField asks it again, so a field listed
 * as read only is also refused on writing. Values handed out are copies; a change reaches the
 * component only through SetField.
 */
#include "platform/devoverlay/DevInspector.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {
namespace {

// The tests run from specific to general, and the order matters. A "vector4" named "tintColor"
// becomes a Color, while one named "offset" falls through to the "vector" prefix test; "olor"
// matches both "Color" and "color".
FieldEditor EditorFor(const FieldInfo& field) {
  const TypeInfo& t = *field.type;
  if (t.IsObjectRef() || t.IsComponentRef()) return FieldEditor::ReadOnly;
  const std::string name = t.Name();
  if (name == "bool") return FieldEditor::Bool;
  if (name == "number") return FieldEditor::Number;
  if (name == "integer") return FieldEditor::Integer;
  if (name == "text") return FieldEditor::Text;
  if (name == "vector4" && field.name.find("olor") != std::string::npos) return FieldEditor::Color;
  if (name.rfind("vector", 0) == 0) return FieldEditor::Vector;
  if (name.find("reference") != std::string::npos) return FieldEditor::ReadOnly;
  // Lists, records, enums by name, asset paths, rotations: edited as their JSON.
  return FieldEditor::Json;
}

}  // namespace

std::vector<InspectorField> DevInspector::FieldsOf(Component& component) {
  std::vector<InspectorField> out;
  const ComponentType& type = component.Type();
  void* owner = type.FieldOwner(component);
  for (const FieldInfo& f : type.fields->fields) {
    InspectorField field;
    field.name = f.name;
    field.typeName = f.type->Name();
    field.value = f.type->ToJson(f.access(owner));
    field.editor = EditorFor(f);
    out.push_back(std::move(field));
  }
  return out;
}

bool DevInspector::SetField(Component& component, const std::string& field, const Json& value, std::string& error) {
  const ComponentType& type = component.Type();
  const FieldInfo* f = type.fields->Find(field);
  if (!f) {
    error = component.TypeName() + " has no field " + field;
    return false;
  }
  if (EditorFor(*f) == FieldEditor::ReadOnly) {
    error = field + " is a reference and cannot be edited here";
    return false;
  }
  void* at = f->access(type.FieldOwner(component));
  // Read into a scratch copy first so a bad value leaves the field as it was.
  const Json before = f->type->ToJson(at);
  // The new value is read straight into the live field, and `before` serves to undo it. The
  // context is there for readers that meet a reference inside the value.
  NoReferences context("references cannot be edited here");
  const bool read = f->type->FromJson(at, value, context, error);
  if (!read || !CheckBounds(*f, at, error)) {
    // The restore reports into its own string so that the message about the rejected value
    // survives.
    std::string ignored;
    (void)f->type->FromJson(at, before, context, ignored);
    // The value is quoted only when it could be read but broke the bounds; a reader's failure is
    // passed on with just the field name in front.
    error = field + ": " + (read ? value.dump() + " " : "") + error;
    return false;
  }
  return true;
}

Json DevInspector::ObjectProperties(const GameObject& object) {
  const Transform& t = object.transform();
  const Vec3 p = t.LocalPosition();
  // Derived from the stored quaternion, so the angles can differ from those once set and still
  // describe the same rotation.
  const Vec3 e = t.LocalEulerAngles();
  const Vec3 s = t.LocalScale();
  return Json{{"name", object.Name()},
              {"tag", object.Tag()},
              {"layer", object.Layer()},
              {"active", object.ActiveSelf()},
              {"localPosition", {p.x, p.y, p.z}},
              {"localEulerAngles", {e.x, e.y, e.z}},
              {"localScale", {s.x, s.y, s.z}}};
}

}  // namespace rb
