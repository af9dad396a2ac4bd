// Loadable work items: sizes as text, https addresses, starting early or with the
// next transition, failures that still end the item, engine operations as items.

#include <gtest/gtest.h>

#include <stdexcept>

#include "content/scenes/wyn/LoadableAsyncOperation.h"
#include "content/scenes/wyn/LoadableExtensions.h"
#include "content/scenes/wyn/LoadableObject.h"
#include "engine/core/Time.h"
#include "tests/content/scenes/SceneFlowFixture.h"

namespace content::wyn {
namespace {

// Checks the work items at two levels: the static helpers for size text and address checks run
// over tables of cases, and the life of an item is driven frame by frame through the engine.
// Counter takes the place of real work; its run count shows whether a direct start or a transition
// executed it. Tests that need an item to begin outside InitScene let the start-up jump finish
// first.
TEST(LoadableObjectTest, BytesToStringPicksTheUnitAndRoundsToTwoDecimals) {
  struct Case {
    std::int64_t current, total;
    const char* text;
  };
  // The total alone picks the unit, and 1024 already counts as 1 Kb. 1536 of 1048576 is about
  // 0.0015 Mb and rounds to 0; 1023 of 1024 is 0.999 Kb and rounds to 1, so equal numbers in the
  // text do not prove that the item is complete.
  for (const Case& c : {Case{0, 500, "0/500 b"}, Case{2048, 4096, "2/4 Kb"}, Case{1536, 1048576, "0/1 Mb"},
                        Case{1572864, 12845056, "1.5/12.25 Mb"}, Case{1023, 1024, "1/1 Kb"}, Case{0, 0, "0/0 b"},
                        Case{5368709120LL, 10737418240LL, "5/10 Gb"}}) {
    EXPECT_EQ(LoadableObject::BytesToString(c.current, c.total), c.text) << c.current << "/" << c.total;
  }
}

TEST(LoadableObjectTest, IsValidURLAcceptsWellFormedAbsoluteHttpsOnly) {
  struct Case {
    const char* address;
    bool valid;
  };
  // The refused https rows break one part each: no host, a space in the host, a port above 65535,
  // an empty port, a host of dots only, brackets without an IPv6 address. The scheme is matched
  // without regard to case.
  for (const Case& c : {Case{"https://cdn.example.com/packs/main.bundle", true}, Case{"https://example.com", true},
                        Case{"HTTPS://Example.com:8443/a?b=c#d", true}, Case{"https://[::1]:443/x", true},
                        Case{"http://example.com/a", false}, Case{"packs/main.bundle", false},
                        Case{"/packs/main.bundle", false}, Case{"https://", false}, Case{"https:///path", false},
                        Case{"https://exa mple.com", false}, Case{"https://example.com:99999/", false},
                        Case{"https://example.com:/", false}, Case{"ftp://example.com", false}, Case{"", false},
                        Case{"https://..", false}, Case{"https://[zz]/", false}}) {
    EXPECT_EQ(LoadableObject::IsValidURL(c.address), c.valid) << c.address;
  }
}

class Counter : public LoadableObject {
 public:
  Counter(std::string id, bool fails = false) : LoadableObject(std::move(id)), fails(fails) {}
  float progress() const override { return 0.5f; }
  int runs = 0;
  void SetLength(std::int64_t bytes) { content_length = bytes; }

 protected:
  engine::Routine GetInstruction() override {
    // Counted before the first wait, so a direct start shows in runs without a frame step.
    ++runs;
    co_await engine::NextFrame{};
    // Thrown after a frame, so the failure comes out of the resumed routine and not out of the
    // call that started it.
    if (fails) throw std::runtime_error("counter broke");
  }

