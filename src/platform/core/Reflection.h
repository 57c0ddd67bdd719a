#pragma once
// Field reflection: one declaration per type serves data loading, template copies (with reference
// remapping), state dumps and the scenario driver's queries.
//
//   struct SpawnRule { int count = 0; float delay = 1; static void Reflect(Fields<SpawnRule>& f) {
//       f("count", &SpawnRule::count)("delay", &SpawnRule::delay); } };
//
// Components declare the same static Reflect (see Component.h) and may expose operations with
// f.Op("LoadLevel", &GameData::LoadLevel), parameters included (f.Op("Heal15", &MainScript::Heal15)
// takes a RagdollPlayer): numbers, texts, vectors and references to objects and components.
// A physical quantity gets the range that keeps the simulation meaningful with .Bounds(lo, hi)
// after its field: data outside it is refused at load, naming file, line and field.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <tuple>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Handle.h"
#include "platform/core/MathTypes.h"

namespace rb {

using Json = nlohmann::json;
class TypeInfo;
class LoadContext;
class CopyContext;
// GameObject is only declared here, which is why the ObjectRefType methods that use it are defined
// in the source file.
class GameObject;
class Component;

struct FieldInfo {
  std::string name;
  const TypeInfo* type = nullptr;
  /// Address of the field inside an owner of the reflected type.
  std::function<void*(void* owner)> access;
  /// The range a number (or each component of a vector) must lie in; unset: any finite value.
  std::optional<std::pair<double, double>> bounds;
};

/// An operation that data (interface buttons) or a scenario (`call`) can run.
struct OpInfo {
  /// The parameters' types, in order (empty for an operation without parameters).
  std::vector<const TypeInfo*> params;
  /// Runs the operation on `owner` with one JSON value per parameter, each read as its type reads
  /// data (references through `ctx`); false with `error` when the count or a value does not fit.
  std::function<bool(void* owner, const std::vector<Json>& args, LoadContext& ctx, std::string& error)> call;
};

struct StructInfo {
  std::vector<FieldInfo> fields;
  std::map<std::string, OpInfo> ops;
  const FieldInfo* Find(std::string_view name) const {
    for (const auto& f : fields)
      if (f.name == name) return &f;
    return nullptr;
  }
};

/// Type-erased operations on values of one C++ type.
class TypeInfo {
 public:
  virtual ~TypeInfo() = default;
  virtual std::string Name() const = 0;
  // The pointer must address a value of exactly the described type; nothing can check that through
  // void.
  virtual Json ToJson(const void* value) const = 0;
  /// Sets the value from data; false with `error` saying what was expected.
  virtual bool FromJson(void* value, const Json& j, LoadContext& ctx, std::string& error) const = 0;
  /// Copies src into dst; references into the copied hierarchy are remapped by `ctx`.
  virtual void Copy(const void* src, void* dst, const CopyContext& ctx) const = 0;

  // Navigation for queries.
  virtual bool IsList() const { return false; }
  // The defaults describe a plain value, so callers can ask without knowing the type. Count,
  // Element and ElementType are meaningful when IsList is true.
  virtual size_t Count(const void*) const { return 0; }
  virtual void* Element(void*, size_t) const { return nullptr; }
  virtual const TypeInfo* ElementType() const { return nullptr; }
  /// Grows or shrinks a list (data with a different length, the scenario driver).
  virtual void Resize(void*, size_t) const {}
  // Non-null for records, which is how a query decides whether a name can be looked up inside a
  // value.
  virtual const StructInfo* Struct() const { return nullptr; }
  /// For references: the referenced object or component (null when empty).
  virtual Referable* Deref(const void*) const { return nullptr; }
  virtual bool IsObjectRef() const { return false; }
  virtual bool IsComponentRef() const { return false; }
};

/// Resolves what data refers to while a scene or template is being loaded (see DataLoader).
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  /// The object a data reference names ("Path/To/Child", or {"template": "templates/x"}).
  virtual GameObject* ResolveObject(const Json& ref, std::string& error) = 0;
  /// The component a data reference names ("Path:Type", or a path to its object, whose first
  /// component that `accepts` is taken).
  virtual Component* ResolveComponent(const Json& ref, const std::function<bool(const Component&)>& accepts,
                                      std::string& error) = 0;
};

