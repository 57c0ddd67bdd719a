/*
 * Turns scene and template JSON into live objects in passes: parse into plain descriptions with
 * templates expanded and merged, number the objects, create them with their components, then fill
 * the fields. Because fields come last, a reference may point to an object described later in the
 * file. Problems are collected with file and line instead of stopping at the first, and a load
 * with an error destroys what it created. Scene roots are activated at the very end; templates
 * become cached prototypes that are not activated here.
 */
#include "platform/core/DataLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace rb {

namespace {

// Further errors are dropped, but the list stays non-empty, so the load still fails.
constexpr size_t kMaxReportedErrors = 20;

// A piece of JSON that remembers where it was written. After merging, one object can hold values
// from a scene and several templates, and each value still reports its own line and resolves paths
// in its own scope.
struct Value {
  Json json;
  std::string file;
  int line = 1;
  // Index into Impl::scopes; decides what a path inside this value is relative to.
  int scope = 0;
};

// A component as described in data, before it exists. An override replaces a field's value in
// place and appends names the base did not have.
struct ComponentDesc {
  std::string type;
  std::string file;
  int line = 1;
  // Kept apart from the fields because it goes through SetEnabled, not reflection. Unset means the
  // template's value, or the component's default, stands.
  std::optional<Value> enabled;
  std::vector<std::pair<std::string, Value>> fields;
};

// An object after parsing and merging but before creation. It is plain data, so templates can be
// overridden without touching the world.
struct ObjectDesc {
  std::string name;
  std::string file;
  int line = 1;
  std::map<std::string, Value> props;
  std::vector<ComponentDesc> components;
  std::vector<ObjectDesc> children;
  std::vector<int> scopeRoots;  // scopes whose "." is this object
  // Index into Impl::objectsById, -1 until AssignIds runs.
  int id = -1;
};

// The place paths are resolved from. In a scene the first segment names a root object; in a
// template the path starts below the object with id rootId, which is -1 until AssignIds runs.
struct Scope {
  bool isScene = false;
  int rootId = -1;
};

// A key outside this set is reported as an error, so a misspelt key fails the load instead of
// being ignored. A new object key must be added here as well as where it is read.
const std::set<std::string> kObjectKeys = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                           "template", "extends", "keepAcrossLoads", "components", "children"};

}  // namespace

// The working state of one load. A template reached through a reference is loaded with another
// Impl, so its ids, scopes and errors never mix with these.
struct DataLoader::Impl {
  DataLoader& loader;
  World& world;
  std::vector<std::string> errors;
  std::vector<Scope> scopes;
  std::map<std::string, std::shared_ptr<JsonSource>> sources;
  std::vector<GameObject*> objectsById;
  std::vector<GameObject*> sceneRoots;
  int nextId = 0;

  Impl(DataLoader& l, World& w) : loader(l), world(w) {}

  void Error(const std::string& file, int line, const std::string& message) {
    if (errors.size() < kMaxReportedErrors)
      errors.push_back(PrintableText(file + ":" + std::to_string(line) + ": " + message));
  }

  std::string JoinErrors() const {
    std::string out;
    for (const auto& e : errors) out += (out.empty() ? "" : "\n") + e;
    return out;
  }

  // Gives an index, not a reference, because the vector may move its elements as it grows.
  int NewScope(bool isScene) {
    scopes.push_back(Scope{isScene, -1});
    return static_cast<int>(scopes.size()) - 1;
  }

  // ---- Reading files ----
  std::shared_ptr<JsonSource> Source(const std::string& assetPath, int fromLine, const std::string& fromFile) {
    // Parsed files are shared within one load, so a template used ten times is read once. Failures
    // are not stored, so each use reports the problem at its own line.
    auto it = sources.find(assetPath);
    if (it != sources.end()) return it->second;
    // The empty test must come first: front() on an empty string is undefined.
    if (assetPath.empty() || assetPath.find("..") != std::string::npos || assetPath.front() == '/') {
      Error(fromFile, fromLine, "bad template path \"" + assetPath + "\"");
      return nullptr;
    }
    auto src = std::make_shared<JsonSource>();
    std::string error;
    const std::string display = assetPath + ".json";
    if (!LoadJsonSource(display, loader.assetsDir_ + "/" + display, *src, error)) {
      Error(fromFile, fromLine, "template \"" + assetPath + "\": " + error);
      return nullptr;
    }
    sources[assetPath] = src;
    return src;
  }

