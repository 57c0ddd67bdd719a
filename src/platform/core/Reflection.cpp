/*
 * Turns reflected C++ values into JSON and back, and copies them, by walking the field list of a
 * StructInfo and handing each field's address to its type description. Nested records and lists
 * recurse through those same descriptions, and a failed read passes its message outward, gaining a
 * location at each level. Rotations, object references and colours have their own conversions
 * here. References become paths when written, are looked up through the LoadContext when read, and
 * are remapped through the CopyContext when copied.
 */
#include "platform/core/Reflection.h"

#include <cstdio>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

Json StructToJson(const StructInfo& s, const void* value) {
  Json out = Json::object();
  // The accessors take a mutable owner, so constness is cast away; the address is only read from
  // here.
  void* owner = const_cast<void*>(value);
  for (const auto& f : s.fields) out[f.name] = f.type->ToJson(f.access(owner));
  return out;
}

// Keys absent from the data leave their fields untouched. On failure, fields already read keep
// their new values.
bool StructFromJson(const StructInfo& s, void* value, const Json& j, LoadContext& ctx, std::string& error) {
  if (!j.is_object()) {
    error = "expected an object of fields";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldInfo* f = s.Find(it.key());
    if (!f) {
      error = "unknown field \"" + it.key() + "\"";
      return false;
    }
    if (!f->type->FromJson(f->access(value), it.value(), ctx, error)) {
      // Prefixes build a path from the inside out, as in "rules: [2]: delay: expected a number".
      error = it.key() + ": " + error;
      return false;
    }
    // Bounds are tested on the stored value, so a refused one has already been written.
    if (!CheckBounds(*f, f->access(value), error)) {
      error = it.key() + ": " + it.value().dump() + " " + error;
      return false;
    }
  }
  return true;
}

bool CheckBounds(const FieldInfo& field, const void* value, std::string& error) {
  if (!field.bounds) return true;
  // Going through JSON lets one test serve numbers and vectors alike; a rotation is tested by its
  // Euler angles.
  const Json v = field.type->ToJson(value);
  const double lo = field.bounds->first;
  const double hi = field.bounds->second;
  auto inside = [&](const Json& n) { return !n.is_number() || (n.get<double>() >= lo && n.get<double>() <= hi); };
  bool ok = inside(v);
  if (v.is_array()) {
    // Only direct numeric elements are compared; nested arrays, texts and nulls pass.
    for (const Json& e : v) ok = ok && inside(e);
  }
  if (ok) return true;
  auto shown = [](double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", x);
    return std::string(text);
  };
  error = "is outside " + shown(lo) + " to " + shown(hi);
  return false;
}

void StructCopy(const StructInfo& s, const void* src, void* dst, const CopyContext& ctx) {
  void* from = const_cast<void*>(src);
  for (const auto& f : s.fields) f.type->Copy(f.access(from), f.access(dst), ctx);
}

std::string ObjectPathName(const GameObject& o) {
  std::string path = o.Name();
  for (const GameObject* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

std::string ComponentPathName(const Component& c) { return ObjectPathName(c.gameObject()) + ":" + c.TypeName(); }

bool ReadColor(const Json& j, Color& out) {
  if (!j.is_string()) return false;
  const std::string s = j.get<std::string>();
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  // Alpha stays 255 for the short form: "#FF8000" yields 255, 128, 0, 255, where "80" is 8 * 16 +
  // 0.
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    unsigned byte = 0;
    for (size_t k = 0; k < 2; ++k) {
      const char ch = s[1 + i * 2 + k];
      unsigned d = 0;
      if (ch >= '0' && ch <= '9') d = static_cast<unsigned>(ch - '0');
      else if (ch >= 'a' && ch <= 'f') d = static_cast<unsigned>(ch - 'a' + 10);
      else if (ch >= 'A' && ch <= 'F') d = static_cast<unsigned>(ch - 'A' + 10);
      else return false;
      byte = byte * 16 + d;
    }
    v[i] = byte;
  }
  out = Color(v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f);
  return true;
}

namespace detail {

bool ReadOpArgument(const TypeInfo& type, void* value, const Json& arg, size_t index, LoadContext& ctx,
                    std::string& error) {
  if (type.FromJson(value, arg, ctx, error)) return true;
  // The index counts from 0, the message from 1.
  error = "argument " + std::to_string(index + 1) + " (" + type.Name() + "): " + error;
  return false;
}

Json QuatType::ToJson(const void* v) const {
  const Quat& q = *static_cast<const Quat*>(v);
  const Vec3 e = QuatToEuler(q);
  // This is the three-number form that FromJson accepts, so dumped rotations can be loaded again.
  return Json::array({e.x, e.y, e.z});
}

bool QuatType::FromJson(void* v, const Json& j, LoadContext&, std::string& error) const {
  Quat& out = *static_cast<Quat*>(v);
  const std::string expected = "expected Euler angles [x, y, z] in degrees or {\"x\",\"y\",\"z\",\"w\"}";
  // Angles beyond this have lost every degree of precision a float holds.
  constexpr float kMaxDegrees = 1e6f;
  float e[3] = {0, 0, 0};
  if (j.is_array() && j.size() == 3) {
    for (size_t i = 0; i < 3; ++i) {
      if (!ReadFinite(j[i], e[i], error) || std::abs(e[i]) > kMaxDegrees) {
        error = expected;
        return false;
      }
    }
    out = EulerToQuat(Vec3(e[0], e[1], e[2]));
    return true;
  }
  if (j.is_object() && j.size() == 4) {
    float q[4] = {0, 0, 0, 0};
    const char* keys[4] = {"w", "x", "y", "z"};
    for (size_t i = 0; i < 4; ++i) {
      // The key must be tested first, because indexing a const JSON object with a missing key is
      // undefined.
      if (!j.contains(keys[i]) || !ReadFinite(j[keys[i]], q[i], error) || std::abs(q[i]) > 1e6f) {
        error = expected;
        return false;
      }
    }
    const Quat raw(q[0], q[1], q[2], q[3]);
    // Normalizing needs a usable length: w = 2 with the rest 0 becomes w = 1, but all zeros give
    // no direction.
    if (glm::length(raw) < 1e-6f) {
      error = "a rotation {x, y, z, w} needs a length above 0";
      return false;
    }
    out = glm::normalize(raw);
    return true;
  }
  error = expected;
  return false;
}

Json ObjectRefType::ToJson(const void* v) const {
  const GameObject* o = static_cast<const Ref<GameObject>*>(v)->Get();
  return o ? Json(ObjectPathName(*o)) : Json(nullptr);
}

bool ObjectRefType::FromJson(void* v, const Json& j, LoadContext& ctx, std::string& error) const {
  auto& out = *static_cast<Ref<GameObject>*>(v);
  if (j.is_null()) {
    out.Reset();
    return true;
  }
  GameObject* o = ctx.ResolveObject(j, error);
  // A failed lookup leaves the previous reference in place.
  if (!o) return false;
  out.Reset(o);
  return true;
}

void ObjectRefType::Copy(const void* s, void* d, const CopyContext& ctx) const {
  GameObject* src = static_cast<const Ref<GameObject>*>(s)->Get();
  // Objects outside the copied hierarchy map to themselves, so such references stay shared. The
  // remap must already hold the copies, or references would still point at the originals.
  static_cast<Ref<GameObject>*>(d)->Reset(src ? static_cast<GameObject*>(ctx.Map(src)) : nullptr);
}

Referable* ObjectRefType::Deref(const void* v) const { return static_cast<const Ref<GameObject>*>(v)->Get(); }

}  // namespace detail
}  // namespace rb
