/*
 * Pins down the delivery rules of EventBus: matching by exact event type, the handling of
 * duplicates, changes to the list while an event is being published, throwing listeners and
 * destroyed owners. Listeners write into calls or a local list, so the tests compare both who ran
 * and in what order. All but the last test use a bus of their own; that one uses the bus shared
 * through QuestsContext.
 */
#include "quests/events/EventBus.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestEngine.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"

namespace quests {
namespace {

using BonusListener = EventBus::Listener<BonusEvent>;

// A listener object whose method identity the bus compares.
struct Recorder {
  std::vector<std::string>* calls;
  std::string name;
  void OnBonus(const BonusEvent& e) { calls->push_back(name + ":" + std::to_string(static_cast<int>(e.BonusType))); }
};

class EventBusTest : public ::testing::Test {
 protected:
  // Makes a new listener on each call, so two with the same name are still not the same listener
  // to the bus.
  BonusListener Named(const std::string& name) {
    return [this, name](const BonusEvent&) { calls.push_back(name); };
  }
  engine::test::TestEngine engine;
  EventBus bus;
  std::vector<std::string> calls;
};

// An IEventBusEvent listener does not hear a BonusEvent, and publishing IEventBusEvent itself
// reaches only that listener.
TEST_F(EventBusTest, DeliversOnlyToListenersOfExactlyThatType) {
  bus.AddListener<BonusEvent>(Named("bonus"));
  bus.AddListener<IEventBusEvent>([this](const IEventBusEvent&) { calls.push_back("marker"); });
  bus.AddListener<OvertakingEvent>([this](const OvertakingEvent&) { calls.push_back("overtake"); });
  bus.Invoke(BonusEvent(BonusType::NoTraffic));
  bus.Invoke(SignalEvent{});  // nobody listens: nothing happens
  EXPECT_EQ(calls, std::vector<std::string>{"bonus"});
  bus.Invoke(IEventBusEvent{});
  EXPECT_EQ(calls, (std::vector<std::string>{"bonus", "marker"}));
}

TEST_F(EventBusTest, SameListenerTwiceIsCalledTwiceAndRemovedOnce) {
  Recorder a{&calls, "a"};
  // Binding the same object and method twice gives listeners the bus treats as equal, so removing
  // bound takes away one of the two entries, whichever Bind call made it.
  auto bound = BonusListener::Bind(&a, &Recorder::OnBonus);
  bus.AddListener<BonusEvent>(bound);
  bus.AddListener<BonusEvent>(BonusListener::Bind(&a, &Recorder::OnBonus));
  bus.Invoke(BonusEvent(BonusType::MaxPower));
  EXPECT_EQ(calls, (std::vector<std::string>{"a:2", "a:2"}));
  bus.RemoveListener<BonusEvent>(bound);
  // Removing a listener that was never added, or one for a type with no listeners, changes
  // nothing.
  bus.RemoveListener<BonusEvent>(Named("never added"));
  bus.RemoveListener<OvertakingEvent>(+[](const OvertakingEvent&) {});
  EXPECT_EQ(bus.ListenerCount<BonusEvent>(), 1u);
}

// A publication runs over the listeners present when it began: one that removes itself does not
// make a neighbour be skipped, and one added meanwhile first hears the next event.
TEST_F(EventBusTest, ChangesDuringAPublication) {
  struct Case {
    const char* name;
    int mutatingIndex;                   // which of the three listeners changes the list
    bool addsOne;                        // adds a listener, else removes itself
    std::vector<std::string> firstRun;
    std::vector<std::string> secondRun;
  };
  const Case cases[] = {
      {"first removes itself", 0, false, {"0", "1", "2"}, {"1", "2"}},
      {"middle removes itself", 1, false, {"0", "1", "2"}, {"0", "2"}},
      {"last removes itself", 2, false, {"0", "1", "2"}, {"0", "1"}},
      {"one added waits for the next", 0, true, {"0", "1", "2"}, {"0", "1", "2", "late"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EventBus local;
    std::vector<std::string> seen;
    std::vector<BonusListener> listeners;
    for (int i = 0; i < 3; ++i) {
      // The listener finds itself through its index in listeners, because removal needs an equal
      // listener; i is captured by value as the loop variable is gone when the event arrives.
      listeners.push_back([&, i](const BonusEvent&) {
        seen.push_back(std::to_string(i));
        if (i != c.mutatingIndex) return;
        if (c.addsOne) {
          // This runs in both publications, so the second adds another late listener. That one
          // waits in turn, which is why the second run shows "late" once.
          local.AddListener<BonusEvent>([&](const BonusEvent&) { seen.push_back("late"); });
        } else {
          local.RemoveListener<BonusEvent>(listeners[i]);
        }
      });
    }
    // Registered only after the vector is full, so that listeners no longer changes when the
    // callbacks read it.
    for (auto& l : listeners) local.AddListener<BonusEvent>(l);
    local.Invoke(BonusEvent{});
    EXPECT_EQ(seen, c.firstRun);
    seen.clear();
    local.Invoke(BonusEvent{});
    EXPECT_EQ(seen, c.secondRun);
  }
}

// One listener throws a standard exception, whose type and text go into the log, the other a plain
// int, which has no text to give. Both are caught and logged, hence the count of 2, and "after"
// still runs.
TEST_F(EventBusTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
  bus.AddListener<BonusEvent>(Named("before"));
  bus.AddListener<BonusEvent>(+[](const BonusEvent&) { throw std::runtime_error("tracker broke"); });
  bus.AddListener<BonusEvent>(+[](const BonusEvent&) { throw 42; });
  bus.AddListener<BonusEvent>(Named("after"));
  bus.Invoke(BonusEvent{});
  EXPECT_EQ(calls, (std::vector<std::string>{"before", "after"}));
  EXPECT_TRUE(engine.HasLog("EventBus BonusEvent runtime_error - tracker broke", engine::LogType::Exception));
  EXPECT_EQ(engine.CountLogs(engine::LogType::Exception), 2);
}

struct Listening : engine::Behaviour {
  int heard = 0;
  void OnOvertake(const OvertakingEvent&) { ++heard; }
};

// Binding to an engine object lets the bus notice that its owner is gone. The counter is read
// before the destruction because it dies with the owner; afterwards only the absence of errors can
// be checked.
TEST_F(EventBusTest, ListenersOfDestroyedObjectsAreSkippedAndTheBusIsShared) {
  auto* owner = engine::GameObject::Create("tracker")->AddComponent<Listening>();
  auto& shared = QuestsContext::EventBus();
  EXPECT_EQ(&shared, &QuestsContext::EventBus());
  shared.AddListener<OvertakingEvent>(EventBus::Listener<OvertakingEvent>::Bind(owner, &Listening::OnOvertake));
  shared.Invoke(OvertakingEvent{});
  EXPECT_EQ(owner->heard, 1);
  engine::Object::DestroyImmediate(owner->gameObject());
  shared.Invoke(OvertakingEvent{});  // must not touch the destroyed owner
  EXPECT_EQ(engine.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace quests
