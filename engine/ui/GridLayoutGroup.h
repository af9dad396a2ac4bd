#pragma once
// GridLayoutGroup: its children in cells of CellSize, Spacing apart, filled from
// the start corner along the start axis. The column (or row) count is fixed by
// the constraint, or as many as fit the group's width (height) when Flexible.

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner : int { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis : int { Horizontal = 0, Vertical = 1 };
enum class GridConstraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 CellSize() const { return cellSize_; }
  void SetCellSize(Vector2 size) { cellSize_ = size; }
  Vector2 Spacing() const { return spacing_; }
  void SetSpacing(Vector2 spacing) { spacing_ = spacing; }
  GridCorner StartCorner() const { return startCorner_; }
  void SetStartCorner(GridCorner corner) { startCorner_ = corner; }
  GridAxis StartAxis() const { return startAxis_; }
  void SetStartAxis(GridAxis axis) { startAxis_ = axis; }
  GridConstraint Constraint() const { return constraint_; }
  void SetConstraint(GridConstraint constraint) { constraint_ = constraint; }
  int ConstraintCount() const { return constraintCount_; }
  void SetConstraintCount(int count) { constraintCount_ = count < 1 ? 1 : count; }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  // Cells that fit along an axis of the group's rectangle.
  int Fitting(int axis) const;

  Vector2 cellSize_{100.0f, 100.0f};
  Vector2 spacing_{};
  GridCorner startCorner_ = GridCorner::UpperLeft;
  GridAxis startAxis_ = GridAxis::Horizontal;
  GridConstraint constraint_ = GridConstraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine
