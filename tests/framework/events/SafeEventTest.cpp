/*
 * Subscribes counting objects to SafeEvent and compares the calls they receive with the rules of
 * the event. Handlers are compared by what they are bound to, which makes duplicates and removals
 * work. Several tests change the subscriber list from inside a running call, so the order of
 * subscription decides the outcome. The others cover a subscriber that throws and one whose object
 * is destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestEngine.h"
#include "framework/events/SafeEvent.h"

namespace framework {
namespace {

struct Subscriber {
  int calls = 0;
  void Hit() { ++calls; }
  // Counts before throwing, so a call that fails still shows up in calls.
  void Throw() {
    ++calls;
    throw std::runtime_error("boom");
  }
};

using Event = SafeEvent<>;
// Makes a new handler at each call. Handlers bound to the same object and method are equal, so e
// -= Hit(b) can remove a subscription made with another handler.
Event::Handler Hit(Subscriber& s) { return Event::Handler::Bind(&s, &Subscriber::Hit); }

TEST(SafeEventTest, SubscriptionRules) {
  struct Case {
    const char* name;
    std::function<void(Event&, Subscriber&, Subscriber&)> subscribe;
    int count;
    int callsA, callsB;
  };
  const std::vector<Case> cases = {
      {"same method of the same object twice", [](Event& e, Subscriber& a, Subscriber&) { e += Hit(a), e += Hit(a); },
       1, 1, 0},
      {"two objects", [](Event& e, Subscriber& a, Subscriber& b) { e += Hit(a), e += Hit(b); }, 2, 1, 1},
      {"empty action on an empty event", [](Event& e, Subscriber&, Subscriber&) { e += Event::Handler{}; }, 0, 0, 0},
      {"removing one not subscribed", [](Event& e, Subscriber& a, Subscriber& b) { e += Hit(a), e -= Hit(b); }, 1, 1, 0},
      {"removing the last leaves a usable event",
       [](Event& e, Subscriber& a, Subscriber& b) { e += Hit(a), e -= Hit(a), e += Hit(b); }, 1, 0, 1},
      {"a copy of a lambda action is the same subscriber",
       [](Event& e, Subscriber& a, Subscriber&) {
         // Both subscriptions copy the same h, so they share its identity and the second adds
         // nothing.
         Event::Handler h = [&a] { a.Hit(); };
         e += h, e += h;
       },
       1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Event e;
    Subscriber a, b;
    c.subscribe(e, a, b);
    EXPECT_EQ(e.Count(), c.count);
    EXPECT_EQ(static_cast<bool>(e), c.count > 0);
    e.Invoke();
    EXPECT_EQ(a.calls, c.callsA);
    EXPECT_EQ(b.calls, c.callsB);
  }
}

TEST(SafeEventTest, ThrowingSubscriberIsLoggedAndDroppedWhileTheOthersRun) {
  engine::test::TestEngine t;
  Subscriber a, b, c;
  Event e;
  e += Hit(a);
  e += Event::Handler::Bind(&b, &Subscriber::Throw);
  e += Hit(c);
  e.Invoke();
  EXPECT_EQ(a.calls + b.calls + c.calls, 3);
  EXPECT_TRUE(t.HasLog("CatchedException: SafeEvent runtime_error - boom", engine::LogType::Exception));
  // The second pass tells the two outcomes apart: b stays at one call because it was dropped,
  // while its neighbours reach two.
  e.Invoke();
  EXPECT_EQ(b.calls, 1);
  EXPECT_EQ(a.calls, 2);
  EXPECT_EQ(c.calls, 2);
  EXPECT_EQ(e.Count(), 2);
}

TEST(SafeEventTest, SubscriberRemovedDuringTheWalkIsNeverCalled) {
  // The first subscriber removes the one right after it, and itself.
  Subscriber a, b, c;
  Event e;
  Event::Handler first = [&] {
    a.Hit();
    e -= Hit(b);
  };
  e += first;
  e += Hit(b);
  e += Hit(c);
  // The event holds its own copy of first, and the removal finds it by equality. In the first pass
  // a runs and removes b, c still gets its turn although the list has shrunk, and then this
  // handler removes first. The second pass therefore raises c alone.
  e += [&] { e -= first; };
  e.Invoke();
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 0);
  EXPECT_EQ(c.calls, 1);
  EXPECT_EQ(e.Count(), 2);  // c and the remover
  e.Invoke();
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(c.calls, 2);
}

TEST(SafeEventTest, SubscriberAddedDuringTheWalkRunsInThatPassUnlessTheLastWasRunning) {
  for (bool addedByLast : {false, true}) {
    SCOPED_TRACE(addedByLast ? "added by the last subscriber" : "added by the first subscriber");
    Subscriber a, b, late;
    Event e;
    // Adding from the first subscriber lengthens the list while others are still to come, so late
    // is reached in the same pass. In the second pass the addition is a duplicate, and late ends
    // at 2. Added by the last subscriber, it waits for the next pass: 0, then 1.
    e += [&] {
      a.Hit();
      if (!addedByLast) e += Hit(late);
    };
    e += [&] {
      b.Hit();
      if (addedByLast) e += Hit(late);
    };
    e.Invoke();
    EXPECT_EQ(late.calls, addedByLast ? 0 : 1);
    e.Invoke();
    EXPECT_EQ(late.calls, addedByLast ? 1 : 2);
  }
}

TEST(SafeEventTest, InvokeAndClearKeepsOnlyTheSubscriptionsMadeDuringTheCalls) {
  Subscriber a, b;
  Event e;
  // Hit(a) is a different subscriber from again, though both raise a.calls. InvokeAndClear drops
  // again and Hit(b) but must not wipe out the Hit(a) added while it runs.
  Event::Handler again = [&] {
    a.Hit();
    e += Hit(a);
  };
  e += again;
  e += Hit(b);
  e.InvokeAndClear();
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
  ASSERT_EQ(e.Count(), 1);
  e.Invoke();
  EXPECT_EQ(a.calls, 2);  // the new subscription
  EXPECT_EQ(b.calls, 1);
}

// Being a Behaviour ties the handler to an engine object, so the event can notice that its
// subscriber was destroyed.
class Listener : public engine::Behaviour {
 public:
  void OnEvent(int value) { sum += value; }
  int sum = 0;
};

TEST(SafeEventTest, SubscriberOfADestroyedObjectIsDropped) {
  engine::test::TestEngine t;
  auto* listener = engine::GameObject::Create("listener")->AddComponent<Listener>();
  SafeEvent<int> e;
  e += SafeEvent<int>::Handler::Bind(listener, &Listener::OnEvent);
  e.Invoke(2);
  EXPECT_EQ(listener->sum, 2);
  engine::Object::DestroyImmediate(listener->gameObject());
  // The count falls without an Invoke in between. The listener pointer must not be read from here
  // on, which is why sum is checked before the destruction.
  EXPECT_EQ(e.Count(), 0);
  e.Invoke(3);  // must not touch the destroyed listener
  EXPECT_FALSE(e);
}

}  // namespace
}  // namespace framework
