// A completed daily task's toast drawn in a real window over a ride's road: skipped
// without a display; CTest runs it again under a virtual X server (display_game_tests).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizationResources.h"
#include "driving/roads/RoadDefinition.h"
#include "driving/roads/RoadPathGenerator.h"
#include "driving/roads/RoadVisuals.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/TestDisplay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"
#include "quests/notifications/NotificationManager.h"
#include "tests/content/localization/LocalizationTestSupport.h"
#include "tests/quests/daily/DailyQuestsFixture.h"
#include "tests/support/WindowShots.h"

namespace quests {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

int Count(const engine::Texture2D& image, int x0, int y0, int x1, int y1,
          const std::function<bool(engine::Color32)>& test) {
  int n = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) n += test(image.GetPixel(x, y)) ? 1 : 0;
  }
  return n;
}

class WindowedQuestToastTest : public test::DailyQuestsFixture {};

TEST_F(WindowedQuestToastTest, ACompletedTaskSlidesItsToastInAtTheTopOfTheRide) {
  if (!engine::test::TestDisplay::Open(kWidth, kHeight)) {
    if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open";
    GTEST_SKIP() << "no display";
  }
  content::test::UseTexts({content::test::Language::English, content::test::Language::Russian});
  engine::Application::SetSystemLanguage("en_US");
  content::LocalizationManager::Initialize(std::make_shared<content::LocalizationResources>(),
                                           content::test::Language::None);

  ASSERT_TRUE(shots::BuildRideBackdrop());  // the ride's road under a blue sky

  DailyQuestConfigCatalog catalog;
  catalog.Configs = {test::Row(1, Difficulty::Easy, QuestType::RewardedAd, test::Kind::RewardedAd, 1),
                     test::Row(30, Difficulty::Easy, QuestType::OvertakeTraffic, test::Kind::OvertakeTraffic, 3)};
  catalog.Configs[1].LocalizationKey = "quest_overtake";
  Start(catalog);
  t.Step();
  for (int i = 0; i < 3; ++i) QuestsContext::EventBus().Invoke(OvertakingEvent());
  Notification* toast = model->notificationManager()->notification();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->_questDescription->text(), "Overtake 3 cars");
  t.StepSeconds(0.6);  // the wipe in is over; the toast stands

  const auto image = shots::CaptureWindow(t, "quest-toast.png");
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->Width(), kWidth);

  // The green band at the top centre (1000 x 130 of 1920 x 1080, 110 below the top),
  // rows counted from the bottom of the image.
  auto green = [](engine::Color32 p) { return p.g > 120 && p.r < 90 && p.b < 120; };
  auto white = [](engine::Color32 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  EXPECT_GT(Count(*image, 170, 310, 470, 336, green), 300 * 27 / 2);
  EXPECT_GT(Count(*image, 200, 310, 440, 336, white), 60) << "the task's text";
  // Below it the ride goes on: the sky, not the band.
  EXPECT_EQ(Count(*image, 170, 200, 470, 260, green), 0);

  // After its time the toast has gone.
  t.StepSeconds(3.5);
  EXPECT_FALSE(toast->_notificationRoot->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace quests
