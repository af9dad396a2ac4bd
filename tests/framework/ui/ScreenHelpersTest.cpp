/*
 * Feeds made-up screens and cameras to the layout helpers and compares the results with
 * hand-worked values. Screen size, safe area and orientation are state shared through the engine,
 * so each test sets them before the component or call that reads them. Some results are read at
 * once, because they are due when a component is enabled; others need a Step, because they are due
 * in a later frame. Components with settings are added to an inactive object, given their fields,
 * and then activated.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/device/QualitySettings.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/Alignment.h"
#include "framework/ui/GetScreen.h"
#include "framework/ui/OrientationMonitor.h"
#include "framework/ui/QualitySettingsMenu.h"
#include "framework/ui/RectLayoutUtils.h"
#include "framework/ui/SafeAreaAlignment.h"
#include "framework/ui/SafeAreaContainer.h"
#include "framework/ui/SmartAspectRatio.h"

namespace framework {
namespace {

using engine::Vector2;
using engine::Vector3;

// The orthographic size is half the view's height, so a size of 5 shows 10 units from bottom to
// top; the width follows from the screen's shape.
engine::Camera* OrthoCamera(Vector3 position, float size) {
  auto* go = engine::GameObject::Create("Main Camera");
  auto* camera = go->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(size);
  go->transform()->SetPosition(position);
  return camera;
}

TEST(SmartAspectRatioTest, ScreenShapePicksTheCorrection) {
  engine::test::TestEngine t;
  struct Case {
    int width, height;
    bool isDefault;
    int pickedX, pickedY;  // 0: none
  };
  const std::vector<Case> cases = {
      {2340, 1080, false, 13, 6},   // 2.17
      {2400, 1080, false, 13, 6},   // 2.22
      {2200, 1080, false, 18, 9},   // 2.04: below 13:6 and 37:18
      {1920, 1080, true, 0, 0},     // the default shape: stops at once
      {2000, 1080, false, 16, 9},   // 1.85
      {1280, 800, false, 16, 10},   // 1.60
      {1800, 1080, false, 16, 10},  // 1.67
      {1440, 1080, false, 4, 3},    // 1.33
      {1280, 1024, false, 0, 0},    // 1.25: nothing fits
      {1080, 2400, false, 13, 6},   // portrait, 2.22
  };
  // One table serves all rows, so a selection must not depend on the one before it.
  SmartAspectRatio table;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    // Both outputs start with values that most rows contradict, so a SelectAspect that forgot to
    // write them would fail.
    bool isDefault = true;
    float d = 0.0f;
    const SmartAspectRatio::Aspect* picked = table.SelectAspect(c.width, c.height, isDefault, d);
    EXPECT_EQ(isDefault, c.isDefault);
    // The reference ratio turns with the screen: 1080 x 2400 is taller than wide and gets 9/16,
    // the landscape rows 16/9.
    EXPECT_FLOAT_EQ(d, c.height < c.width ? 16.0f / 9.0f : 9.0f / 16.0f);
    // A null pick has two meanings that only isDefault tells apart: 1920 x 1080 needs no
    // correction, while 1280 x 1024 has no fitting entry.
    if (c.pickedX == 0) {
      EXPECT_EQ(picked, nullptr);
    } else {
      ASSERT_NE(picked, nullptr);
      EXPECT_EQ(picked->x, c.pickedX);
      EXPECT_EQ(picked->y, c.pickedY);
    }
  }
}

TEST(SmartAspectRatioTest, SizeForAspectByShare) {
  // With these numbers a share of 0 keeps 5, a share of 1 gives about 4.51 and a share of 2 about
  // 4.10. The last keeps the visible width of a 16:9 screen: 4.10 x 2.167 and 5 x 1.778 are both
  // about 8.89.
  const float d = 16.0f / 9.0f, a = 2.1666667f, size = 5.0f;
  EXPECT_FLOAT_EQ(SmartAspectRatio::SizeForAspect(size, a, 0.0f, d), size);
  EXPECT_FLOAT_EQ(SmartAspectRatio::SizeForAspect(size, a, 1.0f, d), size * 2.0f * d / (d + a));
  EXPECT_FLOAT_EQ(SmartAspectRatio::SizeForAspect(size, a, 2.0f, d), size * d / a);
}

TEST(SmartAspectRatioTest, CameraOnAWideScreenGetsItsSizeOnceAndTheComponentGoes) {
  engine::test::TestEngine t;
  // The screen has to be set before the component is added, because the camera's size is checked
  // straight after that, with no frame between.
  engine::Screen::SetSize(2340, 1080);
  engine::Camera* camera = OrthoCamera({}, 5.0f);
  camera->gameObject()->AddComponent<SmartAspectRatio>();
  const float d = 16.0f / 9.0f;
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.0f * 2.0f * d / (d + camera->Aspect()));
  t.Step();
  EXPECT_EQ(camera->gameObject()->GetComponent<SmartAspectRatio>(), nullptr);

  // Now the default shape: there is nothing to correct, and the component is expected to stay on
  // the camera after a frame.
  engine::Screen::SetSize(1920, 1080);
  auto* stays = camera->gameObject()->AddComponent<SmartAspectRatio>();
  t.Step();
  EXPECT_EQ(camera->gameObject()->GetComponent<SmartAspectRatio>(), stays);
}

// A 1000 x 2000 portrait phone with a notch at the top and a bar at the bottom, a
// little more on the left than on the right.
TEST(SafeAreaContainerTest, AnchorsFollowTheSafeAreaWithIgnoredAxes) {
  engine::test::TestEngine t;
  engine::Screen::SetSize(1000, 2000);
  // The rectangle is x, y, width, height in pixels. Its right edge is 40 + 940 = 980 of 1000, or
  // 0.98, and its top 100 + 1800 = 1900 of 2000, or 0.95.
  engine::Screen::SetSafeArea(engine::Rect(40.0f, 100.0f, 940.0f, 1800.0f));
  struct Case {
    bool ignoreX, ignoreY;
    Vector2 min, max;
  };
  // An ignored axis spans the full 0 to 1, while the other still follows the safe area.
  const std::vector<Case> cases = {
      {false, false, {0.04f, 0.05f}, {0.98f, 0.95f}},
      {true, false, {0.0f, 0.05f}, {1.0f, 0.95f}},
      {false, true, {0.04f, 0.0f}, {0.98f, 1.0f}},
      {true, true, {0.0f, 0.0f}, {1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ignoreX << c.ignoreY);
    engine::RectTransform* rect = engine::RectTransform::Create("SafeArea");
    // Kept inactive while the flags are set, so that activation applies the anchors with both
    // flags in place; the result is read without a Step.
    rect->gameObject()->SetActive(false);
    auto* container = rect->gameObject()->AddComponent<SafeAreaContainer>();
    container->ignoreX = c.ignoreX;
    container->ignoreY = c.ignoreY;
    rect->gameObject()->SetActive(true);
    EXPECT_EQ(rect->AnchorMin(), c.min);
    EXPECT_EQ(rect->AnchorMax(), c.max);
  }
}

TEST(SafeAreaContainerTest, FollowsChangesAndWaitsForAKnownScreen) {
  engine::test::TestEngine t;
  engine::RectTransform* rect = engine::RectTransform::Create("SafeArea");
  rect->gameObject()->AddComponent<SafeAreaContainer>();
  EXPECT_EQ(rect->AnchorMax(), Vector2(1.0f, 1.0f));
  // The left inset is 96 of 1920 pixels, which gives 0.05; the component has one frame to notice
  // the change.
  engine::Screen::SetSafeArea(engine::Rect(96.0f, 0.0f, 1824.0f, 1080.0f));
  t.Step();
  EXPECT_EQ(rect->AnchorMin(), Vector2(0.05f, 0.0f));

  // Unknown screen size: the anchors wait, then come once the size is known.
  engine::RectTransform* later = engine::RectTransform::Create("Later");
  engine::Screen::SetSize(0, 0);
  // Called directly on a rect that has no SafeAreaContainer, at a moment when dividing by the
  // screen size is impossible. The work must be put off, not dropped: later 10 / 100 gives 0.1 and
  // 90 / 100 gives 0.9.
  SafeAreaContainer::Refresh(engine::Rect(10.0f, 0.0f, 80.0f, 100.0f), later, false, false);
  engine::Screen::SetSize(100, 100);
  engine::Screen::SetSafeArea(engine::Rect(10.0f, 0.0f, 80.0f, 100.0f));
  t.Step(2);
  EXPECT_EQ(later->AnchorMin(), Vector2(0.1f, 0.0f));
  EXPECT_EQ(later->AnchorMax(), Vector2(0.9f, 1.0f));

  // An object made this way has no RectTransform, so the component must report the object's name
  // instead of touching anchors.
  engine::GameObject::Create("plain")->AddComponent<SafeAreaContainer>();
  EXPECT_TRUE(t.HasLog("Cannot apply safe area - no RectTransform found on plain", engine::LogType::Error));
}

TEST(GetScreenTest, EdgesOfAnOrthographicViewAndAlignmentAgainstThem) {
  engine::test::TestEngine t;
  // With no camera the helpers answer null and 0, so callers can ask before a scene has one.
  EXPECT_EQ(GetScreen::FindCamera(), nullptr);
  EXPECT_EQ(GetScreen::width(), 0.0f);
  // The camera stands off the origin on purpose: edges worked out without its position would be
  // wrong on both axes. Half the width is 5 x 1.778, or 8.89, so the view runs from -6.89 to
  // 10.89.
  engine::Camera* camera = OrthoCamera({2.0f, 1.0f, -10.0f}, 5.0f);  // 1920 x 1080
  ASSERT_EQ(GetScreen::FindCamera(), camera);
  const float a = 1920.0f / 1080.0f;
  EXPECT_FLOAT_EQ(GetScreen::left(), 2.0f - 5.0f * a);
  EXPECT_FLOAT_EQ(GetScreen::right(), 2.0f + 5.0f * a);
  EXPECT_FLOAT_EQ(GetScreen::bottom(), -4.0f);
  EXPECT_FLOAT_EQ(GetScreen::top(), 6.0f);
  EXPECT_FLOAT_EQ(GetScreen::width(), 10.0f * a);
  EXPECT_FLOAT_EQ(GetScreen::height(), 10.0f);

  using H = Alignment::hAlignment;
  using V = Alignment::vAlignment;
  const Vector3 start(0.0f, 0.0f, 3.0f);
  // Offsets here are world units added to the edge: -6.89 + 1 gives -5.89 and 6 - 1 gives 5. The
  // depth of the start position is kept.
  const Vector3 topLeft = Alignment::CalculatePosition(start, camera, H::left, V::top, 1.0f, -1.0f);
  EXPECT_FLOAT_EQ(topLeft.x, 3.0f - 5.0f * a);
  EXPECT_FLOAT_EQ(topLeft.y, 5.0f);
  EXPECT_EQ(topLeft.z, 3.0f);
  // In the relative form an offset is a share of the half extent from the camera's centre: 2 + 0.5
  // x 8.89 gives 6.44, and 1 - 1 x 5 gives -4.
  const Vector3 relative = Alignment::CalculatePosition(start, camera, H::centerRelative, V::centerRelative, 0.5f, -1.0f);
  EXPECT_FLOAT_EQ(relative.x, 2.0f + 2.5f * a);
  EXPECT_FLOAT_EQ(relative.y, -4.0f);
  // The inverse must return the offsets that were put in, 0.5 and -1.
  const Vector3 back = Alignment::CalculateOffsetForPosition(relative, camera, H::centerRelative, V::centerRelative);
  EXPECT_FLOAT_EQ(back.x, 0.5f);
  EXPECT_FLOAT_EQ(back.y, -1.0f);

  auto* go = engine::GameObject::Create("badge");
  // Inactive until both edges are chosen, since the position is taken on activation.
  go->SetActive(false);
  auto* align = go->AddComponent<Alignment>();
  align->hAlign = H::right;
  align->vAlign = V::bottom;
  go->SetActive(true);
  EXPECT_FLOAT_EQ(go->transform()->Position().x, 2.0f + 5.0f * a);
  EXPECT_FLOAT_EQ(go->transform()->Position().y, -4.0f);

  // Against the safe area: a notch of 96 pixels on the left of the 1920 wide screen.
  engine::Screen::SetSafeArea(engine::Rect(96.0f, 0.0f, 1824.0f, 1080.0f));
  const Vector3 safe = SafeAreaAlignment::CalculatePosition(start, camera, H::left, V::centerRelative, 0.0f, 0.0f, true);
  // 96 of 1920 pixels is a twentieth of the view's 17.78 units, so the edge moves from -6.89 to
  // about -6.
  EXPECT_NEAR(safe.x, GetScreen::left() + 96.0f / 1920.0f * GetScreen::width(), 1e-4f);
  EXPECT_EQ(safe.y, start.y);  // no centre-relative form here
  // With the last argument false the plain view edges count, although the inset is still set on
  // the screen.
  const Vector3 view = SafeAreaAlignment::CalculatePosition(start, camera, H::left, V::top, 0.0f, 0.0f, false);
  EXPECT_FLOAT_EQ(view.x, GetScreen::left());
  EXPECT_FLOAT_EQ(view.y, GetScreen::top());
}

TEST(RectLayoutUtilsTest, CenterPivotKeepsTheElementInPlace) {
  engine::test::TestEngine t;
  engine::RectTransform* rect = engine::RectTransform::Create("box");
  // A corner pivot and a doubled x scale make the correction visible: the pivot must travel 200
  // units right, half of 200 x 2, and 50 down. Ignoring the scale would shift the box.
  rect->SetPivot(Vector2(0.0f, 1.0f));
  rect->SetSizeDelta(Vector2(200.0f, 100.0f));
  rect->SetLocalScale(Vector3(2.0f, 1.0f, 1.0f));
  const engine::Rect before = rect->WorldRect();
  RectLayoutUtils::CenterPivot(rect);
  EXPECT_EQ(rect->Pivot(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(rect->WorldRect(), before);
  EXPECT_EQ(RectLayoutUtils::MultiplyV2(), Vector2(1.0f, 1.0f));
  EXPECT_EQ(RectLayoutUtils::MultiplyV2(Vector2(2.0f, 3.0f), Vector2(0.5f, -1.0f)), Vector2(1.0f, -3.0f));
}

TEST(OrientationMonitorTest, LockedAppIgnoresSubscribersAndTurningAppTellsThem) {
  engine::test::TestEngine t;
  // With both portrait turns forbidden the app counts as locked, so subscribing must not even
  // create the monitor.
  engine::Screen::SetAutorotateToPortrait(false);
  engine::Screen::SetAutorotateToPortraitUpsideDown(false);
  int turns = 0;
  // Held in a variable because the same action has to be named again to unsubscribe.
  engine::Action<> handler = [&] { ++turns; };
  OrientationMonitor::OnOrientationChanged() += handler;
  EXPECT_EQ(OrientationMonitor::Instance(), nullptr);

  engine::Screen::SetAutorotateToPortrait(true);
  OrientationMonitor::OnOrientationChanged() += handler;
  ASSERT_NE(OrientationMonitor::Instance(), nullptr);
  EXPECT_TRUE(OrientationMonitor::IsLandscape());
  engine::Screen::SetDeviceOrientation(engine::ScreenOrientation::Portrait);
  engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
  t.Step();
  // The handler was added twice but heard one turn, so the subscription made while locked was
  // dropped, not kept for later.
  EXPECT_EQ(turns, 1);
  EXPECT_FALSE(OrientationMonitor::IsLandscape());
  OrientationMonitor::OnOrientationChanged() -= handler;
  // Losing its last subscriber switches the monitor off; the instance itself remains.
  EXPECT_FALSE(OrientationMonitor::Instance()->Enabled());
}

TEST(QualitySettingsMenuTest, StepsThroughTheLevelsAndKeepsTheChoice) {
  // A negative clicksUp means steps down. Five steps up stop at index 2 of three names; one step
  // down ends at 1, so the menu starts from the top level, and the bar shows 1 / 2.
  struct Case {
    std::vector<std::string> names;
    int clicksUp;
    int expectedLevel;
    float expectedFill;
  };
  const std::vector<Case> cases = {
      {{"Low", "Medium", "High"}, 5, 2, 1.0f},
      {{"Low", "Medium", "High"}, -1, 1, 0.5f},
      {{"Only"}, 1, 0, 1.0f},  // a single level: the bar is full and nothing divides by zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names.size());
    // Made anew inside the loop, so each row starts with its own engine.
    engine::test::TestEngine t;
    engine::QualitySettings::SetNames(c.names);
    auto* go = engine::GameObject::Create("Quality");
    go->SetActive(false);
    auto* menu = go->AddComponent<QualitySettingsMenu>();
    engine::RectTransform* bar = engine::RectTransform::Create("Bar", go->transform());
    menu->fillProgress = bar;
    menu->levelName = engine::GameObject::Create("Name", go->transform())->AddComponent<engine::Text>();
    go->SetActive(true);
    // Despite its name levelCount is the highest index, 2 for three names, which is also the
    // divisor of the bar's fill.
    EXPECT_EQ(menu->levelCount(), static_cast<int>(c.names.size()) - 1);
    for (int i = 0; i < std::abs(c.clicksUp); ++i) {
      if (c.clicksUp > 0) {
        menu->IncreaseLevel();
      } else {
        menu->DecreseLevel();
      }
    }
    EXPECT_EQ(menu->targetLevel(), c.expectedLevel);
    EXPECT_FLOAT_EQ(bar->AnchorMax().x, c.expectedFill);
    EXPECT_EQ(menu->levelName->text(), c.names[c.expectedLevel]);
    // The default of -1 is no real level, so the match proves that the choice was stored.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(QualitySettingsMenu::settingLevelPref, -1), c.expectedLevel);
    // The stored preference is checked while the menu is open, but the engine's quality level only
    // after the menu has been disabled.
    go->SetActive(false);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.expectedLevel);
  }
}

}  // namespace
}  // namespace framework