  // ---- Specs ----
  std::optional<ObjectDesc> ParseObject(const JsonSource& src, const Json& j, const std::string& ptr, int scope,
                                        std::vector<std::string>& chain) {
    // `ptr` is the JSON pointer of `j` within the file, such as "/objects/2/children/0"; the empty
    // pointer is the whole document. It is extended alongside the recursion to look up line
    // numbers.
    const int line = src.LineOf(ptr);
    if (!j.is_object()) {
      Error(src.file, line, "expected an object description");
      return std::nullopt;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      // Parsing goes on after this, so other mistakes in the same object are reported in the same
      // run.
      if (!kObjectKeys.count(it.key()))
        Error(src.file, src.LineOf(ptr + "/" + JsonPointerKey(it.key())), "unknown object key \"" + it.key() + "\"");
    }
    std::optional<ObjectDesc> base;
    for (const char* key : {"template", "extends"}) {
      if (!j.contains(key)) continue;
      const Json& t = j[key];
      const int tline = src.LineOf(ptr + "/" + key);
      if (!t.is_string()) {
        Error(src.file, tline, std::string(key) + ": expected a template path");
        return std::nullopt;
      }
      // The base is fully expanded first, including templates it extends itself, so this object's
      // own keys can be laid over a finished description.
      base = ExpandTemplate(t.get<std::string>(), src.file, tline, chain);
      if (!base) return std::nullopt;
    }

    ObjectDesc own;
    own.file = src.file;
    own.line = line;
    if (j.contains("name")) {
      if (!j["name"].is_string()) Error(src.file, src.LineOf(ptr + "/name"), "name: expected a text");
      else own.name = j["name"].get<std::string>();
    }
    // Values are stored raw and checked in ApplyProps after merging, so a template's bad value
    // that an override replaces is never reported.
    for (const char* key : {"tag", "layer", "active", "position", "rotation", "scale", "keepAcrossLoads"}) {
      if (j.contains(key)) own.props[key] = Value{j[key], src.file, src.LineOf(ptr + "/" + key), scope};
    }
    if (j.contains("components")) {
      const Json& comps = j["components"];
      if (!comps.is_array()) {
        Error(src.file, src.LineOf(ptr + "/components"), "components: expected a list");
      } else {
        for (size_t i = 0; i < comps.size(); ++i) {
          const std::string cptr = ptr + "/components/" + std::to_string(i);
          const Json& c = comps[i];
          if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Error(src.file, src.LineOf(cptr), "a component needs a \"type\"");
            continue;
          }
          ComponentDesc cs;
          cs.type = c["type"].get<std::string>();
          cs.file = src.file;
          cs.line = src.LineOf(cptr);
          for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() == "type") continue;
            Value v{it.value(), src.file, src.LineOf(cptr + "/" + JsonPointerKey(it.key())), scope};
            if (it.key() == "enabled") cs.enabled = v;
            else cs.fields.emplace_back(it.key(), std::move(v));
          }
          own.components.push_back(std::move(cs));
        }
      }
    }
    if (j.contains("children")) {
      const Json& kids = j["children"];
      if (!kids.is_array()) {
        Error(src.file, src.LineOf(ptr + "/children"), "children: expected a list");
      } else {
        for (size_t i = 0; i < kids.size(); ++i) {
          // Children keep the parent's scope: a path written in a template's child still starts at
          // the template's root, not at that child. A child that fails to parse is left out, with
          // its error already recorded.
          auto child = ParseObject(src, kids[i], ptr + "/children/" + std::to_string(i), scope, chain);
          if (child) own.children.push_back(std::move(*child));
        }
      }
    }
    // The default name is given only without a base. With one, the name stays empty so that Merge
    // keeps the template's name.
    if (!base) {
      if (own.name.empty()) own.name = "Object";
      return own;
    }
    Merge(*base, std::move(own));
    return base;
  }

  std::optional<ObjectDesc> ExpandTemplate(const std::string& path, const std::string& fromFile, int fromLine,
                                           std::vector<std::string>& chain) {
    // `chain` holds the templates being expanded right now. If a extends b and b extends a, the
    // second visit to a finds chain = {a, b} and reports "a -> b -> a". Using one template twice
    // side by side is allowed, since each expansion removes itself when done.
    if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
      std::string cycle;
      for (const auto& c : chain) cycle += c + " -> ";
      Error(fromFile, fromLine, "templates extend each other in a cycle: " + cycle + path);
      return std::nullopt;
    }
    auto src = Source(path, fromLine, fromFile);
    if (!src) return std::nullopt;
    chain.push_back(path);
    // A new scope per expansion, even of the same file, so two copies of a template each resolve
    // "." to their own root.
    const int scope = NewScope(false);
    auto desc = ParseObject(*src, src->root, "", scope, chain);
    chain.pop_back();
    // The object has no id yet, so the scope travels with the description until AssignIds links
    // them. If b extends a, the one resulting object is the root of both scopes.
    if (desc) desc->scopeRoots.push_back(scope);
    return desc;
  }

  // Overrides work per field and replace the whole value: a list given in the override is not
  // joined with the base's list.
  static void MergeComponent(ComponentDesc& base, ComponentDesc&& over) {
    if (over.enabled) base.enabled = over.enabled;
    for (auto& field : over.fields) {
      const std::string& name = field.first;
      auto it = std::find_if(base.fields.begin(), base.fields.end(), [&](const auto& f) { return f.first == name; });
      if (it != base.fields.end()) it->second = std::move(field.second);
      else base.fields.emplace_back(name, std::move(field.second));
    }
  }

  static void Merge(ObjectDesc& base, ObjectDesc&& over) {
    if (!over.name.empty()) base.name = over.name;
    base.file = over.file;
    base.line = over.line;
    // Properties are replaced whole, so overriding "position" replaces all three coordinates.
    for (auto& [k, v] : over.props) base.props[k] = std::move(v);
    std::map<std::string, int> seen;
    for (auto& c : over.components) {
      // The nth component of a type in the override matches the nth of that type in the base. With
      // base A, B, A and override A, A, the second override has n = 1; it skips the first A, where
      // count is 0, and matches the last, where count is 1. One without a counterpart is appended.
      const int n = seen[c.type]++;
      int count = 0;
      ComponentDesc* match = nullptr;
      for (auto& b : base.components) {
        if (b.type == c.type && count++ == n) {
          match = &b;
          break;
        }
      }
      if (match) MergeComponent(*match, std::move(c));
      else base.components.push_back(std::move(c));
    }
    // Only the base's own children take overrides: those the override adds are its own, even
    // when two share a name (and `used` covers the base's alone).
    const size_t baseChildren = base.children.size();
    std::vector<bool> used(baseChildren, false);
    for (auto& child : over.children) {
      bool merged = false;
      for (size_t i = 0; i < baseChildren; ++i) {
        // `used` lets repeated names pair up in order: with two base children called Leg, the
        // first Leg override changes the first and the second changes the second.
        if (!used[i] && base.children[i].name == child.name) {
          used[i] = true;
          Merge(base.children[i], std::move(child));
          merged = true;
          break;
        }
      }
      if (!merged) base.children.push_back(std::move(child));
    }
    // If the override was itself built from a template, that template's root is now the base
    // object; without this its "." paths would have no root.
    for (int s : over.scopeRoots) base.scopeRoots.push_back(s);
  }

  // Numbers objects parent first and ties template scopes to their roots. It has to run after all
  // merging and before Create, which uses the ids as indices.
  void AssignIds(ObjectDesc& desc) {
    desc.id = nextId++;
    for (int s : desc.scopeRoots) scopes[static_cast<size_t>(s)].rootId = desc.id;
    for (auto& c : desc.children) AssignIds(c);
  }

  // ---- Objects ----
  GameObject& Create(ObjectDesc& desc, GameObject* parent, SceneId scene) {
    // Creates one object, its components and then its children, without setting component fields.
    // Errors do not stop it, so unknown types and bad properties across the whole tree are found
    // in one pass.
    GameObject& o = world.CreateDetached(desc.name, parent, scene);
    if (objectsById.size() <= static_cast<size_t>(desc.id)) objectsById.resize(static_cast<size_t>(desc.id) + 1, nullptr);
    objectsById[static_cast<size_t>(desc.id)] = &o;
    ApplyProps(desc, o, parent == nullptr);
    for (auto& cs : desc.components) {
      Component* c = o.AddComponentByName(cs.type);
      if (!c) {
        Error(cs.file, cs.line, ObjectPathName(o) + ": unknown component type \"" + cs.type + "\"");
        continue;
      }
      if (cs.enabled) {
        if (!cs.enabled->json.is_boolean()) Error(cs.enabled->file, cs.enabled->line, "enabled: expected true or false");
        else c->SetEnabled(cs.enabled->json.get<bool>());
      }
    }
    for (auto& child : desc.children) Create(child, &o, scene);
    return o;
  }

  // Reads a vector whose components must lie within ±limit. On failure the error is recorded and
  // the caller leaves the object's value alone.
  bool ReadVec3(const Value& v, const std::string& what, float limit, Vec3& out) {
    std::string err;
    NoReferences ctx;
    // A single number is a uniform scale: 2 becomes (2, 2, 2).
    if (what == "scale" && v.json.is_number()) {
      out = Vec3(v.json.get<float>());
    } else if (!TypeOf<Vec3>().FromJson(&out, v.json, ctx, err)) {
      Error(v.file, v.line, what + ": " + err);
      return false;
    }
    for (int i = 0; i < 3; ++i) {
      const bool zeroScale = what == "scale" && out[i] == 0.0f;
      // Written as !(x <= limit) rather than x > limit so that NaN, for which every comparison is
      // false, is refused too.
      if (!(std::abs(out[i]) <= limit) || zeroScale) {
        const std::string range = what == "scale" ? "±" + Json(limit).dump() + " (and not 0)"
                                                  : "-" + Json(limit).dump() + " to " + Json(limit).dump();
        Error(v.file, v.line, what + ": " + v.json.dump() + " is outside " + range);
        return false;
      }
    }
    return true;
  }

  // Applies the merged properties and checks their types. Each error names the file that supplied
  // the value, which may be a template and not the scene.
  void ApplyProps(const ObjectDesc& desc, GameObject& o, bool isRoot) {
    for (const auto& [key, v] : desc.props) {
      if (key == "tag") {
        if (v.json.is_string()) o.SetTag(v.json.get<std::string>());
        else Error(v.file, v.line, "tag: expected a text");
      } else if (key == "layer") {
        if (v.json.is_number_integer() && v.json.get<int>() >= 0 && v.json.get<int>() <= 31) o.SetLayer(v.json.get<int>());
        else Error(v.file, v.line, "layer: expected an integer 0 to 31");
      } else if (key == "active") {
        if (v.json.is_boolean()) o.InitActiveSelf(v.json.get<bool>());
        else Error(v.file, v.line, "active: expected true or false");
      } else if (key == "position") {
        Vec3 p(0);
        if (ReadVec3(v, key, kMaxCoordinate, p)) o.transform().SetLocalPosition(p);
      } else if (key == "rotation") {
        Quat q(1, 0, 0, 0);
        NoReferences ctx;
        std::string err;
        if (TypeOf<Quat>().FromJson(&q, v.json, ctx, err)) o.transform().SetLocalRotation(q);
        else Error(v.file, v.line, "rotation: " + err);
      } else if (key == "scale") {
        Vec3 s(1);
        if (ReadVec3(v, key, kMaxScale, s)) o.transform().SetLocalScale(s);
      } else if (key == "keepAcrossLoads") {
        if (!v.json.is_boolean()) Error(v.file, v.line, "keepAcrossLoads: expected true or false");
        else if (!isRoot) Error(v.file, v.line, "keepAcrossLoads: only a scene's root objects can be kept");
        else if (v.json.get<bool>() && !o.IsPrototype()) world.KeepAcrossLoads(o);
      }
    }
  }

  // ---- References ----
  // Exact child names, one per segment (unlike FindChild, which also searches deeper).
  static GameObject* WalkPath(GameObject* from, std::string rest) {
    // An empty path gives `from` itself. Among children of the same name the first is taken, and
    // the walk does not go back to try another.
    GameObject* o = from;
    while (o && !rest.empty()) {
      const size_t sl = rest.find('/');
      const std::string part = rest.substr(0, sl);
      GameObject* next = nullptr;
      for (GameObject* c : o->Children()) {
        if (c->Name() == part) {
          next = c;
          break;
        }
      }
      o = next;
      rest = sl == std::string::npos ? "" : rest.substr(sl + 1);
    }
    return o;
  }

  // Resolves the references inside one field value, relative to the scope that value was written
  // in. AssignFields makes one per value and hands it to the type's FromJson.
  struct ScopedContext : LoadContext {
    Impl* impl = nullptr;
    int scope = 0;

    GameObject* AtPath(const std::string& path, std::string& error) {
      const Scope& s = impl->scopes[static_cast<size_t>(scope)];
      if (s.isScene) {
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        // Roots may share a name, so a failed walk moves on to the next one. With two roots called
        // Car, "Car/Wheel" finds the Wheel of the second if the first has none.
        for (GameObject* r : impl->sceneRoots) {
          if (r->Name() != first) continue;
          GameObject* o = slash == std::string::npos ? r : WalkPath(r, path.substr(slash + 1));
          if (o) return o;
        }
        error = "no object at \"" + path + "\" in this scene";
        return nullptr;
      }
      GameObject* root = s.rootId >= 0 ? impl->objectsById[static_cast<size_t>(s.rootId)] : nullptr;
      if (!root) {
        error = "no root to resolve \"" + path + "\" from";
        return nullptr;
      }
      std::string rest = path;
      if (rest == ".") return root;
      // True when the path starts with "./", so "./Arm/Hand" and "Arm/Hand" mean the same. The
      // root's own name is not part of a template path.
      if (rest.rfind("./", 0) == 0) rest = rest.substr(2);
      GameObject* o = WalkPath(root, rest);
      if (!o) error = "no object at \"" + path + "\" in this template";
      return o;
    }

    GameObject* ResolveObject(const Json& ref, std::string& error) override {
      if (ref.is_string()) return AtPath(ref.get<std::string>(), error);
      if (ref.is_object() && ref.contains("template") && ref["template"].is_string()) {
        // May load another template in the middle of this load. Its errors come back as one text
        // and are reported at the line of the field that refers to it.
        GameObject* proto = impl->loader.Template(ref["template"].get<std::string>(), error);
        if (!proto) return nullptr;
        if (ref.contains("path") && ref["path"].is_string()) {
          GameObject* o = proto->FindChild(ref["path"].get<std::string>());
          if (!o) error = "template has no object at \"" + ref["path"].get<std::string>() + "\"";
          return o;
        }
        return proto;
      }
      error = "expected an object path or {\"template\": path}";
      return nullptr;
    }

    Component* ResolveComponent(const Json& ref, const std::function<bool(const Component&)>& accepts,
                                std::string& error) override {
      Json objectRef = ref;
      std::string typeName;
      if (ref.is_string()) {
        const std::string s = ref.get<std::string>();
        // Splits at the last colon: "Player/Hand:Grip" looks for a component Grip on the object
        // Player/Hand. Without a colon the first component the field accepts is taken.
        const size_t colon = s.rfind(':');
        if (colon != std::string::npos) {
          objectRef = s.substr(0, colon);
          typeName = s.substr(colon + 1);
        }
      } else if (ref.is_object() && ref.contains("component") && ref["component"].is_string()) {
        typeName = ref["component"].get<std::string>();
      }
      GameObject* o = ResolveObject(objectRef, error);
      if (!o) return nullptr;
      for (const auto& c : o->Components()) {
        if (!typeName.empty() && c->TypeName() != typeName) continue;
        // The field's own test applies even when a type is named, so naming a component of the
        // wrong kind gives an error instead of a bad pointer.
        if (accepts(*c)) return c.get();
      }
      error = "\"" + ObjectPathName(*o) + "\" has no " + (typeName.empty() ? "component of the wanted type" : typeName);
      return nullptr;
    }
  };

  // Fills the component fields of an object and its children. The callers run it only when
  // creation gave no errors, and after every object of the load exists.
  void AssignFields(ObjectDesc& desc) {
    GameObject* o = objectsById[static_cast<size_t>(desc.id)];
    std::map<std::string, int> seen;
    for (auto& cs : desc.components) {
      // Pairs descriptions with live components by type and position, the same counting as in
      // Merge, because an object may carry several of one type.
      const int n = seen[cs.type]++;
      int count = 0;
      Component* c = nullptr;
      for (const auto& comp : o->Components()) {
        if (comp->TypeName() == cs.type && count++ == n) {
          c = comp.get();
          break;
        }
      }
      if (!c) continue;  // unknown type, already reported
      const ComponentType& type = c->Type();
      for (auto& [name, value] : cs.fields) {
        const FieldInfo* f = type.fields->Find(name);
        const std::string where = ObjectPathName(*o) + ": " + cs.type + "." + name + ": ";
        if (!f) {
          Error(value.file, value.line, where + "unknown field");
          continue;
        }
        ScopedContext ctx;
        ctx.impl = this;
        // Set per value because fields of one merged component can come from different files.
        ctx.scope = value.scope;
        std::string err;
        void* at = f->access(type.FieldOwner(*c));
        if (!f->type->FromJson(at, value.json, ctx, err)) Error(value.file, value.line, where + err);
        else if (!CheckBounds(*f, at, err)) Error(value.file, value.line, where + value.json.dump() + " " + err);
      }
      // Asked only while the load has no errors, so a component is not blamed for data that failed
      // to read.
      if (errors.empty()) {
        if (const auto problem = c->CheckData()) {
          // Falls back to the component's line when the faulty field is not in the data, for
          // instance when it was left at its default.
          int line = cs.line;
          std::string file = cs.file;
          for (const auto& [name, value] : cs.fields) {
            if (name != problem->field) continue;
            line = value.line;
            file = value.file;
          }
          Error(file, line, ObjectPathName(*o) + ": " + cs.type + (problem->field.empty() ? "" : "." + problem->field) +
                                ": " + problem->message);
        }
      }
    }
    for (auto& child : desc.children) AssignFields(child);
  }

  bool LoadSceneFrom(const JsonSource& src, SceneId scene, std::string& error) {
    Impl& impl = *this;
  if (!src.root.is_object() || !src.root.contains("objects") || !src.root["objects"].is_array()) {
    error = src.file + ":" + std::to_string(src.LineOf("")) + ": a scene is {\"objects\": [...]}";
    return false;
  }
  const int scope = impl.NewScope(true);
  std::vector<ObjectDesc> descs;
  std::vector<std::string> chain;
  const Json& objects = src.root["objects"];
  for (size_t i = 0; i < objects.size(); ++i) {
    auto desc = impl.ParseObject(src, objects[i], "/objects/" + std::to_string(i), scope, chain);
    if (desc) descs.push_back(std::move(*desc));
  }
  // Each pass finishes for all roots before the next starts, so the first root's fields can refer
  // to objects under the last.
  for (auto& s : descs) impl.AssignIds(s);
  for (auto& s : descs) impl.sceneRoots.push_back(&impl.Create(s, nullptr, scene));
  if (impl.errors.empty()) {
    for (auto& s : descs) impl.AssignFields(s);
  }
  if (impl.errors.empty()) {
    // The checks get the bare scene name: "scenes/level.json" becomes "level". They see complete
    // objects, before activation.
    const std::string name = std::filesystem::path(src.file).stem().string();
    for (const auto& check : impl.loader.sceneChecks_) {
      const std::string problem = check(name, impl.sceneRoots);
      if (!problem.empty()) impl.Error(src.file, src.LineOf("/objects"), problem);
    }
  }
  if (!impl.errors.empty()) {
    impl.Discard(impl.sceneRoots);
    error = impl.JoinErrors();
    return false;
  }
  // Activation waits until every field and scene check has passed, so a refused scene never has a
  // root activated.
  for (GameObject* r : impl.sceneRoots) impl.world.Activate(*r);
  return true;
}

  void Discard(const std::vector<GameObject*>& roots) {
    for (GameObject* r : roots) world.Destroy(*r);
  }
};

