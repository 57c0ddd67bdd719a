/*
 * Holds the name tables of four render enumerations and the type descriptions that read and write
 * them as text. EnumNames picks a table by its argument's type and ignores the value; NameOf and
 * NamedRenderEnumType walk that table in both directions, for saving, loading and the error
 * message. An enumerator without a row is therefore written as "?" and can't be read back.
 */
#include "platform/render/RenderFieldTypes.h"

#include <array>

namespace rb {

std::span<const EnumName<ShadowMode>> EnumNames(ShadowMode) {
  // Static because the returned span only points at the array, which must outlive the call.
  static constexpr std::array<EnumName<ShadowMode>, 3> kNames{
      {{ShadowMode::On, "On"}, {ShadowMode::Off, "Off"}, {ShadowMode::ShadowsOnly, "ShadowsOnly"}}};
  return kNames;
}

std::span<const EnumName<BlendMode>> EnumNames(BlendMode) {
  static constexpr std::array<EnumName<BlendMode>, 3> kNames{
      {{BlendMode::Opaque, "Opaque"}, {BlendMode::Transparent, "Transparent"}, {BlendMode::Additive, "Additive"}}};
  return kNames;
}

std::span<const EnumName<FogMode>> EnumNames(FogMode) {
  static constexpr std::array<EnumName<FogMode>, 4> kNames{{{FogMode::Off, "Off"},
                                                            {FogMode::Linear, "Linear"},
                                                            {FogMode::Exponential, "Exponential"},
                                                            {FogMode::ExponentialSquared, "ExponentialSquared"}}};
  return kNames;
}

// These strings are what data holds, so renaming one makes data saved with the old name fail to
// load.
std::span<const EnumName<PrimitiveShape>> EnumNames(PrimitiveShape) {
  static constexpr std::array<EnumName<PrimitiveShape>, 7> kNames{{{PrimitiveShape::Box, "Box"},
                                                                   {PrimitiveShape::Sphere, "Sphere"},
                                                                   {PrimitiveShape::Capsule, "Capsule"},
                                                                   {PrimitiveShape::Cylinder, "Cylinder"},
                                                                   {PrimitiveShape::Cone, "Cone"},
                                                                   {PrimitiveShape::Plane, "Plane"},
                                                                   {PrimitiveShape::RoundedBox, "RoundedBox"}}};
  return kNames;
}

template <>
const TypeInfo& TypeOf<ShadowMode>() {
  // Built on the first call and shared by later ones. The text completes the load error: expected
  // a shadow mode, one of "On" "Off" "ShadowsOnly".
  static const detail::NamedRenderEnumType<ShadowMode> t("shadow mode");
  return t;
}

template <>
const TypeInfo& TypeOf<BlendMode>() {
  static const detail::NamedRenderEnumType<BlendMode> t("blend mode");
  return t;
}

template <>
const TypeInfo& TypeOf<FogMode>() {
  static const detail::NamedRenderEnumType<FogMode> t("fog mode");
  return t;
}

template <>
const TypeInfo& TypeOf<PrimitiveShape>() {
  static const detail::NamedRenderEnumType<PrimitiveShape> t("primitive shape");
  return t;
}

}  // namespace rb
