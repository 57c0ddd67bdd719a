#include "platform/render/RenderFieldTypes.h"

#include <array>

namespace rb {

std::span<const EnumName<ShadowMode>> EnumNames(ShadowMode) {
  static constexpr std::array<EnumName<ShadowMode>, 3> kNames{
      {{"On", ShadowMode::On}, {"Off", ShadowMode::Off}, {"ShadowsOnly", ShadowMode::ShadowsOnly}}};
  return kNames;
}

std::span<const EnumName<BlendMode>> EnumNames(BlendMode) {
  static constexpr std::array<EnumName<BlendMode>, 3> kNames{
      {{"Opaque", BlendMode::Opaque}, {"Transparent", BlendMode::Transparent}, {"Additive", BlendMode::Additive}}};
  return kNames;
}

std::span<const EnumName<FogMode>> EnumNames(FogMode) {
  static constexpr std::array<EnumName<FogMode>, 4> kNames{{{"Off", FogMode::Off},
                                                            {"Linear", FogMode::Linear},
                                                            {"Exponential", FogMode::Exponential},
                                                            {"ExponentialSquared", FogMode::ExponentialSquared}}};
  return kNames;
}

std::span<const EnumName<PrimitiveShape>> EnumNames(PrimitiveShape) {
  static constexpr std::array<EnumName<PrimitiveShape>, 7> kNames{{{"Box", PrimitiveShape::Box},
                                                                   {"Sphere", PrimitiveShape::Sphere},
                                                                   {"Capsule", PrimitiveShape::Capsule},
                                                                   {"Cylinder", PrimitiveShape::Cylinder},
                                                                   {"Cone", PrimitiveShape::Cone},
                                                                   {"Plane", PrimitiveShape::Plane},
                                                                   {"RoundedBox", PrimitiveShape::RoundedBox}}};
  return kNames;
}

template <>
const TypeInfo& TypeOf<ShadowMode>() {
  static const detail::NamedEnumType<ShadowMode> t("shadow mode");
  return t;
}

template <>
const TypeInfo& TypeOf<BlendMode>() {
  static const detail::NamedEnumType<BlendMode> t("blend mode");
  return t;
}

template <>
const TypeInfo& TypeOf<FogMode>() {
  static const detail::NamedEnumType<FogMode> t("fog mode");
  return t;
}

template <>
const TypeInfo& TypeOf<PrimitiveShape>() {
  static const detail::NamedEnumType<PrimitiveShape> t("primitive shape");
  return t;
}

}  // namespace rb