DataLoader::DataLoader(World& world, std::string assetsDir) : world_(&world), assetsDir_(std::move(assetsDir)) {}
DataLoader::~DataLoader() = default;

bool DataLoader::Install(std::string& error) {
  // The callback captures this loader, so the loader must outlive the world's use of it.
  world_->SetSceneLoader([this](World&, const std::string& name, std::string& err) { return LoadScene(name, err); });
  const std::string buildPath = assetsDir_ + "/scenes/build.json";
  // A missing build list is not an error; the world's list is then left as it was.
  if (!std::filesystem::exists(buildPath)) return true;
  JsonSource src;
  if (!LoadJsonSource("scenes/build.json", buildPath, src, error)) return false;
  // The conditional makes a temporary whose life the const reference extends. A wrong shape yields
  // a null value, which the array test below turns into an error.
  const Json& scenes = src.root.is_object() && src.root.contains("scenes") ? src.root["scenes"] : Json();
  if (!scenes.is_array()) {
    error = "scenes/build.json:" + std::to_string(src.LineOf("")) + ": expected {\"scenes\": [names]}";
    return false;
  }
  std::vector<std::string> names;
  for (size_t i = 0; i < scenes.size(); ++i) {
    if (!scenes[i].is_string()) {
      error = "scenes/build.json:" + std::to_string(src.LineOf("/scenes/" + std::to_string(i))) + ": expected a scene name";
      return false;
    }
    names.push_back(scenes[i].get<std::string>());
  }
  // Set only once all the names are read, so a bad entry leaves the previous list in place.
  world_->SetBuildList(std::move(names));
  return true;
}

