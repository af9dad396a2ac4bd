/*
 * Arranges children in equal cells. Every step uses the child list that the horizontal input step
 * collects through LayoutGroup, so that step has to run first. The input steps report the width
 * and height the grid wants; positions on both axes are written only in the last step, because
 * column and row counts may depend on both final dimensions.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
}  // namespace

int GridLayoutGroup::Fitting(int axis) const {
  const RectTransform* rt = rectTransform();
  const float step = cellSize_[axis] + spacing_[axis];
  if (!rt || step <= 0.0f) return std::numeric_limits<int>::max();
  const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
  // Spacing is added once because n cells have n - 1 gaps: a width of 320 with cells of 100 and
  // gaps of 10 gives 330 / 110 = 3. The 0.001 stops rounding error from losing a cell that fits
  // exactly.
  return std::max(1, static_cast<int>(std::floor((rt->rect().Size()[axis] - padding + spacing_[axis] + 0.001f) / step)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int n = static_cast<int>(RectChildren().size());
  // Flexible prefers a roughly square grid: 10 children ask for 4 columns, but accept one.
  int minColumns = 1, preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  if (constraint_ == GridConstraint::FixedColumnCount) minColumns = preferredColumns = constraintCount_;
  if (constraint_ == GridConstraint::FixedRowCount) minColumns = preferredColumns = CeilDiv(n, constraintCount_);
  const float padding = static_cast<float>(Padding().Horizontal());
  const float step = cellSize_.x + spacing_.x;
  SetLayoutInputForAxis(padding + step * static_cast<float>(minColumns) - spacing_.x,
                        padding + step * static_cast<float>(preferredColumns) - spacing_.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int n = static_cast<int>(RectChildren().size());
  // Reads the rectangle's width, so widths must be set before this runs.
  int rows = CeilDiv(n, Fitting(0));
  if (constraint_ == GridConstraint::FixedColumnCount) rows = CeilDiv(n, constraintCount_);
  if (constraint_ == GridConstraint::FixedRowCount) rows = constraintCount_;
  const float space = static_cast<float>(Padding().Vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
  SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
  for (RectTransform* child : RectChildren()) {
    // Only anchors and size are set here. With a vertical start axis a child's column depends on
    // how many rows fit the height, which is not final yet.
    child->SetAnchors(Vector2(0, 1), Vector2(0, 1));
    child->SetSizeDelta(cellSize_);
  }
}

void GridLayoutGroup::SetLayoutVertical() {
  const auto& children = RectChildren();
  const int n = static_cast<int>(children.size());
  // The clamps below need an upper bound of at least 1, which an empty grid cannot give.
  if (n == 0) return;
  int columns = Fitting(0), rows = Fitting(1);
  if (constraint_ == GridConstraint::FixedColumnCount) {
    columns = constraintCount_;
    rows = CeilDiv(n, columns);
  } else if (constraint_ == GridConstraint::FixedRowCount) {
    rows = constraintCount_;
    columns = CeilDiv(n, rows);
  }
  const bool alongX = startAxis_ == GridAxis::Horizontal;
  const int perLine = std::max(1, alongX ? columns : rows);
  // Counts the tracks really occupied, so that alignment ignores empty ones: with 3 fixed columns
  // filled along x, 5 children use 3 by 2 and 2 children use 2 by 1.
  const int usedX = alongX ? std::clamp(columns, 1, n) : std::clamp(columns, 1, CeilDiv(n, perLine));
  const int usedY = alongX ? std::clamp(rows, 1, CeilDiv(n, perLine)) : std::clamp(rows, 1, n);
  const Vector2 required(static_cast<float>(usedX) * cellSize_.x + static_cast<float>(usedX - 1) * spacing_.x,
                         static_cast<float>(usedY) * cellSize_.y + static_cast<float>(usedY - 1) * spacing_.y);
  const Vector2 start(StartOffset(0, required.x), StartOffset(1, required.y));
  const int corner = static_cast<int>(startCorner_);
  for (int i = 0; i < n; ++i) {
    int x = alongX ? i % perLine : i / perLine;
    int y = alongX ? i / perLine : i % perLine;
    // Odd corner values are the right-hand ones and values from 2 up the lower ones; mirroring
    // turns column 0 of 3 into column 2.
    if (corner % 2 == 1) x = usedX - 1 - x;
    if (corner / 2 == 1) y = usedY - 1 - y;
    SetChildAlongAxis(children[static_cast<std::size_t>(i)], 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
    SetChildAlongAxis(children[static_cast<std::size_t>(i)], 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
  }
}

}  // namespace engine
