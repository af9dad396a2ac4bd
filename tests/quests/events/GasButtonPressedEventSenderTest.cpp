/*
 * Checks that pressing and releasing the pedal object each publish one GasButtonPressed on the
 * shared bus, in that order.
 */
#include "quests/events/GasButtonPressedEventSender.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/ExecuteEvents.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"

namespace quests {
namespace {

TEST(GasButtonPressedEventSenderTest, PressAndReleaseOfThePedal) {
  engine::test::TestEngine engine;
  auto* pedal = engine::GameObject::Create("gas");
  pedal->AddComponent<GasButtonPressedEventSender>();
  std::vector<bool> heard;
  QuestsContext::EventBus().AddListener<GasButtonPressed>([&](const GasButtonPressed& e) {
    // The two flags must be opposite in each event, so recording the pressed one is enough.
    EXPECT_NE(e.IsPressed(), e.IsReleased());
    heard.push_back(e.IsPressed());
  });
  engine::PointerEventData data;
  // The handlers are called on the object directly through their interfaces, so no canvas or
  // pointer position is needed.
  engine::ExecuteEvents::Execute(pedal, data, &engine::IPointerDownHandler::OnPointerDown);
  engine::ExecuteEvents::Execute(pedal, data, &engine::IPointerUpHandler::OnPointerUp);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace quests
