/*
 * Checks which kinds of ads are enabled, how that choice is stored as a number, and when changes
 * are announced. The enabled set is always held between a minimum and a supported set, which are
 * given at initialisation. The last test joins the ads to the pause manager, which must ignore
 * application notices while a full-screen ad is showing. Each test case runs in a test engine of
 * its own.
 */
#include "framework/ads/AdsInterop.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/testing/TestEngine.h"
#include "framework/application/PauseManager.h"

namespace framework {
namespace {

// No initial call is made here, so the supported set is everything and the minimum is nothing. A
// missing or positive number gives the former, and zero or less the latter.
TEST(AdsInteropTest, TheStoredNumberRestoresTheSupportedOrTheMinimumSet) {
  struct Case {
    std::optional<int> stored;
    AdTypeFlags enabled;
  } cases[] = {{std::nullopt, AdTypeFlags::Everything}, {4, AdTypeFlags::Everything}, {1, AdTypeFlags::Everything},
               {0, AdTypeFlags::None}, {-3, AdTypeFlags::None}};
  for (const Case& c : cases) {
    engine::test::TestEngine t;
    if (c.stored) engine::PlayerPrefs::SetInt(AdsInterop::enabledAdTypesInPrefs, *c.stored);
    // The 99 only labels the case without a stored number in a failure message.
    EXPECT_EQ(AdsInterop::enabledAds(), c.enabled) << (c.stored ? *c.stored : 99);
  }
}

TEST(AdsInteropTest, EnabledKindsAreBoundStoredAndAnnouncedOnChange) {
  engine::test::TestEngine t;
  // The supported set comes first and the minimum second. With nothing stored, everything
  // supported is enabled.
  EXPECT_EQ(AdsInterop::InitAndGetAd(AdTypeFlags::Rewarded | AdTypeFlags::Small, AdTypeFlags::Small),
            AdTypeFlags::Rewarded | AdTypeFlags::Small);
  std::vector<AdTypeFlags> changes;
  AdsInterop::OnEnabledAdsChanged() += [&](AdTypeFlags flags) { changes.push_back(flags); };
  EXPECT_TRUE(AdsInterop::AllowAdditionalAd());
  AdsInterop::SetEnabledAds(AdTypeFlags::Everything);  // cut to the supported set: no change
  AdsInterop::SetEnabledAds(AdTypeFlags::None);        // the minimum set, stored as 0
  // Asking for nothing still leaves the minimum, Small.
  EXPECT_EQ(AdsInterop::enabledAds(), AdTypeFlags::Small);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AdsInterop::enabledAdTypesInPrefs, -1), 0);
  EXPECT_FALSE(AdsInterop::AllowAdditionalAd());
  AdsInterop::SetEnabledAds(AdTypeFlags::Rewarded);
  // A set larger than the minimum is stored as a non-zero number, unlike the 0 above.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AdsInterop::enabledAdTypesInPrefs, -1), 5);
  // Two entries for three calls: the first call changed nothing and was not announced.
  EXPECT_EQ(changes, (std::vector<AdTypeFlags>{AdTypeFlags::Small, AdTypeFlags::Rewarded | AdTypeFlags::Small}));
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  EXPECT_FALSE(AdsInterop::AllowAdditionalAd()) << "only on mobile platforms";
}

TEST(AdsInteropTest, FullscreenAdIsAnnouncedAtEverySetAndHoldsThePause) {
  engine::test::TestEngine t;
  // This has to run before the notices below, since it makes the pause manager follow the
  // application.
  PauseManager::StaticAwake();
  std::vector<bool> notices;
  AdsInterop::OnFullscreenAdVisibilityChanged() += [&](bool visible) { notices.push_back(visible); };
  AdsInterop::SetIsFullscreenAdVisible(true);
  AdsInterop::SetIsFullscreenAdVisible(true);
  EXPECT_TRUE(PauseManager::IsFullscreenAdVisible());
  engine::Application::SetPaused(true);
  EXPECT_FALSE(PauseManager::IsPaused()) << "application notices are ignored under a full-screen ad";
  engine::Application::SetPaused(false);
  AdsInterop::SetIsFullscreenAdVisible(false);
  // Visibility is announced at each set, even when the value repeats. The mute setting further
  // down is announced only when it changes.
  EXPECT_EQ(notices, (std::vector<bool>{true, true, false}));
  std::vector<bool> mutes;
  AdsInterop::OnMuteSoundsChanged() += [&](bool muted) { mutes.push_back(muted); };
  AdsInterop::SetMuteSounds(true);
  AdsInterop::SetMuteSounds(true);
  EXPECT_EQ(mutes, std::vector<bool>{true});
}

}  // namespace
}  // namespace framework
