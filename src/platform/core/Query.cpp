/*
 * Turns a text path into a place in the live world, then reads it as JSON, writes it from text or
 * calls an operation there. SplitPath cuts the path into segments, and Resolve walks them with a
 * Cursor from object to component to field value, following references on the way. ReadQuery,
 * WriteQuery and CallQuery start from that result and return failures as text in QueryResult. The
 * two LoadContext types let written values and call arguments name objects and components.
 * DumpObject and DumpWorld bypass paths and serialise whole trees.
 */
#include "platform/core/Query.h"

#include <charconv>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace rb {
namespace {

// Where the walk stands. A non-null ptr means at a value, and type is then set too; otherwise a
// non-null component means at that component, and otherwise the cursor is at object. The outer
// members stay filled as the walk goes inward, so test ptr first, then component, then object.
struct Cursor {
  GameObject* object = nullptr;   // at an object
  Component* component = nullptr; // at a component (its fields)
  void* ptr = nullptr;            // at a value
  const TypeInfo* type = nullptr;
  const FieldInfo* field = nullptr;  // the field the value belongs to
};

// One dotted part of a path: "points[2][0]" has the name "points" and the indices 2 and 0.
struct Segment {
  std::string name;
  std::vector<size_t> indices;
};

// Cuts at each dot, then peels the brackets off each part: "#Door.Mover.points[2]" gives "#Door",
// "Mover" and "points" with index 2. Since every dot separates, an object whose name contains one
// cannot be reached by such a path. On failure `out` may already hold the earlier segments.
bool SplitPath(const std::string& path, std::vector<Segment>& out, std::string& error) {
  size_t i = 0;
  // The bound includes size() so that a trailing dot still yields a last, empty segment, which the
  // walk then rejects as an unknown name instead of ignoring.
  while (i <= path.size()) {
    const size_t dot = path.find('.', i);
    std::string part = path.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
    Segment seg;
    const size_t bracket = part.find('[');
    seg.name = part.substr(0, bracket);
    size_t b = bracket;
    while (b != std::string::npos && b < part.size()) {
      const size_t close = part.find(']', b);
      if (close == std::string::npos) {
        error = "unclosed [ in \"" + path + "\"";
        return false;
      }
      const std::string digits = part.substr(b + 1, close - b - 1);
      if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
        error = "bad index [" + digits + "] in \"" + path + "\"";
        return false;
      }
      size_t index = 0;
      // from_chars reports an overflow instead of wrapping, so a huge index cannot turn into a
      // small valid one.
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      if (ec != std::errc() || end != digits.data() + digits.size()) {
        error = "index [" + digits + "] is too large in \"" + path + "\"";
        return false;
      }
      seg.indices.push_back(index);
      b = close + 1;
      if (b < part.size() && part[b] != '[') {
        error = "unexpected text after ] in \"" + path + "\"";
        return false;
      }
    }
    out.push_back(std::move(seg));
    if (dot == std::string::npos) break;
    i = dot + 1;
  }
  return true;
}

// The first component with exactly this type name, whether or not it is enabled; null when there
// is none.
Component* FindOnObject(GameObject& o, const std::string& typeName) {
  for (const auto& c : o.Components()) {
    if (c->TypeName() == typeName) return c.get();
  }
  return nullptr;
}

// Moves the cursor from a value through references to what they point at.
void FollowReference(Cursor& c) {
  if (!c.type) return;
  if (c.type->IsComponentRef()) {
    // Deref needs ptr and type, so it runs before the cursor is cleared. A null target leaves the
    // cursor wholly empty, which Resolve reports as an empty reference.
    Referable* r = c.type->Deref(c.ptr);
    c = Cursor{};
    c.component = static_cast<Component*>(r);
    if (c.component) c.object = &c.component->gameObject();
  } else if (c.type->IsObjectRef()) {
    Referable* r = c.type->Deref(c.ptr);
    c = Cursor{};
    c.object = static_cast<GameObject*>(r);
  }
}

Json ObjectProperty(GameObject& o, const std::string& name, bool& found) {
  // A separate flag is needed because null is a legitimate value: the parent of a root object.
  found = true;
  const Transform& t = o.transform();
  auto vec = [](const Vec3& v) { return Json::array({v.x, v.y, v.z}); };
  if (name == "active") return o.ActiveInHierarchy();
  if (name == "activeSelf") return o.ActiveSelf();
  if (name == "name") return o.Name();
  if (name == "tag") return o.Tag();
  if (name == "layer") return o.Layer();
  // "position" and "rotation" go through Position() and EulerAngles(), whereas DumpObject writes
  // the local position and local angles under the same names. For a child object the two can
  // differ.
  if (name == "position") return vec(t.Position());
  if (name == "localPosition") return vec(t.LocalPosition());
  if (name == "rotation") return vec(t.EulerAngles());
  if (name == "scale") return vec(t.LocalScale());
  if (name == "childCount") return o.ChildCount();
  if (name == "parent") return o.Parent() ? Json(ObjectPathName(*o.Parent())) : Json(nullptr);
  found = false;
  return nullptr;
}

