// Every boundary that runs foreign code logs a caught exception with its prefix and
// goes on with the next piece of work.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/testing/TestEngine.h"
#include "framework/events/SafeEvent.h"
#include "framework/timing/DelayedCallHandler.h"
#include "framework/timing/NextFrameCall.h"

namespace framework {
namespace {

TEST(BoundaryTest, CaughtExceptionsAreLoggedWithTheirPrefixAndWorkGoesOn) {
  struct Case {
    const char* prefix;
    // Sets up a throwing callback, then one that must still run (counting into `after`).
    std::function<void(int& after)> arrange;
    double seconds;
    int expected;
  };
  SafeEvent<> event;
  const std::vector<Case> cases = {
      {"SafeEvent",
       [&](int& after) {
         event += [] { throw std::runtime_error("boom"); };
         event += [&after] { ++after; };
         event.Invoke();
       },
       0.0, 1},
      {"NextFrameCall",
       [](int& after) {
         NextFrameCall::Add([] { throw std::runtime_error("boom"); });
         NextFrameCall::Add([&after] { ++after; });
       },
       0.02, 1},
      {"RoutineHandler.Wait",
       [](int& after) {
         DelayedCallHandler::InvokeRepeating(
             [&after] {
               ++after;
               throw std::runtime_error("boom");
             },
             0.1f);
       },
       0.35, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    engine::test::TestEngine t;
    int after = 0;
    c.arrange(after);
    t.StepSeconds(c.seconds);
    EXPECT_TRUE(t.HasLog(std::string("CatchedException: ") + c.prefix + " runtime_error - boom",
                         engine::LogType::Exception));
    EXPECT_EQ(after, c.expected);
  }
}

}  // namespace
}  // namespace framework
