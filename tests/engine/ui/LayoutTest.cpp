/*
 * Lays out small interface trees and compares the results with rectangles worked out by hand. Two
 * tests cover layout groups, one through a full engine step and one through a direct rebuild. The
 * other two copy the interface's draw commands during the Render phase, at order -50, and check
 * clipping, drawing order and projection. Collection must be switched on and the hook added before
 * the step that is to be examined. Expected positions are in screen pixels, which equal canvas
 * units on the fixture's canvas of scale 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/UiRenderQueue.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::test {
namespace {

using LayoutTest = UiFixture;

TEST_F(LayoutTest, RowsShareTheirWidthAndColumnsFitTheirContent) {
  // A 420 x 60 row with padding 5 and spacing 10: three flexible children of 130.
  RectTransform* row = Box("Row", Root(), Vector2(100, 100), Vector2(420, 60));
  // No control or expand flags are set on the row, so its checks also pin the group's default
  // settings: it sizes its children in both directions. The column below turns some of these flags
  // off.
  auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->SetSpacing(10);
  h->SetPadding(RectOffset{5, 5, 5, 5});
  RectTransform* cells[3];
  for (int i = 0; i < 3; ++i) cells[i] = RectTransform::Create("Cell", row);
  // A column of fixed 200 x 50 children, sized to them by a fitter, aligned to its centre.
  RectTransform* column = Box("Column", Root(), Vector2(700, 100), Vector2(300, 10));
  auto* v = column->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->SetChildControlWidth(false);
  v->SetChildControlHeight(false);
  v->SetChildForceExpandHeight(false);
  v->SetChildAlignment(TextAnchor::UpperCenter);
  v->SetSpacing(4);
  column->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
  for (int i = 0; i < 3; ++i) RectTransform::Create("Entry", column)->SetSizeDelta(Vector2(200, 50));
  engine_.Step();

  // The row leaves 420 - 2 * 5 - 2 * 10 = 390 for three cells, so each gets 130. The next cell
  // starts 130 + 10 = 140 further on, which puts the left edges at 105, 245 and 385. The height is
  // 60 - 2 * 5 = 50.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Rect r = cells[i]->WorldRect();
    EXPECT_NEAR(r.x, 105.0f + 140.0f * i, 1e-3f);
    EXPECT_NEAR(r.width, 130.0f, 1e-3f);
    EXPECT_NEAR(r.y, 105.0f, 1e-3f);
    EXPECT_NEAR(r.height, 50.0f, 1e-3f);
  }
  // The fitter replaces the starting height of 10 with 158. The column's pivot is its lower-left
  // corner, so it grows upwards and its bottom stays at y = 100.
  EXPECT_NEAR(column->rect().height, 3 * 50 + 2 * 4, 1e-3f);
  Rect last = dynamic_cast<RectTransform*>(column->GetChild(2))->WorldRect();
  EXPECT_NEAR(last.x, 700.0f + 50.0f, 1e-3f);  // centred in 300
  EXPECT_NEAR(last.y, 100.0f, 1e-3f);          // the bottom one rests on the column's bottom
}

// Cells go left to right from the top, then on to the next row. A row of three takes 3 * 100 + 2 *
// 10 = 320 of the 330 available, and a fourth cell would need 430. The second row therefore begins
// with cell 3, and its top is one cell height plus one gap, 80 + 10 = 90, below the first.
TEST_F(LayoutTest, GridFillsRowsFromTheUpperLeft) {
  RectTransform* grid = Box("Grid", Root(), Vector2(0, 0), Vector2(330, 400));
  auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
  g->SetCellSize(Vector2(100, 80));
  g->SetSpacing(Vector2(10, 10));
  for (int i = 0; i < 5; ++i) RectTransform::Create("Cell", grid);
  // This rebuilds the grid at once, so the test needs no engine step before it reads the cells.
  LayoutRebuilder::Rebuild(grid);
  auto cell = [&](int i) { return dynamic_cast<RectTransform*>(grid->GetChild(i))->WorldRect(); };
  EXPECT_NEAR(cell(0).x, 0.0f, 1e-3f);
  EXPECT_NEAR(cell(0).YMax(), 400.0f, 1e-3f);
  EXPECT_NEAR(cell(2).x, 220.0f, 1e-3f);  // three fit a row of 330
  EXPECT_NEAR(cell(3).x, 0.0f, 1e-3f);
  EXPECT_NEAR(cell(3).YMax(), 400.0f - 90.0f, 1e-3f);
}

TEST_F(LayoutTest, MasksClipWhatIsDrawnAndCanvasesDrawInSortingOrder) {
  RectTransform* viewport = Box("Viewport", Root(), Vector2(100, 100), Vector2(200, 200));
  viewport->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
  viewport->gameObject()->AddComponent<Image>();
  Box("Inside", viewport, Vector2(0, 0), Vector2(50, 50))->gameObject()->AddComponent<Image>();
  Canvas* under = MakeCanvas("Under", -500);
  RectTransform::Create("Backdrop", under->transform())->gameObject()->AddComponent<Image>()->SetColor(Color::Red());
  // What the interface hands the renderer, read before the renderer takes it.
  UiRenderQueue::SetCollectHeadless(true);
  std::vector<UiDrawCommand> commands;
  // The commands are copied into a vector of the test's own, so they can still be read after the
  // renderer has taken the queue.
  Engine::AddFrameHook(FramePhase::Render, [&] { commands = UiRenderQueue::Commands(); }, -50);
  engine_.Step();
  ASSERT_EQ(commands.size(), 2u);  // the hidden mask graphic is not drawn
  EXPECT_FALSE(commands[0].clipped);
  // Red at 255 would also fit a white graphic. Together with a green of 0 it shows that this is
  // the backdrop from the canvas of order -500.
  EXPECT_EQ(commands[0].vertices[0].color.r, 255);  // the lower canvas first
  EXPECT_EQ(commands[0].vertices[0].color.g, 0);
  EXPECT_TRUE(commands[1].clipped);
  // The clip is the viewport's rectangle in screen pixels, not that of the 50 x 50 image inside
  // it.
  EXPECT_EQ(commands[1].clip, Rect(100, 100, 200, 200));
}

TEST_F(LayoutTest, AWorldSpaceCanvasIsSeenThroughTheMainCameraAndLeftOutBehindIt) {
  GameObject* eye = GameObject::Create("Camera");
  eye->SetTag("MainCamera");
  auto* camera = eye->AddComponent<Camera>();
  // A tag of 2 x 1 world units, 10 units in front of the camera, facing it.
  RectTransform* world = RectTransform::Create("Tag");
  world->gameObject()->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
  world->SetSizeDelta(Vector2(200, 100));
  // A scale of 0.01 turns the 200 x 100 canvas units into 2 x 1 world units, so the left and right
  // edges lie at x = -1 and x = 1.
  world->SetLocalScale(Vector3::One() * 0.01f);
  world->SetPosition(Vector3(0, 0, 10));
  RectTransform* face = RectTransform::Create("Face", world);
  face->SetSizeDelta(Vector2(200, 100));
  face->gameObject()->AddComponent<Image>()->SetColor(Color::Green());
  UiRenderQueue::SetCollectHeadless(true);
  std::vector<UiDrawCommand> commands;
  Engine::AddFrameHook(FramePhase::Render, [&] { commands = UiRenderQueue::Commands(); }, -50);
  engine_.Step();
  EXPECT_EQ(world->SizeDelta(), Vector2(200, 100)) << "not sized to the screen";
  ASSERT_EQ(commands.size(), 1u);
  // The start values lie far outside the screen, so the first vertex replaces both. A command
  // without vertices would leave them in place and fail the checks.
  float left = 1e9f, right = -1e9f;
  for (const UiVertex& v : commands[0].vertices) {
    left = std::min(left, v.position.x), right = std::max(right, v.position.x);
  }
  const Vector3 l = camera->WorldToScreenPoint(Vector3(-1, 0, 10)), r = camera->WorldToScreenPoint(Vector3(1, 0, 10));
  EXPECT_NEAR(left, l.x, 0.5f);
  EXPECT_NEAR(right, r.x, 0.5f);
  EXPECT_NEAR((left + right) / 2.0f, 960.0f, 0.5f) << "straight ahead, in the middle of the screen";

  // The hook stays registered and overwrites the vector in the next frame as well, so an empty
  // list is the result of this second step and not a leftover.
  world->SetPosition(Vector3(0, 0, -10));
  engine_.Step();
  EXPECT_TRUE(commands.empty()) << "behind the camera";
}

}  // namespace
}  // namespace engine::test