// Narrows a computed array value to the one element `indices` name (none: the whole value).
bool PickComponent(Json& value, const std::vector<size_t>& indices) {
  if (indices.empty()) return true;
  // Only one index is accepted, as these values are flat arrays: for [4, 7, 9], index 1 gives 7
  // and index 3 fails. On failure the value is left as it was.
  if (indices.size() != 1 || !value.is_array() || indices[0] >= value.size()) return false;
  Json element = value[indices[0]];
  value = std::move(element);
  return true;
}

// Outcome of a walk. Check error first: when it is empty, either computed is true and value holds
// a copy, or cursor marks the live place.
struct Resolved {
  Cursor cursor;
  Json value;          // set when the path ended on a computed property
  bool computed = false;
  std::string error;
  std::string opName;  // the last segment when resolving for a call
};

// Walks the path one segment at a time; the cursor's state decides whether a segment names a
// component, a property, a field or a record member. With forCall the last segment is set aside as
// the operation name and the walk stops before it.
Resolved Resolve(World& world, const std::string& path, bool forCall) {
  Resolved r;
  std::vector<Segment> segs;
  if (path.empty()) {
    r.error = "empty query";
    return r;
  }
  if (!SplitPath(path, segs, r.error)) return r;
  size_t i = 0;
  Cursor c;
  if (segs[0].name.size() > 1 && segs[0].name[0] == '#') {
    const std::string name = segs[0].name.substr(1);
    c.object = world.FindByName(name);
    // Tested before the null check below, so a missing object gives false rather than an error.
    if (segs.size() == 2 && segs[1].name == "exists" && !forCall) {
      // Whether the object is there at all (destroyed objects are not found).
      r.value = c.object != nullptr;
      r.computed = true;
      return r;
    }
    if (!c.object) {
      r.error = "no object named " + name;
      return r;
    }
    i = 1;
  } else {
    Component* comp = world.FindComponentByTypeName(segs[0].name);
    if (!comp) {
      // Tells a misspelt type from a registered one that has no matching component at the moment.
      if (!ComponentRegistry::Get().Find(segs[0].name)) r.error = "unknown component type " + segs[0].name;
      else r.error = "no active " + segs[0].name;
      return r;
    }
    c.component = comp;
    c.object = &comp->gameObject();
    i = 1;
  }
  if (forCall) {
    if (segs.size() < 2) {
      r.error = "a call names Type.Operation";
      return r;
    }
    // Removing the operation lets the walk end on its component: "#Door.Mover.Open" leaves
    // "#Door.Mover" to resolve, with opName "Open".
    r.opName = segs.back().name;
    segs.pop_back();
  }
  for (; i < segs.size(); ++i) {
    const Segment& s = segs[i];
    if (c.component == nullptr && c.ptr == nullptr) {
      // At an object: a property or a component type.
      if (!c.object) {
        r.error = "the reference before \"" + s.name + "\" is empty";
        return r;
      }
      // Components are tried before properties, so a component type would win over a property of
      // the same name.
      if (Component* comp = FindOnObject(*c.object, s.name)) {
        c.component = comp;
      } else {
        bool found = false;
        Json v = ObjectProperty(*c.object, s.name, found);
        if (!found) {
          r.error = c.object->Name() + " has no property or component " + s.name;
          return r;
        }
        // A vector property's coordinate: position[1] is the height.
        if (i + 1 != segs.size() || !PickComponent(v, s.indices)) {
          r.error = s.name + " has no parts";
          return r;
        }
        r.value = std::move(v);
        r.computed = true;
        return r;
      }
    } else if (c.ptr == nullptr) {
      // At a component: one of its fields.
      if (s.name == "enabled" && s.indices.empty() && i + 1 == segs.size()) {
        r.value = c.component->Enabled();
        r.computed = true;
        r.cursor = c;
        return r;
      }
      const ComponentType& t = c.component->Type();
      const FieldInfo* f = t.fields->Find(s.name);
      if (!f) {
        r.error = t.name + " has no field " + s.name;
        return r;
      }
      // Field access starts from the address FieldOwner gives, not from the Component pointer
      // itself; DumpObject and CallQuery do the same.
      c.ptr = f->access(t.FieldOwner(*c.component));
      c.type = f->type;
      c.field = f;
    } else {
      // At a value: a list's count or a record's field.
      if (s.name == "count" && c.type->IsList()) {
        if (i + 1 != segs.size()) {
          r.error = "count has no parts";
          return r;
        }
        r.value = c.type->Count(c.ptr);
        r.computed = true;
        return r;
      }
      const StructInfo* st = c.type->Struct();
      const FieldInfo* f = st ? st->Find(s.name) : nullptr;
      if (!f) {
        r.error = "no field " + s.name + " in " + c.type->Name();
        return r;
      }
      c.ptr = f->access(c.ptr);
      c.type = f->type;
      c.field = f;
    }
    if (c.type && !c.type->IsList() && s.indices.size() == 1 && i + 1 == segs.size()) {
      // One coordinate of a vector or colour field.
      Json v = c.type->ToJson(c.ptr);
      if (!PickComponent(v, s.indices)) {
        r.error = s.name + " is not a list";
        return r;
      }
      r.value = std::move(v);
      r.computed = true;
      return r;
    }
    // Each index steps one level into nested lists, with type becoming the element type, so
    // "grid[2][0]" needs a list of lists. The range is checked before Element is called. A
    // component segment has no type, so an index on it ends in the error here.
    for (size_t idx : s.indices) {
      if (!c.type || !c.type->IsList()) {
        r.error = s.name + " is not a list";
        return r;
      }
      if (idx >= c.type->Count(c.ptr)) {
        r.error = s.name + "[" + std::to_string(idx) + "] is out of range (count " +
                  std::to_string(c.type->Count(c.ptr)) + ")";
        return r;
      }
      c.ptr = c.type->Element(c.ptr, idx);
      c.type = c.type->ElementType();
    }
    // A reference followed by more segments leads to its target.
    if (i + 1 < segs.size() && c.type && (c.type->IsComponentRef() || c.type->IsObjectRef())) {
      // Only a reference with segments after it is followed. One that ends the path stays a value,
      // so it can be read as a reference and assigned a new target.
      FollowReference(c);
      if (!c.object && !c.component) {
        r.error = s.name + " is empty";
        return r;
      }
    }
  }
  r.cursor = c;
  return r;
}

}  // namespace