bool DataLoader::LoadScene(const std::string& name, std::string& error) {
  // A scene is named by a bare file name directly under scenes/, so separators and ".." are
  // refused before the path is built.
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
    error = "bad scene name \"" + name + "\"";
    return false;
  }
  JsonSource src;
  if (!LoadJsonSource("scenes/" + name + ".json", assetsDir_ + "/scenes/" + name + ".json", src, error)) return false;
  Impl impl(*this, *world_);
  return impl.LoadSceneFrom(src, world_->CurrentScene(), error);
}

// Loads a scene from memory. `displayName` appears in error messages and its stem is the name
// given to the scene checks; templates are still read from the assets directory.
bool DataLoader::LoadSceneText(const std::string& displayName, const std::string& text, std::string& error) {
  JsonSource src;
  if (!ParseJsonSource(displayName, text, src, error)) return false;
  Impl impl(*this, *world_);
  return impl.LoadSceneFrom(src, world_->CurrentScene(), error);
}


GameObject* DataLoader::Template(const std::string& path, std::string& error) {
  auto it = prototypes_.find(path);
  // A stored reference can have gone empty if its object was destroyed; the template is then
  // loaded again.
  if (it != prototypes_.end() && it->second) return it->second.Get();
  // Catches loops through field references, such as a template with a field that refers to itself.
  // The `chain` in ExpandTemplate cannot see these, as each nested load starts a new one.
  if (loadingTemplates_.count(path)) {
    error = "template \"" + path + "\" refers to itself while it loads";
    return nullptr;
  }
  loadingTemplates_.insert(path);
  Impl impl(*this, *world_);
  std::vector<std::string> chain;
  std::optional<ObjectDesc> desc = impl.ExpandTemplate(path, path, 1, chain);
  GameObject* root = nullptr;
  if (desc) {
    impl.AssignIds(*desc);
    root = &impl.Create(*desc, nullptr, kPrototypeScene);
    if (impl.errors.empty()) impl.AssignFields(*desc);
  }
  // Removed on success and failure alike, so a template that failed can be requested again.
  loadingTemplates_.erase(path);
  // Each way ExpandTemplate returns nothing also records an error, so past this block `root` is
  // not null.
  if (!impl.errors.empty()) {
    if (root) impl.Discard({root});
    error = impl.JoinErrors();
    return nullptr;
  }
  prototypes_[path] = Ref<GameObject>(root);
  return root;
}

}  // namespace rb
