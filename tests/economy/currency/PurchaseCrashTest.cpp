// A purchase takes coins and records the car in the same frame; both reach the disk
// with the next save or not at all. A process killed anywhere in that sequence (before
// the save, during it, after it) must never leave coins taken without the car, or a
// car without its price.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestEngine.h"
#include "tests/economy/currency/CurrencyFixture.h"

namespace economy {
namespace {

namespace fs = std::filesystem;
constexpr int StartCoins = 1'000'000;
constexpr int Price = 700;

// The buyer: purchase after purchase, each saved by the scene change that follows it.
// Writes 'd' when a purchase is in memory and 's' when it is saved.
[[noreturn]] void RunBuyer(const fs::path& folder, int reportFd) {
  engine::test::TestEngine::Options options;
  options.dataPath = folder;
  engine::test::TestEngine engine(options);
  auto* manager = test::MakeCurrencySystems(StartCoins);
  int next = 0;
  while (engine::PlayerPrefs::HasKey(engine::Str("car", next))) ++next;
  for (int k = next;; ++k) {
    if (!manager->RemoveCurrency(CurrencyType::Coins, Price)) _exit(3);
    engine::PlayerPrefs::SetInt(engine::Str("car", k), 1);
    if (write(reportFd, "d", 1) != 1) _exit(4);
    std::this_thread::sleep_for(std::chrono::microseconds(300));  // a window between the debit and its save
    engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene(engine::Str("Garage", k)));
    if (manager->IsDirty()) _exit(5);
    if (write(reportFd, "s", 1) != 1) _exit(6);
  }
}

TEST(PurchaseCrashTest, AKilledProcessNeverShowsHalfAPurchase) {
  std::string pattern = (fs::temp_directory_path() / "laneshift-purchase-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  engine::PlayerPrefs::Close();

  int savedBefore = 0;
  const int delaysUs[] = {0, 150, 300, 450, 700, 1000, 2000, 5000};
  for (int delayUs : delaysUs) {
    SCOPED_TRACE(testing::Message() << "killed " << delayUs << " us after a debit");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunBuyer(folder, fds[1]);
    }
    close(fds[1]);

    // Let a few purchases be saved (generously: sanitizers and emulators are slow), then
    // kill the buyer a little after its next debit.
    int debits = 0, saves = 0;
    while (debits < 4) {
      pollfd readable{fds[0], POLLIN, 0};
      if (poll(&readable, 1, 60'000) <= 0) break;
      char c;
      if (read(fds[0], &c, 1) != 1) break;
      (c == 'd' ? debits : saves)++;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the buyer stopped by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    ASSERT_EQ(debits, 4) << "the buyer did not report its purchases";

    ASSERT_TRUE(engine::PlayerPrefs::Open(folder / "prefs.db"));
    int owned = 0;
    while (engine::PlayerPrefs::HasKey(engine::Str("car", owned))) ++owned;
    int coins = engine::PlayerPrefs::GetInt("Coins", StartCoins);
    engine::PlayerPrefs::Close();
    EXPECT_EQ(coins, StartCoins - owned * Price) << owned << " cars owned";
    EXPECT_GE(owned, savedBefore + saves) << "a saved purchase was lost";
    savedBefore = owned;
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
}  // namespace economy