QueryResult ReadQuery(World& world, const std::string& path) {
  QueryResult q;
  Resolved r = Resolve(world, path, false);
  if (!r.error.empty()) {
    q.error = r.error;
    return q;
  }
  q.ok = true;
  // The order of these tests matters: a cursor at a value still carries its component and object,
  // so testing those first would return the whole component instead of the field.
  if (r.computed) q.value = std::move(r.value);
  else if (r.cursor.ptr) q.value = r.cursor.type->ToJson(r.cursor.ptr);
  else if (r.cursor.component) q.value = StructToJson(*r.cursor.component->Type().fields, r.cursor.component->Type().FieldOwner(*r.cursor.component));
  else if (r.cursor.object) q.value = DumpObject(*r.cursor.object);
  return q;
}

namespace {
// Resolves references for WriteQuery. Names are written plain here, as "Door", while call
// arguments need "#Door".
struct NoRefs : LoadContext {
  World* world = nullptr;
  GameObject* ResolveObject(const Json& ref, std::string& error) override {
    if (ref.is_string()) {
      if (GameObject* o = world->FindByName(ref.get<std::string>())) return o;
    }
    error = "no object named " + ref.dump();
    return nullptr;
  }
  Component* ResolveComponent(const Json& ref, const std::function<bool(const Component&)>& accepts,
                              std::string& error) override {
    GameObject* o = ResolveObject(ref, error);
    if (!o) return nullptr;
    // The wanted type is known only to `accepts`; the first component it agrees to is taken.
    for (const auto& c : o->Components())
      if (accepts(*c)) return c.get();
    error = "no such component on " + o->Name();
    return nullptr;
  }
};
}  // namespace