 private:
  bool fails;
};

TEST(LoadableObjectTest, LoadOnZeroSceneWaitsForTheTransitionInInitSceneAndStartsAtOnceElsewhere) {
  test::SceneFlow flow;
  auto early = std::make_shared<Counter>("early");
  early->LoadOnZeroScene();
  EXPECT_EQ(early->runs, 0) << "in InitScene the start-up transition runs it";
  ASSERT_TRUE(flow.StepUntilIdle());
  EXPECT_EQ(early->runs, 1);
  EXPECT_TRUE(early->isDone());

  auto now = std::make_shared<Counter>("now");
  now->LoadOnZeroScene();
  EXPECT_EQ(now->runs, 1) << "elsewhere it starts at once";
  // Just the new item is listed; the early one left with the transition that ran it.
  EXPECT_EQ(SceneLoaderBase::Loadables().size(), 1u);
  SceneLoaderBase::SwitchToScene("Second", 0.0f);
  ASSERT_TRUE(flow.StepUntilIdle());
  EXPECT_EQ(now->runs, 1) << "the transition only waited for it";
  EXPECT_TRUE(now->isDone());

  now->LoadForNextScene();
  EXPECT_TRUE(flow.t.HasLog("LoadableObject already loaded, but you try call LoadForNextScene().",
                            engine::LogType::Error));
}

TEST(LoadableObjectTest, AnItemStartedEarlyWhoseWorkFailsStillEnds) {
  test::SceneFlow flow;
  ASSERT_TRUE(flow.StepUntilIdle());
  auto broken = std::make_shared<Counter>("broken", true);
  // Started first and queued second, so the transition meets work that is already under way and
  // will throw.
  broken->LoadAsync();
  broken->LoadForNextScene();
  SceneLoaderBase::SwitchToScene("Second", 0.0f);
  ASSERT_TRUE(flow.StepUntilIdle(120)) << "the transition does not wait for ever";
  EXPECT_TRUE(broken->isDone());
  EXPECT_TRUE(flow.t.HasLog("counter broke"));
  EXPECT_EQ(flow.Active(), "Second");
}

TEST(LoadableObjectTest, ProgressBytesStringIsEmptyWithoutALength) {
  engine::test::TestEngine t;
  Counter item("sized");
  EXPECT_EQ(item.GetProgressBytesString(), "");
  item.SetLength(4096);
  // The fixed progress of 0.5 times 4096 gives 2048 bytes, hence 2 of 4 Kb.
  EXPECT_EQ(item.GetProgressBytesString(), "2/4 Kb");
}

TEST(LoadableObjectTest, TheEnumeratorsSawToothRisesAndFallsBackEveryTenThirdsOfASecond) {
  engine::test::TestEngine::Options options;
  options.frameStep = 0.25;
  engine::test::TestEngine t(options);
  // The item is never started, so its progress comes from game time alone: 0.3 per second, wrapped
  // at 1. After 3.5 s that is 1.05, which leaves 0.05.
  LoadableObject::LoadableEnumerator item("saw", engine::Routine{});
  t.Step(4);  // 1 s of game time
  EXPECT_NEAR(item.progress(), 0.3f, 1e-4f);
  t.Step(8);  // 3 s
  EXPECT_NEAR(item.progress(), 0.9f, 1e-4f);
  t.Step(2);  // 3.5 s: past 10/3 s, back near the start
  EXPECT_NEAR(item.progress(), 0.05f, 1e-4f);
}

TEST(LoadableObjectTest, AnOperationItemWithoutOperationIsDoneAndCallsBackAtOnce) {
  engine::test::TestEngine t;
  int calls = 0;
  auto none = LoadableExtensions::OnComplete(nullptr, [&](const std::shared_ptr<engine::AsyncOperation>&) { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(none->isDone());
  EXPECT_EQ(none->identifier(), "");
  EXPECT_THROW(none->OnComplete(nullptr), std::invalid_argument);

  auto op = std::make_shared<engine::AsyncOperation>();
  auto item = LoadableExtensions::OnComplete(op, [&](const std::shared_ptr<engine::AsyncOperation>& o) {
    // Adds 10 for the same operation and 100 for another. With the 1 from the null case, a total
    // of 11 proves one call with the right object.
    calls += o == op ? 10 : 100;
  });
  EXPECT_FALSE(item->isDone());
  EXPECT_FALSE(item->identifier().empty());
  // Finish calls back before it returns; no frame is stepped in between.
  op->Finish();
  EXPECT_EQ(calls, 11);
  EXPECT_TRUE(item->isDone());
}

}  // namespace
}  // namespace content::wyn
