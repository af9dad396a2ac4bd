/*
 * Checks how DriveOnTrackEventSender gathers frame time and publishes it on the shared bus in
 * whole seconds. The fixture fixes the length of a frame, so a number of steps is an exact amount
 * of time, and records each DeltaTime sent. Activate switches scenes to turn the sender off and
 * on.
 */
#include "quests/events/DriveOnTrackEventSender.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/TestEngine.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"

namespace quests {
namespace {

class DriveOnTrackEventSenderTest : public ::testing::Test {
 protected:
  explicit DriveOnTrackEventSenderTest(double frameStep = 0.25) : engine(Options(frameStep)) {
    // Raised above the 2.5 second frames of LongFrames, so that such a frame counts in full.
    engine::Time::SetMaximumDeltaTime(10.0f);
    sender = engine::GameObject::Create("sender")->AddComponent<DriveOnTrackEventSender>();
    sender->m_disabledScenes = {"Menu"};
    QuestsContext::EventBus().AddListener<DriveOnTrackEvent>([this](const DriveOnTrackEvent& e) { sent.push_back(e.DeltaTime); });
  }
  // Static because it is called while the engine member is still being constructed.
  static engine::test::TestEngine::Options Options(double frameStep) {
    engine::test::TestEngine::Options o;
    o.frameStep = frameStep;
    return o;
  }
  // Reuses a scene of that name if there is one, and creates it otherwise.
  void Activate(const std::string& name) {
    auto scene = engine::SceneManager::GetSceneByName(name);
    if (!scene.IsValid()) scene = engine::SceneManager::CreateScene(name);
    engine::SceneManager::SetActiveScene(scene);
  }

  engine::test::TestEngine engine;
  DriveOnTrackEventSender* sender = nullptr;
  std::vector<float> sent;
};

struct LongFrames : DriveOnTrackEventSenderTest {
  LongFrames() : DriveOnTrackEventSenderTest(2.5) {}
};

// The first 2.5 s frame sends 2 and keeps 0.5; the second makes 0.5 + 2.5 = 3, sent as one event
// of 3 and not as three.
TEST_F(LongFrames, ALongFrameSendsWholePeriodsAndCarriesTheRest) {
  engine.Step();
  ASSERT_EQ(sent, std::vector<float>{2.0f});
  EXPECT_FLOAT_EQ(sender->AccumulatedTime(), 0.5f);
  engine.Step();
  EXPECT_EQ(sent, (std::vector<float>{2.0f, 3.0f}));
}

// Two frames of 0.25 s gather 0.5, which is dropped on entering Menu. Eight more frames there send
// nothing, and four on Map1 make exactly 1.
TEST_F(DriveOnTrackEventSenderTest, ListedScenesStopTheClockAndSwitchingOffDropsIt) {
  engine.Step(2);
  EXPECT_FLOAT_EQ(sender->AccumulatedTime(), 0.5f);
  Activate("Menu");
  EXPECT_FALSE(sender->Enabled());
  EXPECT_EQ(sender->AccumulatedTime(), 0.0f);
  engine.Step(8);
  EXPECT_TRUE(sent.empty());
  Activate("Map1");
  EXPECT_TRUE(sender->Enabled());
  engine.Step(4);
  EXPECT_EQ(sent, std::vector<float>{1.0f}) << "counting starts again from 0";
  engine::Time::SetTimeScale(0.0f);
  engine.Step(8);
  EXPECT_EQ(sent.size(), 1u) << "a paused game drives no time";
}

}  // namespace
}  // namespace quests