// Computed results have no address to write to, so the few that can be set go through the object's
// or component's own setter. Everything else is written in place through the field's type.
QueryResult WriteQuery(World& world, const std::string& path, const std::string& valueText) {
  QueryResult q;
  // Object properties a scenario may set directly.
  Resolved r = Resolve(world, path, false);
  if (!r.error.empty()) {
    q.error = r.error;
    return q;
  }
  // With exceptions turned off, text that is not JSON gives a discarded value, tested further
  // down.
  const Json parsed = Json::parse(valueText, nullptr, false);
  if (r.computed) {
    std::vector<Segment> segs;
    std::string err;
    (void)SplitPath(path, segs, err);
    const std::string& last = segs.back().name;
    // Among computed results only a component's "enabled" comes back with a cursor, so the
    // component test keeps other paths out.
    if (last == "enabled" && r.cursor.component && parsed.is_boolean()) {
      r.cursor.component->SetEnabled(parsed.get<bool>());
      q.ok = true;
      return q;
    }
    GameObject* o = world.FindByName(segs[0].name.substr(segs[0].name[0] == '#' ? 1 : 0));
    if (o && segs.size() == 2 && (last == "active" || last == "activeSelf") && parsed.is_boolean()) {
      o->SetActive(parsed.get<bool>());
      q.ok = true;
      return q;
    }
    if (o && segs.size() == 2 && last == "position" && parsed.is_array() && parsed.size() == 3) {
      o->transform().SetPosition(Vec3(parsed[0].get<float>(), parsed[1].get<float>(), parsed[2].get<float>()));
      q.ok = true;
      return q;
    }
    q.error = path + " cannot be set";
    return q;
  }
  if (!r.cursor.ptr) {
    q.error = path + " is not a field";
    return q;
  }
  NoRefs ctx;
  ctx.world = &world;
  // A value outside the field's bounds is refused and the old one put back.
  const Json before = r.cursor.type->ToJson(r.cursor.ptr);
  const FieldInfo* field = r.cursor.field;
  // Writes first and checks afterwards, since CheckBounds looks at the stored value. If the bounds
  // refuse it, `before` is written back.
  auto accept = [&](const Json& value, std::string& error) {
    if (!r.cursor.type->FromJson(r.cursor.ptr, value, ctx, error)) return false;
    if (!field || CheckBounds(*field, r.cursor.ptr, error)) return true;
    error = valueText + " " + error;
    std::string ignored;
    (void)r.cursor.type->FromJson(r.cursor.ptr, before, ctx, ignored);
    return false;
  };
  std::string error;
  // Tries the JSON reading first, then the raw text. For 12 the field is offered the number and,
  // if it refuses that, the text "12"; a bare word such as open is not JSON and goes straight to
  // the second try.
  if (!parsed.is_discarded() && accept(parsed, error)) {
    q.ok = true;
    return q;
  }
  std::string textError;
  if (accept(Json(valueText), textError)) {
    q.ok = true;
    return q;
  }
  // The error of the JSON attempt is preferred; it is empty when the text was not JSON, and then
  // the text attempt's error is shown.
  q.error = "cannot set " + path + " to " + valueText + ": " + (error.empty() ? textError : error);
  return q;
}

namespace {
// Arguments of a call: "#Name" is the object of that name, "#Name.Type" its component of that type
// (or "#Name" alone its first component of the wanted type).
struct CallArguments : LoadContext {
  World* world = nullptr;
  // Cuts at the last dot, and only if a registered component type follows it, so object names may
  // contain dots here. With Mover registered, "#Gate.Left.Mover" gives "Gate.Left" and "Mover";
  // with no type called Left, "#Gate.Left" stays one name.
  static bool Split(const std::string& ref, std::string& name, std::string& type) {
    if (ref.size() < 2 || ref[0] != '#') return false;
    name = ref.substr(1);
    type.clear();
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && ComponentRegistry::Get().Find(name.substr(dot + 1))) {
      type = name.substr(dot + 1);
      name = name.substr(0, dot);
    }
    return true;
  }
  // A type after the name is parsed but ignored: where an object is wanted, "#Gate.Mover" means
  // Gate.
  GameObject* ResolveObject(const Json& ref, std::string& error) override {
    std::string name, type;
    if (!ref.is_string() || !Split(ref.get<std::string>(), name, type)) {
      error = "expected #Name, not " + ref.dump();
      return nullptr;
    }
    GameObject* o = world->FindByName(name);
    if (!o) error = "no object named " + name;
    return o;
  }
  Component* ResolveComponent(const Json& ref, const std::function<bool(const Component&)>& accepts,
                              std::string& error) override {
    std::string name, type;
    if (!ref.is_string() || !Split(ref.get<std::string>(), name, type)) {
      error = "expected #Name or #Name.Type, not " + ref.dump();
      return nullptr;
    }
    GameObject* o = world->FindByName(name);
    if (!o) {
      error = "no object named " + name;
      return nullptr;
    }
    for (const auto& c : o->Components()) {
      // A named type narrows the search, but `accepts` must still agree, so naming a type the
      // parameter cannot hold gives an error.
      if (!type.empty() && c->TypeName() != type) continue;
      if (accepts(*c)) return c.get();
    }
    error = name + " has no " + (type.empty() ? "component of that kind" : type + " of that kind");
    return nullptr;
  }
};

