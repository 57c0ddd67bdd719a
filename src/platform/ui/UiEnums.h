#pragma once
// The choices interface components offer in data, read and written by name ("MiddleCenter",
// "Sliced", "Dynamic") so scenes stay readable; a number is accepted too (the choice's index).
// An unknown name is a load error that lists the names the field takes.
#include <span>
#include <string>

#include "platform/core/EnumName.h"
#include "platform/core/Reflection.h"
#include "platform/ui/FillGeometry.h"
#include "platform/ui/StickMath.h"
#include "platform/ui/TextLayout.h"

namespace rb {

/// Where a text sits in its rectangle, or where a layout group packs its children.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
/// The two faces of the interface: a clean sans for running text, a bold rounded display face.
enum class FontFace { Body, Display };
/// How an image covers its rectangle.
enum class ImageType { Simple, Sliced, Filled };
/// How a control shows its state (normal, highlighted, pressed, selected, disabled).
enum class Transition { None, ColorTint };
/// Which way a slider or scroll bar grows.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
/// How a scroll view treats content dragged past its edges.
enum class MovementType { Unrestricted, Elastic, Clamped };
/// Permanent: the bar always shows; AutoHide: its object is inactive while the content fits.
enum class ScrollbarVisibility { Permanent, AutoHide };
/// Which axes an on-screen stick reports.
enum class AxisOptions { Both, Horizontal, Vertical };
/// What a content-size fitter sizes an axis to.
enum class FitMode { Unconstrained, MinSize, PreferredSize };
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
/// What an input field accepts.
enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, Password };

/// The horizontal share (0 left, 0.5 centre, 1 right) and vertical share (0 bottom, 1 top) of an anchor.
glm::vec2 AnchorFraction(TextAnchor anchor);


namespace detail {

/// Reads and writes an enum by the names of `names`.
template <class E>
class NamedEnumType final : public TypeInfo {
 public:
  NamedEnumType(const char* kind, std::span<const EnumName<E>> names) : kind_(kind), names_(names) {}
  std::string Name() const override { return kind_; }
  Json ToJson(const void* v) const override {
    const E e = *static_cast<const E*>(v);
    for (const auto& n : names_)
      if (n.value == e) return n.name;
    return static_cast<int>(e);
  }
  bool FromJson(void* v, const Json& j, LoadContext&, std::string& error) const override {
    E& out = *static_cast<E*>(v);
    if (j.is_string()) {
      const std::string s = j.get<std::string>();
      for (const auto& n : names_) {
        if (EqualsIgnoringCase(s, n.name)) {
          out = n.value;
          return true;
        }
      }
    } else if (j.is_number_integer()) {
      const int64_t i = j.get<int64_t>();
      if (i >= 0 && i < static_cast<int64_t>(names_.size())) {
        out = names_[static_cast<size_t>(i)].value;
        return true;
      }
    }
    error = "expected one of";
    for (size_t i = 0; i < names_.size(); ++i) error += std::string(i ? ", " : " ") + names_[i].name;
    return false;
  }
  void Copy(const void* s, void* d, const CopyContext&) const override { *static_cast<E*>(d) = *static_cast<const E*>(s); }

 private:
  static bool EqualsIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
      const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
      if (lower(a[i]) != lower(b[i])) return false;
    }
    return i == a.size() && !b[i];
  }
  const char* kind_;
  std::span<const EnumName<E>> names_;
};

}  // namespace detail

// The interface's enums are reflected by name (defined in UiEnums.cpp).
template <> const TypeInfo& TypeOf<TextAnchor>();
template <> const TypeInfo& TypeOf<FontFace>();
template <> const TypeInfo& TypeOf<ImageType>();
template <> const TypeInfo& TypeOf<Transition>();
template <> const TypeInfo& TypeOf<SliderDirection>();
template <> const TypeInfo& TypeOf<MovementType>();
template <> const TypeInfo& TypeOf<ScrollbarVisibility>();
template <> const TypeInfo& TypeOf<AxisOptions>();
template <> const TypeInfo& TypeOf<FitMode>();
template <> const TypeInfo& TypeOf<GridCorner>();
template <> const TypeInfo& TypeOf<GridAxis>();
template <> const TypeInfo& TypeOf<GridConstraint>();
template <> const TypeInfo& TypeOf<InputContentType>();
template <> const TypeInfo& TypeOf<HorizontalOverflow>();
template <> const TypeInfo& TypeOf<VerticalOverflow>();
template <> const TypeInfo& TypeOf<FillMethod>();
template <> const TypeInfo& TypeOf<FillOrigin>();
template <> const TypeInfo& TypeOf<StickType>();

}  // namespace rb
