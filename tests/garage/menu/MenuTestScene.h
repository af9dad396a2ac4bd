#pragma once
// The "Menu" scene built by its builder over persistent systems with the session, the
// network manager, the coins, the catalogue, the music and the notifications, on a
// headless engine with 1/64 s frames.

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/audio/MusicManager.h"
#include "content/localization/LanguagePickerTemplates.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/currency/CurrencyManager.h"
#include "engine/audio/AudioClip.h"
#include "economy/currency/PreferenceCurrencyProvider.h"
#include "economy/notifications/GameNotificationManager.h"
#include "platform/PlatformSettings.h"
#include "quests/daily/DailyQuestModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/device/RegionInfo.h"
#include "engine/testing/TestEngine.h"
#include "garage/menu/MenuManager.h"
#include "garage/menu/MenuSceneBuilder.h"
#include "garage/views/ScreenView.h"
#include "garage/views/ScreenViewManager.h"
#include "tests/driving/traffic/TrafficTestRide.h"
#include "tests/economy/remoteconfig/RemoteConfigFixture.h"
#include "tests/garage/ui/GarageUiTest.h"

namespace garage::test {

class MenuTestScene {
 public:
  // `adjust` runs right after the builder, before anything wakes.
  explicit MenuTestScene(std::function<void()> adjust = {}) : adjust_(std::move(adjust)) {
    engine::SceneManager::RegisterScene(MenuSceneBuilder::kSceneName, [this](engine::Scene) {
      MenuSceneBuilder::Build();
      if (adjust_) adjust_();
    });
    engine::RegionInfo::SetIsMetric(true);
    content::LanguagePickerTemplates::Register();
    engine::GameObject* go = engine::GameObject::Find("Systems");
    auto* coins = go->AddComponent<economy::PreferenceCurrencyProvider>();
    coins->m_defaultValue = 1000;
    auto* currency = go->AddComponent<economy::CurrencyManager>();
    currency->m_providers = {framework::EngineObjectReference<economy::ICurrencyProvider>(coins)};
    go->GetComponent<framework::GameContext>()->currencyManager = currency;
    {
      engine::AwakeBatch batch;  // the catalogue offers what it holds when it wakes
      auto* catalogue = go->AddComponent<economy::ResourceProvider>();
      catalogue->LoadCatalogue("Catalogue");
      go->GetComponent<framework::GameContext>()->resourceProvider = catalogue;
    }
    music = engine::GameObject::Create("MusicManager", go->transform())->AddComponent<content::MusicManager>();
    music->music = {engine::AudioClip::Create("Menu theme", 1, 8000, std::vector<float>(8000, 0.0f))};
    go->GetComponent<framework::GameContext>()->musicManager = music;
    platform::PlatformSettings settings = platform::PlatformSettings::Get();
    settings.notifications.desktopNotices = false;  // recorded in the data folder only
    platform::PlatformSettings::Set(settings);
    // The run's daily quests, as the game makes them when its systems start; the player
    // has seen their screen (its invitation would cover the menu) and today's
    // announcements (none are served).
    dailyData.IsDailyQuestWindowVisited = true;
    engine::Resources::MountDataSource("menu-test-popups", [](const std::string& file) -> std::optional<std::string> {
      if (file == "PopupData.json") return std::string(R"({"popupData":[]})");
      return std::nullopt;
    });
    dailyQuests = std::make_shared<quests::DailyQuestModel>(quests::DailyQuestConfigCatalog::Load(), dailyData);
    framework::GameContext::SetDailyQuestModel(dailyQuests);
    dailyQuests->Initialize();
    notifications = go->AddComponent<economy::GameNotificationManager>();
    go->GetComponent<framework::GameContext>()->notificationManager = notifications;
  }

  ~MenuTestScene() {
    framework::GameContext::SetDailyQuestModel(nullptr);
    dailyQuests.reset();
  }

  // Loads the menu and runs its first two frames (it starts, then finds car selection ready).
  void Load() {
    if (!remote) UseRemoteConfig("{}");
    const engine::Scene before = engine::SceneManager::GetActiveScene();
    engine::SceneManager::LoadScene(MenuSceneBuilder::kSceneName);
    engine.StepUntil([before] { return !(engine::SceneManager::GetActiveScene() == before); }, 10);
    engine.Step(2);
  }
  // The run's remote configuration, served from a file and taken in before the menu
  // loads (an empty one when the test gives none).
  void UseRemoteConfig(const std::string& json) {
    const auto file = engine.DataPath() / "remote-config.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << json;
    platform::PlatformSettings settings = platform::PlatformSettings::Get();
    settings.remoteConfig.source = file.string();
    platform::PlatformSettings::Set(settings);
    engine::GameObject* go = engine::GameObject::Find("Systems");
    auto* provider = go->AddComponent<economy::RemoteConfigProvider>();
    go->GetComponent<framework::GameContext>()->remoteConfigProvider = provider;
    economy::test::StepUntilInitialized(engine, *provider);
    remote = provider;
  }
  MenuManager* Menu() const { return MenuManager::Instance(); }
  ScreenViewManager* Views() const { return Menu()->screenViewManager(); }
  static ScreenView* View(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name, true);
    return go ? go->GetComponent<ScreenView>() : nullptr;
  }
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (ScreenView* v : Views()->Stack()) names.push_back(v->gameObject()->Name());
    return names;
  }
  void StepFor(double seconds) { engine.Step(static_cast<int>(seconds / kStep + 0.5)); }

  engine::test::TestEngine engine{Frames64()};
  driving::testing::TestSystems systems;
  content::MusicManager* music = nullptr;
  economy::GameNotificationManager* notifications = nullptr;
  economy::RemoteConfigProvider* remote = nullptr;
  quests::DailyQuestsData dailyData;
  std::shared_ptr<quests::DailyQuestModel> dailyQuests;

 private:
  std::function<void()> adjust_;
};

}  // namespace garage::test