/// For values that name nothing (an object's pose, an edit, a button's call): every reference
/// fails with `why`.
class NoReferences final : public LoadContext {
 public:
  explicit NoReferences(std::string why = "no references here") : why_(std::move(why)) {}
  GameObject* ResolveObject(const Json&, std::string& error) override {
    error = why_;
    return nullptr;
  }
  Component* ResolveComponent(const Json&, const std::function<bool(const Component&)>&, std::string& error) override {
    error = why_;
    return nullptr;
  }

 private:
  std::string why_;
};

/// Maps originals to their copies while a hierarchy is copied.
class CopyContext {
 public:
  // Pairs have to be entered before the fields that refer to them are copied, because an original
  // missing from the map is returned unchanged.
  std::map<const Referable*, Referable*> remap;
  Referable* Map(Referable* original) const {
    // If Root and its child Door are copied, a reference to Door leads to the new Door, while one
    // to an object outside Root stays as it was.
    auto it = remap.find(original);
    return it == remap.end() ? original : it->second;
  }
};

/// A shared, immutable asset named by its path under assets/ (a sound, an image, a mesh).
template <class T>
struct AssetRef {
  // Kept beside the asset because dumps write the path, which cannot be recovered from the loaded
  // data.
  std::string path;
  // Copies of the reference share this one asset, so copying a template does not load it again.
  std::shared_ptr<const T> asset;
  const T* Get() const { return asset.get(); }
  explicit operator bool() const { return static_cast<bool>(asset); }
};

/// The loader a module installs for one asset kind; unset kinds fail to load with a clear error.
template <class T>
struct AssetLoader {
  // One slot per asset type. It starts empty and has to be set before data naming such an asset is
  // read.
  inline static std::function<std::shared_ptr<const T>(const std::string& path, std::string& error)> load;
  // Used in error messages and type names. The pointer is not owned, so it should be given a
  // string literal.
  inline static const char* kindName = "asset";
};

// Declared early because Fields and the list type call it before its definition, which in turn
// needs those types.
template <class T>
const TypeInfo& TypeOf();

/// True when the value of `field` (a number or a vector) lies within its bounds; false with
/// `error` = "is outside LO to HI" (the caller names the value as it was written).
bool CheckBounds(const FieldInfo& field, const void* value, std::string& error);

namespace detail {
/// How an operation's parameter is read: its own type, or a reference for a pointer or a
/// reference to an object or component (which must then name one).
template <class A>
struct OpParam {
  using Stored = std::decay_t<A>;
  static bool Ready(const Stored&, std::string&) { return true; }
  static const Stored& Pass(const Stored& s) { return s; }
};
template <>
struct OpParam<std::string_view> {
  using Stored = std::string;
  static bool Ready(const Stored&, std::string&) { return true; }
  static std::string_view Pass(const Stored& s) { return s; }
};
template <class C>
struct OpParam<C*> {
  using Stored = Ref<C>;
  static bool Ready(const Stored&, std::string&) { return true; }
  static C* Pass(const Stored& s) { return s.Get(); }
};
template <class C>
  requires(!std::is_const_v<C> && std::is_base_of_v<Referable, C>)
struct OpParam<C&> {
  using Stored = Ref<C>;
  static bool Ready(const Stored& s, std::string& error) {
    if (s.Get()) return true;
    error = "needs an object, not null";
    return false;
  }
  static C& Pass(const Stored& s) { return *s.Get(); }
};
bool ReadOpArgument(const TypeInfo& type, void* value, const Json& arg, size_t index, LoadContext& ctx,
                    std::string& error);
}  // namespace detail

template <class T>
class Fields {
 public:
  explicit Fields(StructInfo& info) : info_(&info) {}

