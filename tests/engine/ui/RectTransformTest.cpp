/*
 * Checks how anchors, pivots, offsets and scale turn into rectangles on the screen. The first test
 * resizes the screen under a canvas scaler and compares both world and local rectangles. The
 * others move, reparent and scale boxes whose anchors and pivot sit at the lower left, so a box's
 * anchored position is simply its offset from its parent's corner. No test steps the engine:
 * canvases are updated explicitly where the screen changes, and the rest is read straight after
 * the setters.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "UiFixture.h"

namespace engine::test {
namespace {

// Compares with a small tolerance, because scaled coordinates pass through several float
// operations and need not come out exact.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, AnchorsAndPivotsAtTwoScreenSizesWithTheScaler) {
  auto* scaler = canvas_->gameObject()->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(Vector2(1280, 720));
  scaler->SetMatchMode(ScreenMatchMode::Expand);

  // Stretched over the canvas, inset 10 left, 20 below, 30 right, 40 above.
  RectTransform* panel = RectTransform::Create("Panel", Root());
  panel->SetAnchors(Vector2::Zero(), Vector2::One());
  panel->SetOffsetMin(Vector2(10, 20));
  panel->SetOffsetMax(Vector2(-30, -40));
  // 200 x 100 in the upper-right corner, 10 in from both edges.
  RectTransform* badge = RectTransform::Create("Badge", Root());
  badge->SetAnchors(Vector2::One(), Vector2::One());
  badge->SetPivot(Vector2::One());
  badge->SetSizeDelta(Vector2(200, 100));
  badge->SetAnchoredPosition(Vector2(-10, -10));
  // 100 x 50 centred on the panel's lower edge.
  RectTransform* tab = RectTransform::Create("Tab", panel);
  tab->SetAnchors(Vector2(0.5f, 0.0f), Vector2(0.5f, 0.0f));
  tab->SetPivot(Vector2(0.5f, 0.0f));
  tab->SetSizeDelta(Vector2(100, 50));

  struct Case {
    int width, height;
    float scale;         // expand: the smaller of width / 1280 and height / 720
    Vector2 canvas;      // canvas size in canvas units
  };
  // At 1920 x 1080 both ratios are 1.5, so the canvas keeps its reference size. At 1280 x 1024
  // they are 1.0 and about 1.42. The smaller one wins, and the canvas grows to 1024 units in
  // height instead of cutting anything off.
  for (const Case& c : {Case{1920, 1080, 1.5f, {1280, 720}}, Case{1280, 1024, 1.0f, {1280, 1024}}}) {
    SCOPED_TRACE(c.width);
    Screen::SetSize(c.width, c.height);
    // The new screen size has to reach the canvas before anything is read, and no engine step does
    // that here.
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas_->ScaleFactor(), c.scale);
    // The canvas's own rectangle is measured from its centre: at 1280 x 720 it starts at (-640,
    // -360).
    ExpectRect(canvas_->rectTransform()->rect(), Rect(-c.canvas / 2.0f, c.canvas));
    const float s = c.scale;
    // Insets are canvas units and scale with the canvas. At 1.5 the panel runs from (15, 30) to
    // (1875, 1020).
    ExpectRect(panel->WorldRect(), Rect::MinMaxRect(10 * s, 20 * s, (c.canvas.x - 30) * s, (c.canvas.y - 40) * s));
    ExpectRect(badge->WorldRect(),
               Rect::MinMaxRect((c.canvas.x - 210) * s, (c.canvas.y - 110) * s, (c.canvas.x - 10) * s, (c.canvas.y - 10) * s));
    // The tab is centred on the panel and not on the canvas, whose middle differs because the left
    // and right insets do. For a width of 1280 this gives (10 + 1250) / 2 = 630 instead of 640.
    const float tabCentre = (10 + (c.canvas.x - 30)) / 2.0f;
    ExpectRect(tab->WorldRect(), Rect::MinMaxRect((tabCentre - 50) * s, 20 * s, (tabCentre + 50) * s, 70 * s));
    // The local rectangle is in canvas units relative to the pivot, here the upper-right corner,
    // so it is the same at both screen sizes.
    ExpectRect(badge->rect(), Rect(-200, -100, 200, 100));
  }

  // Matching width and height half-way blends the two ratios in log space.
  scaler->SetMatchMode(ScreenMatchMode::MatchWidthOrHeight);
  scaler->SetMatchWidthOrHeight(0.5f);
  // The width ratio is 2560 / 1280 = 2 and the height ratio 720 / 720 = 1. Half-way in log space
  // is the square root of 2, about 1.414, while a plain average would give 1.5. The size is passed
  // in, so the screen stays as it is.
  EXPECT_NEAR(scaler->ComputeScaleFactor(Vector2(2560, 720)), std::sqrt(2.0f * 1.0f), 1e-5f);
}

TEST_F(RectTransformTest, LocalMovesAndReparentingFollowTheAnchors) {
  RectTransform* box = Box("Box", Root(), Vector2(100, 100), Vector2(50, 50));
  box->SetLocalPosition(box->LocalPosition() + Vector3(5, 7, 0));
  EXPECT_EQ(box->AnchoredPosition(), Vector2(105, 107));

  RectTransform* frame = Box("Frame", Root(), Vector2(300, 300), Vector2(200, 200));
  box->SetParent(frame, true);  // stays where it is on screen
  // Keeping the place on screen means the offset is rewritten relative to the frame's corner:
  // (-195, -193).
  EXPECT_EQ(box->AnchoredPosition(), Vector2(105 - 300, 107 - 300));
  Rect before = box->WorldRect();
  frame->SetAnchoredPosition(Vector2(400, 300));
  EXPECT_NEAR(box->WorldRect().x, before.x + 100, 1e-3f);
}

TEST_F(RectTransformTest, HitsFollowTheScaleAndAFlatElementCoversNothing) {
  RectTransform* rt = Box("Badge", Root(), Vector2(100, 100), Vector2(100, 50));
  struct Case {
    Vector3 scale;
    Vector2 point;
    bool inside;
  };
  // The pivot is the corner at (100, 100), so scaling moves only the far edges. At scale 2 the box
  // spans 100 to 300 across and 100 to 200 up, and at 0.5 it ends at x = 150. A zero in x or y
  // leaves no area to hit, while a zero in z does not matter.
  const Case cases[] = {
      {Vector3(1, 1, 1), Vector2(150, 120), true},
      {Vector3(1, 1, 0), Vector2(150, 120), true},  // no depth: still a flat element
      {Vector3(2, 2, 1), Vector2(290, 190), true},
      {Vector3(2, 2, 1), Vector2(310, 120), false},
      {Vector3(0, 0, 0), Vector2(100, 100), false},  // scaled to nothing
      {Vector3(0, 1, 1), Vector2(100, 120), false},
      {Vector3(0.5f, 0.5f, 0), Vector2(170, 110), false},
  };
  for (const Case& c : cases) {
    rt->SetLocalScale(c.scale);
    EXPECT_EQ(rt->ContainsScreenPoint(c.point), c.inside) << c.scale.x << " " << c.scale.y << " " << c.scale.z;
  }
  rt->SetLocalScale(Vector3(2, 2, 0));
  // The offset from the pivot is (200, 100), and halving it gives (100, 50). With a z scale of 0
  // the full 3D transform has no inverse, so the result must not depend on z.
  Vector2 local = rt->ScreenToLocal(Vector2(300, 200));
  EXPECT_NEAR(local.x, 100.0f, 1e-3f);
  EXPECT_NEAR(local.y, 50.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
