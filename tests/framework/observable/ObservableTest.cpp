/*
 * Checks when observable values and lists raise their change events. A value raises only when the
 * write differs from what it holds, while a list wraps a vector, changes it in place and passes
 * that same vector to its listeners. The list cases run from a table, each on a fresh two-item
 * list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/observable/ObservableData.h"
#include "framework/observable/ObservableList.h"

namespace framework {
namespace {

TEST(ObservableDataTest, EqualWriteRaisesNothing) {
  ObservableData<int> coins(5);
  std::vector<int> seen;
  coins.OnChanged() += [&](const int& v) { seen.push_back(v); };
  coins.SetData(7);
  coins.SetData(7);
  // The comparison is with the current value, 7, and not with earlier ones, so going back to 5
  // raises again.
  coins.SetData(5);
  EXPECT_EQ(seen, (std::vector<int>{7, 5}));
  EXPECT_EQ(coins.Data(), 5);
}

TEST(ObservableListTest, ChangesThroughTheWrapperRaiseWithTheList) {
  struct Case {
    const char* name;
    void (*change)(ObservableList<std::string>&);
    int raised;
    std::vector<std::string> after;
  };
  // Clear raises even on an empty list, so calling it twice counts 2. Removing an absent item or
  // using a bad index changes nothing and raises nothing.
  const std::vector<Case> cases = {
      {"add", [](ObservableList<std::string>& l) { l.Add("c"); }, 1, {"a", "b", "c"}},
      {"insert", [](ObservableList<std::string>& l) { l.Insert(0, "z"); }, 1, {"z", "a", "b"}},
      {"set", [](ObservableList<std::string>& l) { l.Set(1, "y"); }, 1, {"a", "y"}},
      {"remove at", [](ObservableList<std::string>& l) { l.RemoveAt(0); }, 1, {"b"}},
      {"remove present", [](ObservableList<std::string>& l) { EXPECT_TRUE(l.Remove("a")); }, 1, {"b"}},
      {"remove absent", [](ObservableList<std::string>& l) { EXPECT_FALSE(l.Remove("q")); }, 0, {"a", "b"}},
      {"clear", [](ObservableList<std::string>& l) { l.Clear(), l.Clear(); }, 2, {}},
      {"notify", [](ObservableList<std::string>& l) { l.InvokeNotify(); }, 1, {"a", "b"}},
      {"bad index", [](ObservableList<std::string>& l) { EXPECT_THROW(l.RemoveAt(2), std::out_of_range); }, 0,
       {"a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> items{"a", "b"};
    // The wrapper works on items itself and not on a copy, which is why the listener can compare
    // addresses and the final check can read items directly.
    ObservableList<std::string> list(items);
    int raised = 0;
    list.OnChanged() += [&](const std::vector<std::string>& l) {
      ++raised;
      EXPECT_EQ(&l, &items);
    };
    c.change(list);
    EXPECT_EQ(raised, c.raised);
    EXPECT_EQ(items, c.after);  // the wrapped list itself changed
  }
}

TEST(ObservableListTest, BuiltWithoutAListStartsEmptyAndUsable) {
  // With no vector passed in, the wrapper has to provide its own storage before the first Add.
  ObservableList<int> list;
  EXPECT_EQ(list.Count(), 0);
  list.Add(4);
  EXPECT_EQ(list[0], 4);
  EXPECT_TRUE(list.Contains(4));
  EXPECT_EQ(list.IndexOf(5), -1);
}

}  // namespace
}  // namespace framework