  // Owner is deduced apart from T because `&Derived::x` has the type of a pointer into the base
  // when x is declared there.
  template <class F, class Owner>
  Fields& operator()(const char* name, F Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>, "field of another type");
    // The stored function casts void* straight to T*, so its caller must pass the address of the T
    // and not that of one of its bases.
    info_->fields.push_back(FieldInfo{name, &TypeOf<F>(), [member](void* o) -> void* {
                                        return &(static_cast<T*>(o)->*member);
                                      }});
    return *this;
  }

  /// Gives the field added last the range its values must lie in.
  Fields& Bounds(double lo, double hi) {
    if (!info_->fields.empty()) info_->fields.back().bounds = std::make_pair(lo, hi);
    return *this;
  }

  template <class Owner, class... A>
  Fields& Op(const char* name, void (Owner::*fn)(A...)) {
    static_assert(std::is_base_of_v<Owner, T>, "operation of another type");
    OpInfo op;
    op.params = {&TypeOf<typename detail::OpParam<A>::Stored>()...};
    op.call = [fn](void* o, const std::vector<Json>& args, LoadContext& ctx, std::string& error) {
      if (args.size() != sizeof...(A)) {
        error = "takes " + std::to_string(sizeof...(A)) + " argument" + (sizeof...(A) == 1 ? "" : "s") + ", not " +
                std::to_string(args.size());
        return false;
      }
      std::tuple<typename detail::OpParam<A>::Stored...> values{};
      bool ok = true;
      size_t i = 0;
      std::apply(
          [&](auto&... v) {
            ((ok = ok && detail::ReadOpArgument(TypeOf<std::decay_t<decltype(v)>>(), &v, args[i], i, ctx, error) &&
                   (detail::OpParam<A>::Ready(v, error) ||
                    (error = "argument " + std::to_string(i + 1) + ": " + error, false)),
              i += ok ? 1 : 0),
             ...);
          },
          values);
      if (!ok) return false;
      std::apply([&](auto&... v) { (static_cast<T*>(o)->*fn)(detail::OpParam<A>::Pass(v)...); }, values);
      return true;
    };
    info_->ops[name] = std::move(op);
    return *this;
  }

  /// Adds the fields and operations of a reflected base class.
  template <class Base>
  Fields& Inherit() {
    static_assert(std::is_base_of_v<Base, T>);
    StructInfo base;
    Fields<Base> bf(base);
    Base::Reflect(bf);
    for (auto& f : base.fields) {
      auto acc = f.access;
      info_->fields.push_back(FieldInfo{f.name, f.type,
                                        [acc](void* o) -> void* {
                                          return acc(static_cast<Base*>(static_cast<T*>(o)));
                                        },
                                        f.bounds});
    }
    for (const auto& entry : base.ops) {
      OpInfo op = entry.second;
      auto call = op.call;
      op.call = [call](void* o, const std::vector<Json>& args, LoadContext& ctx, std::string& error) {
        return call(static_cast<Base*>(static_cast<T*>(o)), args, ctx, error);
      };
      info_->ops[entry.first] = std::move(op);
    }
    return *this;
  }

 private:
  StructInfo* info_;
};

// A base's Reflect that takes Fields<Base>& does not satisfy this for a derived type: the derived
// type needs its own, which can call Inherit.
template <class T>
concept Reflected = requires(Fields<T>& f) { T::Reflect(f); };

/// Builds the struct description of a reflected type (once).
template <class T>
const StructInfo& StructOf() {
  // Initialised on first use, and the language makes that happen once even with several threads.
  static const StructInfo info = [] {
    StructInfo s;
    // A type without Reflect gets an empty description here instead of a compile error; TypeOf is
    // the place that insists on one.
    if constexpr (Reflected<T>) {
      Fields<T> f(s);
      T::Reflect(f);
    }
    return s;
  }();
  return info;
}

// ---- JSON helpers shared by the type descriptions ----
Json StructToJson(const StructInfo& s, const void* value);
bool StructFromJson(const StructInfo& s, void* value, const Json& j, LoadContext& ctx, std::string& error);
void StructCopy(const StructInfo& s, const void* src, void* dst, const CopyContext& ctx);
/// "Root/Child/Leaf" for an object, "Root/Child:Type" for a component: how dumps name references.
std::string ObjectPathName(const GameObject& o);
std::string ComponentPathName(const Component& c);
bool ReadColor(const Json& j, Color& out);

namespace detail {

/// A number that fits a float or double: infinities and values beyond its range are refused.
template <class F>
bool ReadFinite(const Json& j, F& out, std::string& error) {
  if (!j.is_number()) {
    error = "expected a number";
    return false;
  }
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<F>::max())) {
    error = "expected a finite number, not " + j.dump();
    return false;
  }
  out = static_cast<F>(d);
  return true;
}

