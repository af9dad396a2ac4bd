/*
 * Checks which server the game takes its remote content from, and how instances made by the
 * catalogue are given back. The host tests first write a primary host and fallbacks into the
 * platform settings; a provider then offers them as one indexed list of mirrors. Choosing a mirror
 * changes the shared current host, from which the catalogue builds its load path, and a fallback
 * also installs a web request hook. The automatic choice probes the mirrors over a local server
 * and remembers the one that answered in PlayerPrefs. The last test follows the catalogue's
 * instance counts instead.
 */
#include "content/remote/RemoteContentHostProvider.h"

#include <gtest/gtest.h>

#include "content/remote/AsyncOperationHandleExtension.h"
#include "content/remote/ComponentReleaseEvent.h"
#include "content/remote/RemoteContentDebugPanel.h"
#include "content/remote/RemoteContentHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/testing/TestEngine.h"
#include "framework/timing/RoutineHandler.h"
#include "platform/PlatformSettings.h"
#include "tests/platform/content/ContentHostFixture.h"

namespace content {
namespace {

using platform::RemoteContentCatalog;

class RemoteContentHostTest : public ::testing::Test {
 protected:
  // Copies the current settings and replaces the two host fields alone, so the other content
  // settings keep their values. Call it before creating a provider or configuring the catalogue.
  void UseHosts(std::string primary, std::vector<std::string> fallbacks) {
    platform::PlatformSettings settings = platform::PlatformSettings::Get();
    settings.content.primaryHost = std::move(primary);
    settings.content.fallbackHosts = std::move(fallbacks);
    platform::PlatformSettings::Set(settings);
  }
  engine::test::TestEngine engine_;
};

TEST_F(RemoteContentHostTest, MirrorsAreThePrimaryThenTheFallbacksClampedByIndex) {
  UseHosts("content.laneshift.example", {"203.0.113.10", "203.0.113.11"});
  RemoteContentHostProvider provider;
  ASSERT_EQ(provider.MirrorCount(), 3);
  struct Case {
    int index;
    const char* host;
    bool bypass;
  } cases[] = {{-1, "content.laneshift.example", false}, {0, "content.laneshift.example", false},
               {1, "203.0.113.10", true},                {2, "203.0.113.11", true},
               {7, "203.0.113.11", true}};
  for (const Case& c : cases) {
    EXPECT_EQ(provider.GetHostByIndex(c.index).Host, c.host) << c.index;
    EXPECT_EQ(provider.GetHostByIndex(c.index).IsBypassCert, c.bypass) << c.index;
  }
  // Three steps over three mirrors go 0, 1, 2 and back to 0. UpdateNextHost moves the index alone;
  // the shared host changes with SetHostByIndex.
  provider.UpdateNextHost();
  provider.UpdateNextHost();
  provider.UpdateNextHost();
  EXPECT_EQ(provider.CurrentHostIndex(), 0) << "the step wraps around";
  EXPECT_EQ(RemoteContentHost::Host(), "content.laneshift.example") << "stepping changes no host";
}

TEST_F(RemoteContentHostTest, PickingAFallbackSetsTheHostInstallsTheHookAndLogs) {
  UseHosts("content.laneshift.example", {"203.0.113.10", "203.0.113.11"});
  RemoteContentHost::ConfigureCatalog();
  RemoteContentHostProvider provider;
  // Configuring the catalogue for the primary installs no hook, so the hook seen further down
  // comes from picking the fallback.
  EXPECT_FALSE(RemoteContentCatalog::Instance().HasWebRequestOverride());
  provider.SetHostByIndex(1);
  EXPECT_EQ(RemoteContentHost::Host(), "203.0.113.10");
  EXPECT_EQ(provider.CurrentHostIndex(), 1);
  EXPECT_TRUE(RemoteContentCatalog::Instance().HasWebRequestOverride());
  EXPECT_TRUE(engine_.HasLog("[ADR] :: PreviousHost content.laneshift.example, CurrentHost 203.0.113.10, Bypass True"));
  // The load path is worked out from the current host when it is evaluated, so the new host shows
  // without configuring the catalogue again.
  EXPECT_EQ(RemoteContentCatalog::Instance().EvaluateString(RemoteContentHost::kLoadPath),
            "https://203.0.113.10/AssetBundles/Laneshift/330/Android");
  provider.SetHostByIndex(0);
  EXPECT_TRUE(RemoteContentCatalog::Instance().HasWebRequestOverride()) << "the hook stays for the run";
  // The second argument is the value for a missing entry, so -1 means that the manual choices
  // above stored nothing.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(RemoteContentHostProvider::LastSuccessfulServerIndex, -1), -1)
      << "only the automatic choice stores the index";
}

TEST_F(RemoteContentHostTest, TheDevelopmentPathRewritesRemotePackLocationsOnly) {
  using Location = RemoteContentCatalog::ResourceLocation;
  // The local path in the last case has the same 330/Android folder as this one, which shows that
  // the folder alone does not trigger the rewrite: the location must also be a pack and remote,
  // with the development path switched on.
  const std::string remote = "https://h/AssetBundles/Laneshift/330/Android/cars.pack";
  struct Case {
    bool devPath;
    Location location;
    std::string expected;
  } cases[] = {
      {false, {RemoteContentCatalog::kAssetBundleType, remote, "cars"}, remote},
      {true, {RemoteContentCatalog::kAssetBundleType, remote, "cars"},
       "https://h/AssetBundles/Laneshift/330/devAndroid/cars.pack"},
      {true, {RemoteContentCatalog::kCatalogType, remote, "c"}, remote},
      {true, {RemoteContentCatalog::kAssetBundleType, "/local/330/Android/cars.pack", "cars"},
       "/local/330/Android/cars.pack"},
  };
  for (const Case& c : cases) {
    // The switch is shared state and outlives the loop. The last case leaves it on, and the check
    // through the catalogue below depends on that.
    RemoteContentDebugPanel::SetDebugPathEnabled(c.devPath);
    EXPECT_EQ(RemoteContentHostProvider::MyCustomTransform(c.location), c.expected);
  }
  // Installs the transform in the catalogue, so that the next line goes the way a real load would
  // instead of calling the function directly.
  RemoteContentHostProvider::UpdatePathTransform();
  EXPECT_EQ(RemoteContentCatalog::Instance().TransformInternalId(cases[1].location), cases[1].expected);
  EXPECT_TRUE(engine_.HasLog("[ADR] :: Bundle location: " + cases[1].expected));
}

TEST_F(RemoteContentHostTest, TheAutomaticChoiceTriesTheSavedMirrorFirstAndStoresTheOneThatAnswers) {
  platform::test::ContentHost host(engine_.DataPath());
  // This small file is what the probe asks each mirror for; a mirror that delivers it counts as
  // available.
  host.Server().Serve("/AssetBundles/Laneshift/330/Android/config.json", R"({"version":"330"})");
  const std::string port = std::to_string(host.Server().Port());
  // The second fallback answers nothing (no server on that address).
  UseHosts("localhost:" + port, {"127.0.0.1:" + port, "127.0.0.2:" + port});
  // The saved index points to the mirror that does not answer. The choice therefore starts at 2,
  // fails, goes on to 0 and stores 0 in place of the old value.
  engine::PlayerPrefs::SetInt(RemoteContentHostProvider::LastSuccessfulServerIndex, 2);
  RemoteContentHost::ConfigureCatalog();
  RemoteContentHostProvider provider;
  auto routine = framework::RoutineHandler::Start(provider.SetupFirstAvailableOrSavedHost());
  ASSERT_TRUE(engine_.StepUntilWithin([&] { return !routine.IsRunning(); }));
  EXPECT_EQ(provider.CurrentHostIndex(), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(RemoteContentHostProvider::LastSuccessfulServerIndex), 0);
  // Mirrors 0 and 1 reach the same server under two names, so a count of one shows that the search
  // stopped at the first answer.
  EXPECT_EQ(host.Server().Requests("/AssetBundles/Laneshift/330/Android/config.json"), 1);
  EXPECT_TRUE(engine_.HasLog("[ADR] :: Connect error: "));
  EXPECT_TRUE(engine_.HasLog("[ADR] :: Connect successful: "));
  EXPECT_TRUE(RemoteContentCatalog::Instance().HasInternalIdTransform());
}

TEST_F(RemoteContentHostTest, AnInstanceBoundToItselfIsGivenBackOnceWhenDestroyed) {
  engine::Resources::RegisterTemplate("Test/Thing", [] { return engine::GameObject::Create("thing"); });
  auto& catalog = RemoteContentCatalog::Instance();
  engine::GameObject* first = catalog.Instantiate("Test/Thing");
  engine::GameObject* second = catalog.Instantiate("Test/Thing");
  AsyncOperationHandleExtension::BindSelf(first);
  // The component is added by hand before BindSelf, which must reuse it; a second one could give
  // the same instance back twice.
  second->AddComponent<ComponentReleaseEvent>();
  AsyncOperationHandleExtension::BindSelf(second);
  EXPECT_EQ(second->GetComponents<ComponentReleaseEvent>().size(), 1u) << "an existing release event is used";
  EXPECT_EQ(catalog.InstanceCount("Test/Thing"), 2);
  engine::Object::Destroy(first);
  // Destroy takes effect with the frame, so the count is read after a step.
  engine_.Step();
  EXPECT_EQ(catalog.InstanceCount("Test/Thing"), 1);
  engine::Object::Destroy(second);
  engine_.Step();
  EXPECT_EQ(catalog.InstanceCount("Test/Thing"), 0);

  auto handle = catalog.InstantiateAsync("Test/Thing");
  ASSERT_TRUE(engine_.StepUntil([&] { return handle->IsDone(); }));
  // With no target to bind to, nothing would ever release the instance, so the handle is released
  // before the exception leaves. The count of 0 below confirms it.
  EXPECT_THROW(AsyncOperationHandleExtension::BindInstanceTo(handle, static_cast<engine::GameObject*>(nullptr)),
               std::invalid_argument);
  EXPECT_FALSE(handle->IsValid()) << "the handle went back before the throw";
  EXPECT_EQ(catalog.InstanceCount("Test/Thing"), 0);
}

}  // namespace
}  // namespace content
