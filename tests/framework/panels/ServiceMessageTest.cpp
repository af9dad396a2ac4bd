/*
 * Checks the toast message: its place on the canvas, its hide countdown, its nine anchor positions
 * and what happens without a template. One toast is reused, so Show replaces the text and cancels
 * the hides still pending from earlier calls. If the template is missing, a stand-by toast accepts
 * the same calls without showing anything.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/application/PauseManager.h"
#include "framework/panels/ServiceFade.h"
#include "framework/panels/ServiceMessage.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/ServiceTemplates.h"

namespace framework {
namespace {

class ServiceMessageTest : public ::testing::Test {
 protected:
  ServiceMessageTest() { ServiceTemplates::Register(); }
  // Needs a toast to exist, so call it only after the first Show.
  static bool Shown() { return ServiceMessage::Instance()->gameObject()->ActiveSelf(); }
  static std::string Text() { return ServiceMessage::Instance()->message->text(); }

  engine::test::TestEngine t;
};

TEST_F(ServiceMessageTest, ToastGoesAboveTheServiceElementsAndStaysUpWithoutDuration) {
  ServiceFade::SetAlpha(0.0f);  // the fade is already on the canvas
  ServiceMessage* toast = ServiceMessage::Show("Saved", 0.0f);
  ASSERT_FALSE(toast->IsStandBy());
  EXPECT_EQ(toast->transform()->Parent(), ServiceContainer::Canvas());
  // The last child of the canvas is drawn on top, here above the fade that was added before it.
  EXPECT_EQ(toast->transform()->GetSiblingIndex(), ServiceContainer::Canvas()->ChildCount() - 1);
  EXPECT_EQ(Text(), "Saved");
  // A duration of zero means no countdown, so the toast remains until Hide is called. Hide(0) then
  // takes effect within the call.
  t.StepSeconds(5.0);
  EXPECT_TRUE(Shown());
  ServiceMessage::Hide(0.0f);
  EXPECT_FALSE(Shown());
  // Hiding keeps the toast for the next message.
  EXPECT_EQ(ServiceMessage::Show("Again", 0.0f), toast);
  EXPECT_TRUE(Shown());
}

TEST_F(ServiceMessageTest, NewToastCancelsThePendingHides) {
  ServiceMessage::Show("first", 3.0f);
  // Two hides are now pending, at 3 s from Show and at 2 s from Hide. The second toast arrives at
  // 1 s and is checked at 5 s, when either of them would have hidden it.
  ServiceMessage::Hide(2.0f);
  t.StepSeconds(1.0);
  ServiceMessage::Show("second", 0.0f);
  t.StepSeconds(4.0);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Text(), "second");
}

TEST_F(ServiceMessageTest, CountdownStandsStillWhileTheGameIsPaused) {
  PauseManager::SetPause(true);
  ServiceMessage::Show("paused", 2.0f);
  t.StepSeconds(3.0);
  EXPECT_TRUE(Shown());
  PauseManager::SetPause(false);
  // The 3 s spent paused do not count. After 1.5 s of play the 2 s countdown is still running, and
  // after 1.5 + 0.6 = 2.1 s it is over.
  t.StepSeconds(1.5);
  EXPECT_TRUE(Shown());
  t.StepSeconds(0.6);
  EXPECT_FALSE(Shown());
}

TEST_F(ServiceMessageTest, NineAnchorsPlaceTheToastAndAlignItsText) {
  ServiceMessage* toast = ServiceMessage::Show("where", 0.0f);
  auto* rect = static_cast<engine::RectTransform*>(toast->transform());
  const float x[] = {0.0f, 0.5f, 1.0f};
  const float y[] = {1.0f, 0.5f, 0.0f};
  for (int anchor = 0; anchor < 9; ++anchor) {
    SCOPED_TRACE(anchor);
    EXPECT_EQ(toast->SetPosition(anchor)->SetAlligment(anchor), toast);
    // Anchors run row by row from the upper left. Anchor 5 has column 5 % 3 = 2 and row 5 / 3 = 1,
    // which gives (1, 0.5), the middle of the right edge.
    const engine::Vector2 expected(x[anchor % 3], y[anchor / 3]);
    EXPECT_EQ(rect->Pivot(), expected);
    EXPECT_EQ(rect->AnchorMin(), expected);
    EXPECT_EQ(rect->AnchorMax(), expected);
    EXPECT_EQ(toast->message->Alignment(), static_cast<engine::TextAnchor>(anchor));
  }
  // Out of range: left as it was.
  toast->SetPosition(9)->SetPosition(-1)->SetAlligment(12);
  // These are still the values of anchor 8, the last one set by the loop.
  EXPECT_EQ(rect->Pivot(), engine::Vector2(1.0f, 0.0f));
  EXPECT_EQ(toast->message->Alignment(), engine::TextAnchor::LowerRight);
}

TEST(ServiceMessageStandByTest, MissingTemplateGivesAToastThatDoesNothing) {
  engine::test::TestEngine t;
  ServiceMessage* toast = ServiceMessage::Show("nobody sees this", 1.0f);
  ASSERT_TRUE(toast->IsStandBy());
  EXPECT_TRUE(t.HasLog("ServiceMessage template is missing from the resources: ServiceMessage"));
  EXPECT_EQ(toast->gameObject(), ServiceContainer::Container());
  EXPECT_EQ(toast->SetPosition(4)->SetAlligment(4)->SetMessage("x"), toast);
  ServiceMessage::Hide(0.0f);
  t.StepSeconds(2.0);
  // The stand-by toast sits on the shared service container itself, so hiding it must not
  // deactivate that object.
  EXPECT_TRUE(ServiceContainer::Container()->ActiveSelf());
  EXPECT_EQ(ServiceMessage::Show("again", 0.0f), toast);
}

}  // namespace
}  // namespace framework