/// A whole number that fits T (a whole-valued real such as 3.0 counts); beyond T's range it is
/// refused instead of wrapping.
template <class T>
bool ReadInteger(const Json& j, T& out, std::string& error) {
  using L = std::numeric_limits<std::conditional_t<std::is_enum_v<T>, int64_t, T>>;
  auto range = [&] {
    error = "expected an integer from " + std::to_string(L::min()) + " to " + std::to_string(L::max()) + ", not " +
            j.dump();
    return false;
  };
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(L::max())) return range();
    out = static_cast<T>(u);
    return true;
  }
  if (j.is_number_integer()) {
    const int64_t n = j.get<int64_t>();
    if constexpr (std::is_unsigned_v<T>) {
      if (n < 0) return range();
      if (static_cast<uint64_t>(n) > static_cast<uint64_t>(L::max())) return range();
    } else {
      if (n < static_cast<int64_t>(L::min()) || n > static_cast<int64_t>(L::max())) return range();
    }
    out = static_cast<T>(n);
    return true;
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    if (!std::isfinite(d) || d != std::floor(d)) {
      error = "expected an integer, not " + j.dump();
      return false;
    }
    // max() + 1 is exact in a double where max() itself may round up past the range.
    if (d < static_cast<double>(L::min()) || d >= static_cast<double>(L::max()) + 1.0) return range();
    out = static_cast<T>(d);
    return true;
  }
  error = "expected an integer";
  return false;
}

template <class T>
class ScalarType final : public TypeInfo {
 public:
  std::string Name() const override {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, std::string>) return "text";
    else if constexpr (std::is_floating_point_v<T>) return "number";
    else return "integer";
  }
  Json ToJson(const void* v) const override {
    if constexpr (std::is_enum_v<T>) return static_cast<int64_t>(*static_cast<const T*>(v));
    else return *static_cast<const T*>(v);
  }
  bool FromJson(void* v, const Json& j, LoadContext&, std::string& error) const override {
    T& out = *static_cast<T*>(v);
    if constexpr (std::is_same_v<T, bool>) {
      if (j.is_boolean()) { out = j.get<bool>(); return true; }
      if (j.is_number_integer() && (j.get<int64_t>() == 0 || j.get<int64_t>() == 1)) { out = j.get<int64_t>() == 1; return true; }
      error = "expected true or false";
      return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (j.is_string()) { out = j.get<std::string>(); return true; }
      error = "expected a text";
      return false;
    } else if constexpr (std::is_floating_point_v<T>) {
      return ReadFinite(j, out, error);
    } else {
      return ReadInteger(j, out, error);
    }
  }
  void Copy(const void* s, void* d, const CopyContext&) const override { *static_cast<T*>(d) = *static_cast<const T*>(s); }
};

template <int N>
class VecType final : public TypeInfo {
 public:
  using V = glm::vec<N, float, glm::defaultp>;
  std::string Name() const override { return "vector" + std::to_string(N); }
  Json ToJson(const void* v) const override {
    const V& x = *static_cast<const V*>(v);
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(x[i]);
    return a;
  }
  bool FromJson(void* v, const Json& j, LoadContext&, std::string& error) const override {
    V& out = *static_cast<V*>(v);
    if constexpr (N == 4) {
      if (j.is_string()) {
        if (ReadColor(j, out)) return true;
        error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
        return false;
      }
    }
    if (!j.is_array() || static_cast<int>(j.size()) != N) {
      error = "expected an array of " + std::to_string(N) + " numbers";
      return false;
    }
    V read = out;
    for (int i = 0; i < N; ++i) {
      if (!j[i].is_number()) { error = "expected an array of " + std::to_string(N) + " numbers"; return false; }
      if (!ReadFinite(j[i], read[i], error)) { error = "[" + std::to_string(i) + "]: " + error; return false; }
    }
    out = read;
    return true;
  }
  void Copy(const void* s, void* d, const CopyContext&) const override { *static_cast<V*>(d) = *static_cast<const V*>(s); }
};

// Dumps use Euler degrees, while loading also takes a quaternion object.
class QuatType final : public TypeInfo {
 public:
  std::string Name() const override { return "rotation"; }
  Json ToJson(const void* v) const override;
  bool FromJson(void* v, const Json& j, LoadContext&, std::string& error) const override;
  void Copy(const void* s, void* d, const CopyContext&) const override { *static_cast<Quat*>(d) = *static_cast<const Quat*>(s); }
};

template <class E>
class ListType final : public TypeInfo {
  static_assert(!std::is_same_v<E, bool>, "std::vector<bool> has no addressable elements: use std::vector<int> of 0/1");

