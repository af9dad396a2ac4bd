// The daily tasks screen drawn in a real window: the rows on the left with their
// difficulty strips and swap buttons, the reward card on the right. Skipped without a
// display; CTest runs it again under a virtual X server (display_game_tests).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/DateTime.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/TestDisplay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "garage/menu/MenuLayout.h"
#include "quests/ui/DailyTasksPanelManager.h"
#include "quests/ui/UIButtonDailyTasksView.h"
#include "quests/ui/UIDailyTaskView.h"
#include "tests/garage/menu/MenuTestScene.h"
#include "tests/support/WindowShots.h"

namespace quests {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

TEST(WindowedDailyTasksScreenTest, TheTasksOnTheLeftAndTheRewardCardOnTheRight) {
  garage::test::MenuTestScene menu;
  engine::DateTime::SetLocalOffsetOverride(engine::TimeSpan::Zero);
  engine::DateTime::SetNowOverride(engine::DateTime(2026, 3, 5, 18, 0, 0));
  if (!engine::test::TestDisplay::Open(kWidth, kHeight)) {
    if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open";
    GTEST_SKIP() << "no display";
  }
  menu.Load();
  menu.StepFor(1.0);
  // The first task is done: its row shows the check mark (once its toast has gone).
  for (const auto& quest : menu.dailyQuests->Quests()) {
    if (quest->Type() == QuestType::RewardedAd) continue;
    quest->Quest().Progress().SetCurrentScore(quest->Quest().Progress().Goal());
    break;
  }
  menu.StepFor(5.0);
  engine::GameObject::Find("DailyTasksButton")->GetComponent<UIButtonDailyTasksView>()->_button->onClick.Invoke();
  menu.StepFor(1.5);
  auto* panel = engine::GameObject::Find("DailyTasksView")->GetComponent<DailyTasksPanelManager>();
  ASSERT_GE(panel->TaskViewCount(), 5);

  const auto image = shots::CaptureWindow(menu.engine, "daily-tasks.png");
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->Width(), kWidth);

  // Rows: 1060 x 110 from (80, 200) of 1920 x 1080, 124 apart: half that in the image. A
  // row's difficulty strip at its left end; the done row (the second) has a check mark
  // and no background.
  const engine::Color row(0.12f, 0.15f, 0.22f, 1.0f);
  const engine::Color green(0.3f, 0.85f, 0.4f, 1.0f);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const int top = 100 + 62 * i;
    const bool done = i == 1;
    EXPECT_EQ(shots::ShareOf(*image, 60, top + 5, 300, top + 50, row, 14) > 0.3f, !done) << "the row's background";
    EXPECT_LT(shots::ShareOf(*image, 41, top + 5, 51, top + 50, row, 14), 0.1f) << "the difficulty strip";
    EXPECT_EQ(shots::ShareOf(*image, 505, top + 10, 555, top + 45, green, 60) > 0.05f, done) << "the check mark";
  }
  // Swap buttons at the right end of the rows that are not done, the yellow watch button on the ad row.
  int yellowRows = 0;
  for (int i = 0; i < panel->TaskViewCount(); ++i) {
    const int top = 100 + 62 * i;
    if (shots::ShareOf(*image, 445, top + 15, 540, top + 40, garage::MenuLayout::kAccent) > 0.4f) ++yellowRows;
  }
  EXPECT_EQ(yellowRows, 1) << "the ad task's watch button";
  // The reward card on the right, with its heading in yellow letters.
  EXPECT_GT(shots::ShareOf(*image, 620, 120, 900, 400, garage::MenuLayout::kDialog, 12), 0.4f);
  EXPECT_GT(shots::ShareOf(*image, 700, 135, 860, 156, garage::MenuLayout::kAccent, 60), 0.05f) << "its heading";
  EXPECT_GT(shots::ShareOf(*image, 745, 200, 815, 270, engine::Color(0.95f, 0.75f, 0.2f, 1.0f), 70), 0.5f) << "the coins";
  EXPECT_EQ(menu.engine.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace quests
