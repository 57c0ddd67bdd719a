#pragma once
// Lays children out in a grid of equal cells: row by row (or column by column) from a start
// corner, as many per row as fit the width unless the column or row count is fixed. Each child is
// sized to the cell.
#include "platform/ui/LayoutGroup.h"

namespace rb {

class GridLayoutGroup : public LayoutGroup {
 public:
  static constexpr const char* kTypeName = "GridLayoutGroup";

  /// Size of every cell, canvas units.
  Vec2 cellSize{100.0f, 100.0f};
  /// Space between cells (x between columns, y between rows).
  Vec2 spacing{0.0f, 0.0f};
  GridCorner startCorner = GridCorner::UpperLeft;
  /// Horizontal fills a row before the next; Vertical a column.
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  /// The fixed number of columns or rows (at least 1).
  int constraintCount = 2;

  /// Columns and rows the children take in a rectangle of `size` (before clamping to the count).
  glm::ivec2 CellCounts(Vec2 size) const;

  LayoutSizes CalcLayoutSizes(int axis, float width) override;
  void Arrange(const UiRect& rect) override;

  static void Reflect(Fields<GridLayoutGroup>& f) {
    f.Inherit<LayoutGroup>();
    f("cellSize", &GridLayoutGroup::cellSize)("spacing", &GridLayoutGroup::spacing)(
        "startCorner", &GridLayoutGroup::startCorner)("startAxis", &GridLayoutGroup::startAxis)(
        "constraint", &GridLayoutGroup::constraint)("constraintCount", &GridLayoutGroup::constraintCount);
  }

 private:
  int Count() const { return constraintCount < 1 ? 1 : constraintCount; }
};

}  // namespace rb