 public:
  std::string Name() const override { return "list of " + TypeOf<E>().Name(); }
  Json ToJson(const void* v) const override {
    const auto& list = *static_cast<const std::vector<E>*>(v);
    Json a = Json::array();
    for (const auto& e : list) a.push_back(TypeOf<E>().ToJson(&e));
    return a;
  }
  bool FromJson(void* v, const Json& j, LoadContext& ctx, std::string& error) const override {
    if (!j.is_array()) { error = "expected a list"; return false; }
    auto& list = *static_cast<std::vector<E>*>(v);
    // The list takes the length of the data, and surviving elements are read into, not rebuilt. A
    // list of three records given two entries loses its last, and the first two keep the fields
    // that the data does not mention.
    list.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if (!TypeOf<E>().FromJson(&list[i], j[i], ctx, error)) {
        // The index goes before the element's own message, as in `[1]: expected a number`.
        error = "[" + std::to_string(i) + "]: " + error;
        return false;
      }
    }
    return true;
  }
  void Copy(const void* s, void* d, const CopyContext& ctx) const override {
    const auto& src = *static_cast<const std::vector<E>*>(s);
    auto& dst = *static_cast<std::vector<E>*>(d);
    dst.resize(src.size());
    // Elements are copied through their TypeInfo and not by vector assignment, so that references
    // inside them are remapped.
    for (size_t i = 0; i < src.size(); ++i) TypeOf<E>().Copy(&src[i], &dst[i], ctx);
  }
  bool IsList() const override { return true; }
  size_t Count(const void* v) const override { return static_cast<const std::vector<E>*>(v)->size(); }
  // The address holds until the list is resized, which may move its elements.
  void* Element(void* v, size_t i) const override {
    auto& list = *static_cast<std::vector<E>*>(v);
    return i < list.size() ? static_cast<void*>(&list[i]) : nullptr;
  }
  const TypeInfo* ElementType() const override { return &TypeOf<E>(); }
  void Resize(void* v, size_t n) const override { static_cast<std::vector<E>*>(v)->resize(n); }
};

// Calls StructOf when a method runs, not on construction. A record can therefore contain a list of
// its own type without re-entering StructOf while its description is being built.
template <class S>
class StructType final : public TypeInfo {
 public:
  std::string Name() const override { return "record"; }
  Json ToJson(const void* v) const override { return StructToJson(StructOf<S>(), v); }
  bool FromJson(void* v, const Json& j, LoadContext& ctx, std::string& error) const override {
    return StructFromJson(StructOf<S>(), v, j, ctx, error);
  }
  void Copy(const void* s, void* d, const CopyContext& ctx) const override { StructCopy(StructOf<S>(), s, d, ctx); }
  const StructInfo* Struct() const override { return &StructOf<S>(); }
};

class ObjectRefType final : public TypeInfo {
 public:
  std::string Name() const override { return "object reference"; }
  Json ToJson(const void* v) const override;
  bool FromJson(void* v, const Json& j, LoadContext& ctx, std::string& error) const override;
  void Copy(const void* s, void* d, const CopyContext& ctx) const override;
  Referable* Deref(const void* v) const override;
  bool IsObjectRef() const override { return true; }
};

/// Component references know their target's registered name only at run time (see Component.h).
std::string_view RegisteredNameOf(const std::type_info& type);

// C can be a base class of the actual components: a derived component satisfies the reference too.
template <class C>
class ComponentRefType final : public TypeInfo {
 public:
  std::string Name() const override { return std::string(RegisteredNameOf(typeid(C))) + " reference"; }
  Json ToJson(const void* v) const override {
    const C* c = static_cast<const Ref<C>*>(v)->Get();
    return c ? Json(ComponentPathName(*c)) : Json(nullptr);
  }
  bool FromJson(void* v, const Json& j, LoadContext& ctx, std::string& error) const override {
    auto& out = *static_cast<Ref<C>*>(v);
    if (j.is_null()) { out.Reset(); return true; }
    // The lambda lets the context choose by C++ type without knowing C. On failure the old
    // reference is kept.
    Component* c = ctx.ResolveComponent(
        j, [](const Component& x) { return dynamic_cast<const C*>(&x) != nullptr; }, error);
    if (!c) return false;
    // Checked again because LoadContext returns a plain Component, and the interface alone does
    // not guarantee that `accepts` was applied.
    C* typed = dynamic_cast<C*>(c);
    if (!typed) { error = "the referenced component is not a " + std::string(RegisteredNameOf(typeid(C))); return false; }
    out.Reset(typed);
    return true;
  }
  void Copy(const void* s, void* d, const CopyContext& ctx) const override {
    C* src = static_cast<const Ref<C>*>(s)->Get();
    // The static_cast relies on the map pairing a component with a copy of the same type.
    static_cast<Ref<C>*>(d)->Reset(src ? static_cast<C*>(ctx.Map(src)) : nullptr);
  }
  // Returned as Referable, which the query code casts back to Component after checking
  // IsComponentRef.
  Referable* Deref(const void* v) const override { return static_cast<const Ref<C>*>(v)->Get(); }
  bool IsComponentRef() const override { return true; }
};

