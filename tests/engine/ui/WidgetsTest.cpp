/*
 * Drives a scroll view, a circular snap list and an animator over simulated frames and checks
 * where they come to rest. Drags are queued as pointer samples on the event system, and Flush
 * steps the engine until they are handled; the steps after it let the widget glide, spring back or
 * snap. Sixty steps make one second, so step counts stand for durations.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CircularSnapList.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SnapListBox.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::test {
namespace {

using WidgetsTest = UiFixture;

TEST_F(WidgetsTest, ScrollViewDragsWithinItsContentAndGlides) {
  RectTransform* view = Box("View", Root(), Vector2(100, 100), Vector2(300, 300));
  view->gameObject()->AddComponent<Image>();
  view->gameObject()->AddComponent<Mask>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetHorizontal(false);
  RectTransform* content = RectTransform::Create("Content", view);  // 300 x 900, top at the view's top
  // Anchored and pivoted at the top, the content's y is the distance scrolled. The range is 900 -
  // 300 = 600, so the normalized position runs from 1 at y = 0 down to 0 at y = 600.
  content->SetAnchors(Vector2(0, 1), Vector2(1, 1));
  content->SetPivot(Vector2(0.5f, 1));
  content->SetSizeDelta(Vector2(0, 900));
  scroll->SetContent(content);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);

  // The pointer goes up 300 pixels in ten moves of 30 and ends 50 above the view's top edge, so
  // the drag has to go on outside the view.
  events_->Drag(Vector2(250, 150), Vector2(250, 450), 10);  // push the content up
  Flush();
  // The content follows the pointer from where the drag began (one 30-pixel move in).
  const float released = content->AnchoredPosition().y;
  // The move that starts the drag does not count, which leaves at least 300 - 30 = 270.
  EXPECT_GE(released, 270.0f);
  engine_.Step(5);
  EXPECT_GT(content->AnchoredPosition().y, released);  // and glides on
  engine_.Step(120);
  EXPECT_NEAR(content->AnchoredPosition().y, 600.0f, 1.0f);  // stopped at the far end
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-2f);

  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(content->AnchoredPosition().y, 600.0f, 1e-3f);
  // The content is already at its far end, so this drag pulls it beyond 600, and one second must
  // be enough to bring it back.
  events_->Drag(Vector2(250, 150), Vector2(250, 450), 10);  // past the end: springs back
  Flush();
  engine_.Step(60);
  EXPECT_NEAR(content->AnchoredPosition().y, 600.0f, 1.0f);
}

TEST_F(WidgetsTest, SnapListCentresBySelectionAndByDrag) {
  RectTransform* list = Box("MapList", Root(), Vector2(0, 400), Vector2(1920, 300));
  list->gameObject()->AddComponent<Image>();
  auto* snap = list->gameObject()->AddComponent<CircularSnapList>();
  snap->SetSpacing(400);
  snap->Populate(5, [](int id) {
    RectTransform* item = RectTransform::Create("Map" + std::to_string(id));
    item->SetSizeDelta(Vector2(300, 300));
    return item->gameObject();
  });
  std::vector<int> centred, ended;
  snap->onCenteredContentChanged.Add([&](int id) { centred.push_back(id); });
  snap->onMovementEnded.Add([&](int id) { ended.push_back(id); });
  EXPECT_EQ(snap->CenteredContentId(), 0);

  // Going forward from 0 to 4 would take four steps and centre 1, 2 and 3 on the way. The single
  // entry in "centred" below shows that the list took the one step back.
  ASSERT_TRUE(snap->SelectContentId(4));  // the shortest way: one step back round the circle
  engine_.StepUntil([&] { return !ended.empty(); }, 300);
  EXPECT_EQ(centred, std::vector<int>{4});
  EXPECT_EQ(ended, std::vector<int>{4});
  EXPECT_NEAR(dynamic_cast<RectTransform*>(snap->CenteredBox()->transform())->AnchoredPosition().x, 0.0f, 1e-3f);

  // The wait below ends as soon as this list has an entry, so the one from the selection has to go
  // first.
  ended.clear();
  // The height of 550 is the middle of the list, which spans 400 to 700. A move of 320 is more
  // than half the spacing of 400, so the list settles on the item after 4, which is 0 again.
  events_->Drag(Vector2(960, 550), Vector2(960 - 320, 550), 40);  // most of a step to the left, slowly
  Flush();
  engine_.StepUntil([&] { return !ended.empty(); }, 300);
  EXPECT_EQ(ended, std::vector<int>{0});
  // Only the ids 0 to 4 exist; any other is refused.
  EXPECT_FALSE(snap->SelectContentId(9));
}

TEST_F(WidgetsTest, AnimatorPlaysTriggersAndRewindsToTheFirstFrame) {
  RectTransform* popup = Box("Popup", Root(), Vector2(0, 0), Vector2(100, 40));
  popup->gameObject()->AddComponent<CanvasGroup>();
  auto* animator = popup->gameObject()->AddComponent<UiAnimator>();
  UiAnimationClip score{"scoreAnim", ClipWrapMode::Once,
                        {{"", AnimatedProperty::Position, {{0.0f, {0, 0, 0, 0}}, {0.5f, {0, 100, 0, 0}}}},
                         {"", AnimatedProperty::Alpha, {{0.0f, {1, 0, 0, 0}}, {0.5f, {0, 0, 0, 0}}}}}};
  animator->AddClip(score);
  animator->AddClip(UiAnimationClip{"Show", ClipWrapMode::Once, {{"", AnimatedProperty::Scale, {{0.0f, {0, 0, 0, 0}}, {0.25f, {1, 1, 1, 0}}}}}});
  // A clip lasts until its latest key, and an unknown name has length 0.
  EXPECT_FLOAT_EQ(animator->ClipLength("scoreAnim"), 0.5f);
  EXPECT_FLOAT_EQ(animator->ClipLength("missing"), 0.0f);

  animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  Time::SetTimeScale(0.0f);  // paused game: the real-time animator still runs
  animator->SetTrigger("Show");
  // Half a second is twice the length of the 0.25-second clip, so it has finished and the scale
  // rests on its last key.
  engine_.Step(30);
  EXPECT_EQ(popup->LocalScale(), Vector3(1, 1, 1));
  EXPECT_FALSE(animator->IsPlaying());

  animator->Play("scoreAnim");
  engine_.Step(15);
  // A quarter of a second is half of this clip, hence half of 100. An even motion covers about 3.3
  // units a frame, so the tolerance of 2 does not let a whole frame slip by.
  EXPECT_NEAR(popup->AnchoredPosition().y, 50.0f, 2.0f);
  animator->Rewind("scoreAnim");
  animator->Play("scoreAnim");
  // Sampling puts the rewound clip's first keys on the popup straight away. Stopping comes after
  // it, so the ten steps that follow cannot move the popup off that frame.
  animator->Sample();
  animator->Stop("scoreAnim");
  engine_.Step(10);
  EXPECT_EQ(popup->AnchoredPosition(), Vector2(0, 0));
  EXPECT_FLOAT_EQ(popup->gameObject()->GetComponent<CanvasGroup>()->Alpha(), 1.0f);
}

}  // namespace
}  // namespace engine::test
