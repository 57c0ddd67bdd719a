#pragma once
// How the render components' enumerations read and write in data: by name ("ShadowsOnly",
// "Additive"), so a scene says what it means and a misspelt value is an error that lists the
// choices. Include this before reflecting a field of one of these types.
#include <span>
#include <string>

#include "platform/core/EnumName.h"
#include "platform/core/Reflection.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderTypes.h"

namespace rb {


/// The names of ShadowMode, BlendMode, FogMode and PrimitiveShape, in declaration order.
[[nodiscard]] std::span<const EnumName<ShadowMode>> EnumNames(ShadowMode);
[[nodiscard]] std::span<const EnumName<BlendMode>> EnumNames(BlendMode);
[[nodiscard]] std::span<const EnumName<FogMode>> EnumNames(FogMode);
[[nodiscard]] std::span<const EnumName<PrimitiveShape>> EnumNames(PrimitiveShape);

/// The name of `value`, or "?" for a value outside the enumeration.
template <class E>
[[nodiscard]] const char* NameOf(E value) {
  for (const EnumName<E>& n : EnumNames(E{})) {
    if (n.value == value) return n.name;
  }
  return "?";
}

namespace detail {

/// Reads a name (ignoring case) and writes the name; anything else is an error listing the names.
template <class E>
class NamedRenderEnumType final : public TypeInfo {
 public:
  explicit NamedRenderEnumType(const char* kind) : kind_(kind) {}
  std::string Name() const override { return kind_; }
  Json ToJson(const void* v) const override { return NameOf(*static_cast<const E*>(v)); }
  bool FromJson(void* v, const Json& j, LoadContext&, std::string& error) const override {
    if (j.is_string()) {
      const std::string& text = j.get_ref<const std::string&>();
      for (const EnumName<E>& n : EnumNames(E{})) {
        if (SameName(text, n.name)) {
          *static_cast<E*>(v) = n.value;
          return true;
        }
      }
    }
    error = "expected a " + kind_ + ", one of";
    for (const EnumName<E>& n : EnumNames(E{})) error += std::string(" \"") + n.name + "\"";
    return false;
  }
  void Copy(const void* s, void* d, const CopyContext&) const override { *static_cast<E*>(d) = *static_cast<const E*>(s); }

 private:
  static bool SameName(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
      const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
      if (lower(a[i]) != lower(b[i])) return false;
    }
    return i == a.size() && b[i] == '\0';
  }
  std::string kind_;
};

}  // namespace detail

template <>
const TypeInfo& TypeOf<ShadowMode>();
template <>
const TypeInfo& TypeOf<BlendMode>();
template <>
const TypeInfo& TypeOf<FogMode>();
template <>
const TypeInfo& TypeOf<PrimitiveShape>();

}  // namespace rb
