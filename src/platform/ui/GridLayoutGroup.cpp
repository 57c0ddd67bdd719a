/*
 * Lays children out in a grid of equal cells. CalcLayoutSizes reports the space the grid wants on
 * one axis, and Arrange later places the children in the rectangle it is given; both take line
 * counts from the constraint or, when it is flexible, from how many cells fit.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace rb {
namespace {

// Lines needed for a items at b per line, rounded up: 7 items at 3 give 3 lines.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

int FitCount(float space, float cell, float gap) {
  if (cell + gap <= 0.0f) return INT_MAX;
  // n cells have only n - 1 gaps, so one gap is added to the space: 320 with cells of 100 and gaps
  // of 10 gives 330 / 110 = 3. The 0.001 keeps rounding error from losing a cell that fits
  // exactly, and at least one is returned.
  return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}

}  // namespace

glm::ivec2 GridLayoutGroup::CellCounts(Vec2 size) const {
  const int n = static_cast<int>(const_cast<GridLayoutGroup*>(this)->Children().size());
  if (constraint == GridConstraint::FixedColumnCount) return {Count(), std::max(1, CeilDiv(n, Count()))};
  if (constraint == GridConstraint::FixedRowCount) return {std::max(1, CeilDiv(n, Count())), Count()};
  return {FitCount(size.x - PaddingAlong(0), cellSize.x, spacing.x), FitCount(size.y - PaddingAlong(1), cellSize.y, spacing.y)};
}

LayoutSizes GridLayoutGroup::CalcLayoutSizes(int axis, float width) {
  const int n = static_cast<int>(Children().size());
  LayoutSizes s;
  if (axis == 0) {
    int minColumns = 1;
    int preferredColumns = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
      minColumns = preferredColumns = Count();
    } else if (constraint == GridConstraint::FixedRowCount) {
      minColumns = preferredColumns = std::max(1, CeilDiv(n, Count()));
    } else {
      // Without a constraint the preferred shape is about square: 10 children ask for 4 columns,
      // while the minimum stays at one.
      preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    }
    // One gap is taken off again, as the last column has none after it: 3 columns of 100 with gaps
    // of 10 need 320 plus padding.
    s.min = PaddingAlong(0) + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x;
    s.preferred = PaddingAlong(0) + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x;
    return s;
  }
  // The row count can depend on the width, so the horizontal size must be settled before this axis
  // is asked for.
  int rows = 1;
  if (constraint == GridConstraint::FixedColumnCount) rows = std::max(1, CeilDiv(n, Count()));
  else if (constraint == GridConstraint::FixedRowCount) rows = Count();
  else rows = std::max(1, CeilDiv(n, FitCount(width - PaddingAlong(0), cellSize.x, spacing.x)));
  s.min = PaddingAlong(1) + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
  s.preferred = s.min;
  return s;
}

void GridLayoutGroup::Arrange(const UiRect& rect) {
  const std::vector<RectTransform*> children = Children();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const glm::ivec2 counts = CellCounts(rect.Size());
  const int corner = static_cast<int>(startCorner);
  // Odd values start from the right-hand column, and values of 2 or more from the far row.
  const int cornerX = corner % 2;
  const int cornerY = corner / 2;
  int perMainAxis = 1;
  int columns = 1;
  int rows = 1;
  if (startAxis == GridAxis::Horizontal) {
    perMainAxis = std::max(1, counts.x);
    // Counts are cut to the lines really used, so alignment works on the occupied block: 5
    // children with counts of 3 × 4 give 3 columns and 2 rows.
    columns = std::clamp(counts.x, 1, n);
    rows = std::clamp(counts.y, 1, CeilDiv(n, perMainAxis));
  } else {
    perMainAxis = std::max(1, counts.y);
    rows = std::clamp(counts.y, 1, n);
    columns = std::clamp(counts.x, 1, CeilDiv(n, perMainAxis));
  }
  const Vec2 required{static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
                      static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
  const Vec2 start{StartOffset(0, required.x, rect.Width()), StartOffset(1, required.y, rect.Height())};
  for (int i = 0; i < n; ++i) {
    // With 3 per row, child 3 lands at x = 0, y = 1; a right-hand start corner then mirrors x to 3
    // - 1 - 0 = 2.
    int x = startAxis == GridAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
    int y = startAxis == GridAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
    if (cornerX == 1) x = columns - 1 - x;
    if (cornerY == 1) y = rows - 1 - y;
    UiLayout::SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0,
                                start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
    UiLayout::SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1,
                                start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
  }
}

}  // namespace rb