// A word of a call as the value its parameter reads: JSON where it parses (numbers, true, false,
// null, "quoted text"), else the word as a text (a bare word, a #reference).
Json ArgumentValue(const std::string& word) {
  if (!word.empty() && word[0] == '#') return Json(word);
  const Json parsed = Json::parse(word, nullptr, false);
  return parsed.is_discarded() ? Json(word) : parsed;
}
}  // namespace

QueryResult CallQuery(World& world, const std::string& path, const std::vector<std::string>& args) {
  QueryResult q;
  Resolved r = Resolve(world, path, true);
  if (!r.error.empty()) {
    q.error = r.error;
    return q;
  }
  Component* c = r.cursor.component;
  // The walk must end exactly on a component. A path whose last step before the operation is a
  // reference field still has ptr set and is refused, because Resolve does not follow a final
  // reference.
  if (!c || r.cursor.ptr) {
    q.error = path + " does not name an operation of a component";
    return q;
  }
  const ComponentType& t = c->Type();
  auto it = t.fields->ops.find(r.opName);
  if (it == t.fields->ops.end()) {
    q.error = t.name + " has no operation " + r.opName;
    return q;
  }
  const OpInfo& op = it->second;
  // Checked before any argument is read, so a wrong count never reaches the operation. The message
  // lists the expected types, as in "Mover.Say takes 2 arguments (text, text), not 1".
  if (args.size() != op.params.size()) {
    std::string wanted;
    for (const TypeInfo* p : op.params) wanted += (wanted.empty() ? "" : ", ") + p->Name();
    q.error = t.name + "." + r.opName + " takes " + std::to_string(op.params.size()) + " argument" +
              (op.params.size() == 1 ? "" : "s") + (wanted.empty() ? "" : " (" + wanted + ")") + ", not " +
              std::to_string(args.size());
    return q;
  }
  std::vector<Json> values;
  for (size_t i = 0; i < args.size(); ++i) {
    // For a text parameter, 12 parses as a number and is turned back into the text "12" below,
    // while a quoted "12" is already a text and loses its quotes.
    Json v = ArgumentValue(args[i]);
    // A text parameter takes a number or a word as written.
    if (op.params[i]->Name() == "text" && !v.is_string()) v = Json(args[i]);
    values.push_back(std::move(v));
  }
  CallArguments ctx;
  ctx.world = &world;
  // The operation writes its reason into q.error, which is then prefixed with its name. Success
  // leaves q.value null.
  if (!op.call(t.FieldOwner(*c), values, ctx, q.error)) {
    q.error = t.name + "." + r.opName + ": " + q.error;
    return q;
  }
  q.ok = true;
  return q;
}

// Recurses through the children, so the result nests as deep as the object tree below `o`.
Json DumpObject(const GameObject& o) {
  Json j;
  j["name"] = o.Name();
  j["tag"] = o.Tag();
  j["layer"] = o.Layer();
  j["activeSelf"] = o.ActiveSelf();
  j["active"] = o.ActiveInHierarchy();
  const Vec3 p = o.transform().LocalPosition();
  const Vec3 e = o.transform().LocalEulerAngles();
  const Vec3 s = o.transform().LocalScale();
  j["position"] = Json::array({p.x, p.y, p.z});
  j["rotation"] = Json::array({e.x, e.y, e.z});
  j["scale"] = Json::array({s.x, s.y, s.z});
  Json comps = Json::array();
  for (const auto& c : o.Components()) {
    // Components already marked for destruction are left out, though they are still in the list.
    if (c->IsDestroying()) continue;
    Json cj = StructToJson(*c->Type().fields, c->Type().FieldOwner(*c));
    // Set after the fields, so these two keys replace any reflected field named "type" or
    // "enabled".
    cj["type"] = c->TypeName();
    cj["enabled"] = c->Enabled();
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  Json kids = Json::array();
  for (const GameObject* child : o.Children()) kids.push_back(DumpObject(*child));
  j["children"] = std::move(kids);
  return j;
}

Json DumpWorld(World& world) {
  Json j;
  j["scene"] = world.CurrentSceneName();
  Json roots = Json::array();
  // Starting from the roots is enough, as DumpObject brings in their descendants.
  for (GameObject* r : world.Roots()) roots.push_back(DumpObject(*r));
  j["objects"] = std::move(roots);
  return j;
}

}  // namespace rb
