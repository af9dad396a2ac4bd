/*
 * Covers the queue of actions that run in the next frame: order, collapsing of repeated requests,
 * saving of preferences and calls handed over from worker threads. Actions are queued first,
 * checked to be still waiting, and then released by a step. What is added while the queue runs
 * belongs to the following frame, a rule that several expected values rest on.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/testing/TestEngine.h"
#include "framework/services/ServiceContainer.h"
#include "framework/timing/MainThreadDispatcher.h"
#include "framework/timing/NextFrameCall.h"

namespace framework {
namespace {

// A plain function has an address that can be compared, so the queue can recognise it as the same
// call and look it up.
int counted = 0;
void Count() { ++counted; }

TEST(NextFrameCallTest, RunsInTheNextFrameAndCollapsesOneTimeCalls) {
  struct Case {
    bool oneTime;
    int runs;
  };
  for (const Case& c : {Case{false, 2}, Case{true, 1}}) {
    SCOPED_TRACE(c.oneTime ? "AddOneTimeCall" : "Add");
    engine::test::TestEngine t;
    // The counter is global and outlives the engine of the previous pass.
    counted = 0;
    for (int i = 0; i < 2; ++i) {
      c.oneTime ? NextFrameCall::AddOneTimeCall(&Count) : NextFrameCall::Add(&Count);
    }
    EXPECT_TRUE(NextFrameCall::Contains(&Count));
    EXPECT_EQ(counted, 0);
    t.Step();
    EXPECT_EQ(counted, c.runs);
    EXPECT_FALSE(NextFrameCall::Contains(&Count));
  }
}

TEST(NextFrameCallTest, ActionAddedWhileTheQueueRunsWaitsForTheFollowingFrame) {
  engine::test::TestEngine t;
  std::vector<long long> frames;
  NextFrameCall::Add([&] {
    frames.push_back(engine::Time::FrameCount());
    NextFrameCall::Add([&] { frames.push_back(engine::Time::FrameCount()); });
  });
  t.Step(3);
  // Frame 1 runs the outer action, which queues the inner one; frame 2 runs that, and frame 3 has
  // nothing left.
  EXPECT_EQ(frames, (std::vector<long long>{1, 2}));
}

// The value stored in the preference file on disk, read beside the engine's connection.
std::optional<int> StoredInt(const std::filesystem::path& file, const char* key) {
  sqlite3* db = nullptr;
  std::optional<int> value;
  // Opened read-only so that a missing file is not created by looking at it. A failed open or
  // query, or a missing row, leaves the result empty.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
      if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
    }
    // Finalized before the close, since SQLite refuses to close a connection with a live
    // statement. Both calls accept null, so the failed paths can share them.
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

TEST(NextFrameCallTest, SavePrefsSavesOnceInTheNextFrame) {
  engine::test::TestEngine t;
  const auto file = t.DataPath() / "prefs.db";
  engine::PlayerPrefs::SetInt("coins", 1);
  NextFrameCall::SavePrefs();
  NextFrameCall::SavePrefs();
  // Queued after the save: a third request during the next frame's run.
  NextFrameCall::Add([] {
    engine::PlayerPrefs::SetInt("coins", 2);
    NextFrameCall::SavePrefs();
  });
  EXPECT_EQ(StoredInt(file, "coins"), std::nullopt);
  t.Step();
  // Still 1, although the queued action has already set 2 in memory: the save ran before it, and
  // the request it made waits for the next step.
  EXPECT_EQ(StoredInt(file, "coins"), 1);
  t.Step();
  EXPECT_EQ(StoredInt(file, "coins"), 2);
}

TEST(NextFrameCallTest, WorkerThreadCallsRunOnTheMainThreadWithoutMakingObjectsThere) {
  for (bool agentFirst : {true, false}) {
    SCOPED_TRACE(agentFirst ? "agent exists" : "no agent yet");
    engine::test::TestEngine t;
    if (agentFirst) AgentObject<NextFrameCall>::CheckAgent();
    std::atomic<int> runs{0};
    std::atomic<int> offMain{0};
    auto work = [&] {
      for (int i = 0; i < 250; ++i) {
        MainThreadDispatcher::Enqueue([&] {
          ++runs;
          // Adds 1 for a call that runs on another thread, so the sum has to stay 0.
          offMain += !engine::MainThread::IsMainThread();
        });
      }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) workers.emplace_back(work);
    for (auto& w : workers) w.join();
    // Checked before the step: without an agent made beforehand, queueing from the workers must
    // not have created the container.
    EXPECT_EQ(engine::GameObject::Find(ServiceContainer::kContainerName) != nullptr, agentFirst);
    EXPECT_EQ(runs, 0);
    t.Step();
    // Four workers with 250 calls each, and one frame runs them all.
    EXPECT_EQ(runs, 1000);
    EXPECT_EQ(offMain, 0);
    EXPECT_NE(NextFrameCall::Instance(), nullptr);
  }
}

TEST(NextFrameCallTest, EmptyActionIsRefused) {
  engine::test::TestEngine t;
  NextFrameCall::Add(engine::Action<>{});
  EXPECT_TRUE(t.HasLog("NextFrameCall Please remove call to empty Action", engine::LogType::Error));
  // The refusal comes before an agent is made, so there is no container either.
  EXPECT_EQ(engine::GameObject::Find(ServiceContainer::kContainerName), nullptr);
}

}  // namespace
}  // namespace framework