template <class T>
class AssetRefType final : public TypeInfo {
 public:
  std::string Name() const override { return std::string(AssetLoader<T>::kindName) + " path"; }
  Json ToJson(const void* v) const override {
    const auto& a = *static_cast<const AssetRef<T>*>(v);
    // Tests the path and not the asset, so a path whose asset is not loaded still appears in
    // dumps.
    return a.path.empty() ? Json(nullptr) : Json(a.path);
  }
  bool FromJson(void* v, const Json& j, LoadContext&, std::string& error) const override {
    auto& out = *static_cast<AssetRef<T>*>(v);
    if (j.is_null()) { out = {}; return true; }
    if (!j.is_string()) { error = "expected a path to a " + std::string(AssetLoader<T>::kindName); return false; }
    // Calling an empty std::function throws, so a kind without a loader is reported as an ordinary
    // error first.
    if (!AssetLoader<T>::load) { error = std::string("no loader for ") + AssetLoader<T>::kindName + " assets"; return false; }
    out.path = j.get<std::string>();
    // The loader fills in `error` itself; a null asset is what marks the failure, and the new path
    // is already stored by then.
    out.asset = AssetLoader<T>::load(out.path, error);
    return static_cast<bool>(out.asset);
  }
  void Copy(const void* s, void* d, const CopyContext&) const override {
    *static_cast<AssetRef<T>*>(d) = *static_cast<const AssetRef<T>*>(s);
  }
};

// These traits let TypeOf recognise the three wrapper templates and extract their argument; other
// types take the false default.
template <class T> struct IsVector : std::false_type {};
template <class E> struct IsVector<std::vector<E>> : std::true_type { using Element = E; };
template <class T> struct IsRef : std::false_type {};
template <class E> struct IsRef<Ref<E>> : std::true_type { using Target = E; };
template <class T> struct IsAssetRef : std::false_type {};
template <class E> struct IsAssetRef<AssetRef<E>> : std::true_type { using Target = E; };

}  // namespace detail

// Chooses the description at compile time. There is one static object per type, so its address
// stays valid for the FieldInfo entries that store it.
template <class T>
const TypeInfo& TypeOf() {
  if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                std::is_same_v<T, std::string>) {
    static const detail::ScalarType<T> t;
    return t;
  } else if constexpr (std::is_same_v<T, Vec2>) {
    static const detail::VecType<2> t;
    return t;
  } else if constexpr (std::is_same_v<T, Vec3>) {
    static const detail::VecType<3> t;
    return t;
  } else if constexpr (std::is_same_v<T, Vec4>) {
    // Also serves Color, which is an alias of the same type.
    static const detail::VecType<4> t;
    return t;
  } else if constexpr (std::is_same_v<T, Quat>) {
    static const detail::QuatType t;
    return t;
  } else if constexpr (detail::IsVector<T>::value) {
    // Naming the element type here is enough for nested lists, as ListType calls TypeOf again for
    // its elements.
    static const detail::ListType<typename detail::IsVector<T>::Element> t;
    return t;
  } else if constexpr (detail::IsRef<T>::value) {
    using Target = typename detail::IsRef<T>::Target;
    // GameObject needs its own case because the component version resolves, names and casts its
    // target as a Component.
    if constexpr (std::is_same_v<Target, GameObject>) {
      static const detail::ObjectRefType t;
      return t;
    } else {
      static const detail::ComponentRefType<Target> t;
      return t;
    }
  } else if constexpr (detail::IsAssetRef<T>::value) {
    static const detail::AssetRefType<typename detail::IsAssetRef<T>::Target> t;
    return t;
  } else {
    // Being last, this turns an unsupported field type into a readable compile error instead of a
    // silently empty record.
    static_assert(Reflected<T>, "type has no reflection: give it a static Reflect(Fields<T>&)");
    static const detail::StructType<T> t;
    return t;
  }
}

}  // namespace rb
