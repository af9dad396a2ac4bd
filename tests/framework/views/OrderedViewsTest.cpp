/*
 * Exercises the stack that decides which views are visible. Views enter with an order, and those
 * sharing the highest order are shown while the rest are hidden; each change of the stack passes
 * through OnVisibilityChanged, which the test views record. The stack is reached through static
 * calls, so every test runs inside a fixture with its own TestEngine. Later tests cover views that
 * die or throw, a full-screen ad that hides everything, and the scene components that join and
 * leave by being switched on and off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/TestEngine.h"
#include "framework/application/PauseManager.h"
#include "framework/views/ExternalLinkComponent.h"
#include "framework/views/OrderedSceneObject.h"
#include "framework/views/OrderedViewsManager.h"

namespace framework {
namespace {

// A view that remembers what it was told.
struct View : IOrderedView {
  // Keeps the whole history, not just the last state, so tests can tell a repeated notice from
  // none.
  std::vector<bool> told;
  bool throws = false;
  void OnVisibilityChanged(bool visible) override {
    told.push_back(visible);
    // Throws only after recording, so the call still shows in the history.
    if (throws) throw std::runtime_error("view broke");
  }
  // A view that was never told anything counts as hidden.
  bool Visible() const { return !told.empty() && told.back(); }
};

// The orders from the top down.
std::vector<int> Orders() {
  std::vector<int> orders;
  for (auto node = OrderedViewsManager::topNode(); node; node = node->down()) orders.push_back(node->order);
  return orders;
}

class OrderedViewsTest : public ::testing::Test {
 protected:
  // Declared before the views, so the engine is built first and outlives them.
  engine::test::TestEngine t;
  View a, b, c;
};

TEST_F(OrderedViewsTest, EmptyStack) {
  EXPECT_EQ(OrderedViewsManager::GetNextOrder(), 1);
  EXPECT_FALSE(OrderedViewsManager::IsVisibilityAny());
  // A null view is logged as an error and leaves the stack as it was.
  OrderedViewsManager::AddView(nullptr);
  OrderedViewsManager::RemoveView(nullptr);
  EXPECT_TRUE(t.HasLog("Ordered Views: You trying add is NULL", engine::LogType::Error));
  EXPECT_TRUE(t.HasLog("Ordered Views: You trying remove is NULL view", engine::LogType::Error));
  EXPECT_EQ(OrderedViewsManager::Count(), 0);
}

TEST_F(OrderedViewsTest, OnlyTheTopOrderIsVisible) {
  // Without an order a view takes GetNextOrder, one above the current top, so these get 1, 2 and 3
  // and each covers the one before.
  OrderedViewsManager::AddView(&a);
  OrderedViewsManager::AddView(&b);
  OrderedViewsManager::AddView(&c);
  EXPECT_EQ(Orders(), std::vector<int>({3, 2, 1}));
  EXPECT_TRUE(c.Visible());
  EXPECT_FALSE(b.Visible());
  EXPECT_FALSE(a.Visible());
  EXPECT_EQ(OrderedViewsManager::GetNextOrder(), 4);
  EXPECT_TRUE(OrderedViewsManager::IsVisibilityAny());
  OrderedViewsManager::RemoveView(&c);
  EXPECT_TRUE(b.Visible());
  EXPECT_FALSE(a.Visible());
  // The removed view is told nothing.
  EXPECT_EQ(c.told, std::vector<bool>({true}));
  // The list runs from the bottom to the top: first is the lowest view, last the one shown.
  EXPECT_EQ(OrderedViewsManager::first()->value(), &a);
  EXPECT_EQ(OrderedViewsManager::last()->value(), &b);
}

TEST_F(OrderedViewsTest, EqualHighestOrdersShowTogether) {
  OrderedViewsManager::AddView(&a, 5);
  OrderedViewsManager::AddView(&b, 5);
  OrderedViewsManager::AddView(&c, 2);
  EXPECT_TRUE(a.Visible());
  EXPECT_TRUE(b.Visible());
  EXPECT_FALSE(c.Visible());
  // The one added last is nearest the top.
  EXPECT_EQ(OrderedViewsManager::topNode()->value(), &b);
}

TEST_F(OrderedViewsTest, ViewAddedBelowIsToldHiddenAtOnceAndShowsWhenTheHigherOnesLeave) {
  OrderedViewsManager::AddView(&a, 10);
  OrderedViewsManager::AddView(&b, 3);
  // Told exactly once, although nothing visible changed: a new view always learns its state on
  // being added here.
  EXPECT_EQ(b.told, std::vector<bool>({false}));
  EXPECT_TRUE(t.HasLog("Your order: 3 < top order: 10 of framework::(anonymous namespace)::View"));
  // Lower still: to the bottom, the order of the stack intact.
  OrderedViewsManager::AddView(&c, -7);
  View d;
  OrderedViewsManager::AddView(&d, 3);
  // The second view of order 3 goes above the first one, but below 10. Removing the 10 then shows
  // both, and the -7 has to wait until both have left.
  EXPECT_EQ(Orders(), std::vector<int>({10, 3, 3, -7}));
  EXPECT_EQ(OrderedViewsManager::topNode()->down()->value(), &d);
  OrderedViewsManager::RemoveView(&a);
  EXPECT_TRUE(b.Visible());
  EXPECT_TRUE(d.Visible());
  EXPECT_FALSE(c.Visible());
  OrderedViewsManager::RemoveView(&b);
  OrderedViewsManager::RemoveView(&d);
  EXPECT_TRUE(c.Visible());
}

TEST_F(OrderedViewsTest, ReAddingMovesInsteadOfDuplicating) {
  OrderedViewsManager::AddView(&a);
  OrderedViewsManager::AddView(&b);
  const auto toldBefore = b.told;
  // No order is passed, yet the view keeps order 2 and is not raised to 3.
  OrderedViewsManager::AddView(&b);  // already in the top group: nothing happens
  EXPECT_EQ(b.told, toldBefore);
  EXPECT_EQ(OrderedViewsManager::Count(), 2);
  // Moves the view from order 1 to 8 and keeps the count at two; the view it overtakes is hidden.
  OrderedViewsManager::AddView(&a, 8);
  EXPECT_EQ(Orders(), std::vector<int>({8, 2}));
  EXPECT_TRUE(a.Visible());
  EXPECT_FALSE(b.Visible());
  OrderedViewsManager::AddView(&a, 1);
  EXPECT_EQ(Orders(), std::vector<int>({2, 1}));
  EXPECT_TRUE(b.Visible());
  EXPECT_FALSE(a.Visible());
}

TEST_F(OrderedViewsTest, LostViewsAreSweptAndTheGroupBelowShows) {
  OrderedViewsManager::AddView(&a);
  auto gone = std::make_unique<View>();
  OrderedViewsManager::AddView(gone.get());
  // Frees the view without RemoveView. The stack finds this out on the next Refresh, warns with
  // the order and shows what lies below.
  gone.reset();
  OrderedViewsManager::Refresh();
  EXPECT_TRUE(t.HasLog("Ordered Views: The view with order 2 was removed from memory before `this.RemoveView()` was called.",
                       engine::LogType::Warning));
  EXPECT_EQ(OrderedViewsManager::Count(), 1);
  EXPECT_TRUE(a.Visible());
  // A stack of only lost views: the next view starts afresh.
  OrderedViewsManager::RemoveView(&a);
  auto lost = std::make_unique<View>();
  OrderedViewsManager::AddView(lost.get(), 4);
  lost.reset();
  // Were the lost view of order 4 still counted, it would cover this one of order 2. It is swept
  // first, so the new view is alone and visible.
  OrderedViewsManager::AddView(&b, 2);
  EXPECT_EQ(Orders(), std::vector<int>({2}));
  EXPECT_TRUE(b.Visible());
}

TEST_F(OrderedViewsTest, ViewThatThrowsIsLoggedWithItsTypeAndDropped) {
  OrderedViewsManager::AddView(&a);
  // Must be set before adding, because AddView calls OnVisibilityChanged right away. The exception
  // does not reach the caller.
  b.throws = true;
  OrderedViewsManager::AddView(&b);
  EXPECT_TRUE(t.HasLog("Ordered View framework::(anonymous namespace)::View runtime_error - view broke",
                       engine::LogType::Exception));
  // The broken view left the stack; the one below it shows again.
  EXPECT_EQ(OrderedViewsManager::Count(), 1);
  EXPECT_EQ(OrderedViewsManager::topNode()->value(), &a);
  EXPECT_TRUE(a.Visible());
}

TEST_F(OrderedViewsTest, FullScreenAdHidesEveryViewUntilItCloses) {
  OrderedViewsManager::AddView(&a);
  OrderedViewsManager::AddView(&b);
  PauseManager::NotifyFullscreenAdVisibility(true);
  EXPECT_FALSE(OrderedViewsManager::IsVisibilityAny());
  EXPECT_FALSE(a.Visible());
  EXPECT_FALSE(b.Visible());
  // A view added during the ad takes its place in the stack but stays hidden; it is the one shown
  // when the ad closes.
  OrderedViewsManager::AddView(&c);
  EXPECT_FALSE(c.Visible());
  // Notices are not counted: two openings are undone by a single closing.
  PauseManager::NotifyFullscreenAdVisibility(true);  // repeated notice: nothing new
  PauseManager::NotifyFullscreenAdVisibility(false);
  EXPECT_TRUE(c.Visible());
  EXPECT_FALSE(b.Visible());
  EXPECT_FALSE(a.Visible());
}

TEST_F(OrderedViewsTest, SceneObjectsShowAndHideThemselvesAndLeaveWhenTheirOwnerDeactivatesThem) {
  // The component puts itself on the stack when created. Its first showing comes before the
  // listeners are attached, so it is not counted in shown.
  auto* first = engine::GameObject::Create("first")->AddComponent<OrderedSceneObject>();
  int shown = 0, hidden = 0;
  first->OnShown += [&] { ++shown; };
  first->OnHide += [&] { ++hidden; };
  first->OnHide += [] { throw std::logic_error("bad listener"); };
  auto* second = engine::GameObject::Create("second")->AddComponent<OrderedSceneObject>();
  // The stack hid the first object; a throwing listener is dropped, the view stays.
  EXPECT_FALSE(first->gameObject()->ActiveSelf());
  EXPECT_EQ(hidden, 1);
  EXPECT_TRUE(t.HasLog("logic_error - bad listener", engine::LogType::Exception));
  EXPECT_EQ(OrderedViewsManager::Count(), 2);
  // Being switched off by its owner takes the object off the stack, while being switched off by
  // the stack, as happened to the first object, keeps it there. Mixing the two up would lose every
  // covered object.
  second->gameObject()->SetActive(false);  // its owner closes it
  EXPECT_EQ(OrderedViewsManager::Count(), 1);
  EXPECT_TRUE(first->gameObject()->ActiveSelf());
  EXPECT_EQ(shown, 1);
  first->gameObject()->SetActive(false);
  EXPECT_EQ(OrderedViewsManager::Count(), 0);
  // Destroying an object on the stack takes it off quietly.
  auto* third = engine::GameObject::Create("third")->AddComponent<OrderedSceneObject>();
  EXPECT_EQ(OrderedViewsManager::Count(), 1);
  engine::Object::Destroy(third->gameObject());
  // Destroy takes effect during the frame, so the count is checked after a step.
  t.Step();
  EXPECT_EQ(OrderedViewsManager::Count(), 0);
  EXPECT_FALSE(t.HasLog("was removed from memory"));
}

TEST_F(OrderedViewsTest, StaticExternalLinkShowsOnlyWhileNothingCoversIt) {
  auto* go = engine::GameObject::Create("link");
  // Created inactive so that is_static and the listeners are in place before the link joins the
  // stack.
  go->SetActive(false);
  auto* link = go->AddComponent<ExternalLinkComponent>();
  link->is_static = true;
  bool showing = false;
  link->OnExternalLinkShow += [&] { showing = true; };
  link->OnExternalLinkHide += [&] { showing = false; };
  go->SetActive(true);
  EXPECT_TRUE(showing);
  OrderedViewsManager::AddView(&a);
  EXPECT_FALSE(showing);
  // The static link sits at -100, and the next order is still top plus one, so an ordinary view
  // gets -99 and covers it.
  EXPECT_EQ(Orders(), std::vector<int>({-99, -100}));
  EXPECT_TRUE(go->ActiveSelf());  // the link switches nothing itself
  OrderedViewsManager::RemoveView(&a);
  EXPECT_TRUE(showing);
  go->SetActive(false);
  EXPECT_EQ(OrderedViewsManager::Count(), 0);
}

}  // namespace
}  // namespace framework
