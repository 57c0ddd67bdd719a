/*
 * Ties each interface enum to the names it has in scene data. A constexpr table pairs values with
 * names, and RB_NAMED_ENUM defines the TypeOf specialisation that hands the table to a
 * NamedEnumType, which does the reading and writing. Writing looks a value up by comparison, but a
 * number is read as a row position, so rows must stay in enum order. A new enum needs its table,
 * its macro line and a TypeOf declaration in UiEnums.h.
 */
#include "platform/ui/UiEnums.h"

#include <array>

namespace rb {
namespace {

using A = TextAnchor;
// NamedEnumType keeps a span, not a copy, so the tables need static storage, which namespace scope
// gives them. The array size has to equal the number of rows: too many rows fail to compile, too
// few leave value-initialised entries at the end that the searches would still visit.
constexpr std::array<EnumName<A>, 9> kAnchors{{{A::UpperLeft, "UpperLeft"},
                                                 {A::UpperCenter, "UpperCenter"},
                                                 {A::UpperRight, "UpperRight"},
                                                 {A::MiddleLeft, "MiddleLeft"},
                                                 {A::MiddleCenter, "MiddleCenter"},
                                                 {A::MiddleRight, "MiddleRight"},
                                                 {A::LowerLeft, "LowerLeft"},
                                                 {A::LowerCenter, "LowerCenter"},
                                                 {A::LowerRight, "LowerRight"}}};
// Reading 1 gives Display; 2 is past the last row and fails with "expected one of Body, Display".
constexpr std::array<EnumName<FontFace>, 2> kFaces{{{FontFace::Body, "Body"}, {FontFace::Display, "Display"}}};
constexpr std::array<EnumName<ImageType>, 3> kImageTypes{
    {{ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Filled, "Filled"}}};
constexpr std::array<EnumName<Transition>, 2> kTransitions{{{Transition::None, "None"}, {Transition::ColorTint, "ColorTint"}}};
// Case is ignored but the whole name must match: "lefttoright" is read, "Left" is not.
constexpr std::array<EnumName<SliderDirection>, 4> kDirections{{{SliderDirection::LeftToRight, "LeftToRight"},
                                                                 {SliderDirection::RightToLeft, "RightToLeft"},
                                                                 {SliderDirection::BottomToTop, "BottomToTop"},
                                                                 {SliderDirection::TopToBottom, "TopToBottom"}}};
// A row inserted in the middle would shift the numbers after it; data that uses names is
// unaffected.
constexpr std::array<EnumName<MovementType>, 3> kMovements{
    {{MovementType::Unrestricted, "Unrestricted"}, {MovementType::Elastic, "Elastic"}, {MovementType::Clamped, "Clamped"}}};
constexpr std::array<EnumName<ScrollbarVisibility>, 2> kVisibilities{
    {{ScrollbarVisibility::Permanent, "Permanent"}, {ScrollbarVisibility::AutoHide, "AutoHide"}}};
// Horizontal is 1 here but 0 in kGridAxes and kFillMethods, so a number from one field means
// something else in another.
constexpr std::array<EnumName<AxisOptions>, 3> kAxes{
    {{AxisOptions::Both, "Both"}, {AxisOptions::Horizontal, "Horizontal"}, {AxisOptions::Vertical, "Vertical"}}};
constexpr std::array<EnumName<FitMode>, 3> kFits{
    {{FitMode::Unconstrained, "Unconstrained"}, {FitMode::MinSize, "MinSize"}, {FitMode::PreferredSize, "PreferredSize"}}};
constexpr std::array<EnumName<GridCorner>, 4> kCorners{{{GridCorner::UpperLeft, "UpperLeft"},
                                                         {GridCorner::UpperRight, "UpperRight"},
                                                         {GridCorner::LowerLeft, "LowerLeft"},
                                                         {GridCorner::LowerRight, "LowerRight"}}};
constexpr std::array<EnumName<GridAxis>, 2> kGridAxes{{{GridAxis::Horizontal, "Horizontal"}, {GridAxis::Vertical, "Vertical"}}};
constexpr std::array<EnumName<GridConstraint>, 3> kConstraints{{{GridConstraint::Flexible, "Flexible"},
                                                                 {GridConstraint::FixedColumnCount, "FixedColumnCount"},
                                                                 {GridConstraint::FixedRowCount, "FixedRowCount"}}};
constexpr std::array<EnumName<InputContentType>, 6> kContent{{{InputContentType::Standard, "Standard"},
                                                               {InputContentType::IntegerNumber, "IntegerNumber"},
                                                               {InputContentType::DecimalNumber, "DecimalNumber"},
                                                               {InputContentType::Alphanumeric, "Alphanumeric"},
                                                               {InputContentType::Name, "Name"},
                                                               {InputContentType::Password, "Password"}}};
constexpr std::array<EnumName<HorizontalOverflow>, 2> kHorizontal{
    {{HorizontalOverflow::Wrap, "Wrap"}, {HorizontalOverflow::Overflow, "Overflow"}}};
// Overflow is also in kHorizontal; the two don't clash because each type searches just its own
// table.
constexpr std::array<EnumName<VerticalOverflow>, 2> kVertical{
    {{VerticalOverflow::Truncate, "Truncate"}, {VerticalOverflow::Overflow, "Overflow"}}};
constexpr std::array<EnumName<FillMethod>, 3> kFillMethods{
    {{FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"}, {FillMethod::Radial360, "Radial360"}}};
constexpr std::array<EnumName<FillOrigin>, 4> kFillOrigins{
    {{FillOrigin::Left, "Left"}, {FillOrigin::Right, "Right"}, {FillOrigin::Bottom, "Bottom"}, {FillOrigin::Top, "Top"}}};
// UiDemo casts a dropdown's index straight to StickType, so that dropdown's options must follow
// the enum's order.
constexpr std::array<EnumName<StickType>, 3> kStickTypes{
    {{StickType::Fixed, "Fixed"}, {StickType::Floating, "Floating"}, {StickType::Dynamic, "Dynamic"}}};

}  // namespace

// Relies on the enum running row by row from the top, three to a row: the remainder is the column,
// the quotient the row. MiddleRight is 5, so x is 2 * 0.5 = 1 and y is 1 - 1 * 0.5 = 0.5. The row
// share is subtracted from 1 because y = 0 is the bottom.
glm::vec2 AnchorFraction(TextAnchor anchor) {
  const int i = static_cast<int>(anchor);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

// The function-local static is built on the first call, and later calls return the same object.
// `kind` is what Name() returns; it is no unique key, as both overflow enums use "overflow".
#define RB_NAMED_ENUM(E, kind, table)                        \
  template <>                                                \
  const TypeInfo& TypeOf<E>() {                              \
    static const detail::NamedEnumType<E> type(kind, table); \
    return type;                                             \
  }

RB_NAMED_ENUM(TextAnchor, "anchor name", kAnchors)
RB_NAMED_ENUM(FontFace, "font face", kFaces)
RB_NAMED_ENUM(ImageType, "image type", kImageTypes)
RB_NAMED_ENUM(Transition, "transition", kTransitions)
RB_NAMED_ENUM(SliderDirection, "direction", kDirections)
RB_NAMED_ENUM(MovementType, "movement type", kMovements)
RB_NAMED_ENUM(ScrollbarVisibility, "visibility", kVisibilities)
RB_NAMED_ENUM(AxisOptions, "axis options", kAxes)
RB_NAMED_ENUM(FitMode, "fit mode", kFits)
RB_NAMED_ENUM(GridCorner, "corner", kCorners)
RB_NAMED_ENUM(GridAxis, "axis", kGridAxes)
RB_NAMED_ENUM(GridConstraint, "constraint", kConstraints)
RB_NAMED_ENUM(InputContentType, "content type", kContent)
RB_NAMED_ENUM(HorizontalOverflow, "overflow", kHorizontal)
RB_NAMED_ENUM(VerticalOverflow, "overflow", kVertical)
RB_NAMED_ENUM(FillMethod, "fill method", kFillMethods)
RB_NAMED_ENUM(FillOrigin, "fill origin", kFillOrigins)
RB_NAMED_ENUM(StickType, "stick type", kStickTypes)

#undef RB_NAMED_ENUM

}  // namespace rb
