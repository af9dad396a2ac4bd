#include "app/SystemsTemplate.h"

#include "content/audio/MusicManager.h"
#include "content/audio/SoundGroups.h"
#include "content/scenes/LoadingScreenLayout.h"
#include "devtools/debug/DebugMenuActivatorByEnterHidden.h"
#include "devtools/overlays/MemoryProfilerView.h"
#include "driving/maps/MapRecordsLoader.h"
#include "economy/ads/AdManager.h"
#include "economy/analytics/AttributionAdapter.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/notifications/GameNotificationManager.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/currency/PreferenceCurrencyProvider.h"
#include "economy/migrations/InitialMigration.h"
#include "economy/migrations/MigrationApplier.h"
#include "economy/remoteconfig/RemoteCarDataLoader.h"
#include "economy/remoteconfig/RemoteConfigProvider.h"
#include "economy/remoteconfig/RemoteMapDataLoader.h"
#include "economy/session/GamePassDataService.h"
#include "economy/session/GameSession.h"
#include "economy/session/PlayerProgressService.h"
#include "economy/settings/ApplyGlobalSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "framework/context/GameContext.h"
#include "framework/context/ResourceManager.h"
#include "framework/input/TouchesCache.h"
#include "framework/startup/Bootstrapper.h"
#include "garage/tuning/CarTuningLoader.h"
#include "multiplayer/NetworkManager.h"
#include "quests/events/CurrencySpendingMediator.h"
#include "quests/events/DriveOnTrackEventSender.h"

namespace app {

namespace {

// A new player's coins.
constexpr int StartingCoins = 1000;

engine::GameObject* BuildSystems() {
  auto* systems = engine::GameObject::Create("Systems");
  // The context first: it registers when the object wakes and finds its managers wired
  // (and loads the player's progress before the launch counter below wakes).
  auto* context = systems->AddComponent<framework::GameContext>();
  // The daily quests are built when the systems start, from the loaded progress.
  context->initializeDailyQuestsOnStart = true;
  context->networkManager = systems->AddComponent<multiplayer::NetworkManager>();
  context->resourceManager = systems->AddComponent<framework::ResourceManager>();
  // The music player: the menu starts it through the context, a ride finds it by its tag.
  auto* music = engine::GameObject::Create("MusicManager", systems->transform());
  music->SetTag(content::MusicManager::kTag);
  auto* musicManager = music->AddComponent<content::MusicManager>();
  musicManager->music = content::SoundGroups::Get().Clips("MUSIC");
  context->musicManager = musicManager;
  systems->AddComponent<framework::TouchesCache>();
  systems->AddComponent<garage::CarTuningLoader>();
  systems->AddComponent<driving::MapRecordsLoader>();

  auto* coins = systems->AddComponent<economy::PreferenceCurrencyProvider>();
  coins->m_type = economy::CurrencyType::Coins;
  coins->m_defaultValue = StartingCoins;
  auto* currency = systems->AddComponent<economy::CurrencyManager>();
  currency->m_providers = {framework::EngineObjectReference<economy::ICurrencyProvider>(coins)};
  context->currencyManager = currency;
  context->gameSession = systems->AddComponent<economy::GameSession>();
  context->SetPlayerProgressService(systems->AddComponent<economy::PlayerProgressService>());
  // Remote configuration before the catalogue, which listens to its answers.
  context->remoteConfigProvider = systems->AddComponent<economy::RemoteConfigProvider>();
  auto* catalogue = systems->AddComponent<economy::ResourceProvider>();
  catalogue->LoadCatalogue("Catalogue");
  context->resourceProvider = catalogue;
  systems->AddComponent<economy::RemoteCarDataLoader>()->m_applySettings +=
      engine::Action<const economy::RemoteCarDataList&>::Bind(catalogue, &economy::ResourceProvider::ApplyRemoteCarPrices);
  systems->AddComponent<economy::RemoteMapDataLoader>()->m_applySettings +=
      engine::Action<const economy::RemoteMapDataList&>::Bind(catalogue, &economy::ResourceProvider::ApplyRemoteMapPrices);
  systems->AddComponent<economy::GamePassDataService>();
  systems->AddComponent<economy::AttributionAdapter>();
  systems->AddComponent<economy::ApplyGlobalSettings>();
  // The rewarded ads; it starts the mediation service when the systems object starts.
  context->adManager = systems->AddComponent<economy::AdManager>();
  context->notificationManager = systems->AddComponent<economy::GameNotificationManager>();
  systems->AddComponent<quests::CurrencySpendingMediator>();
  // Seconds count as driven only outside the menus.
  systems->AddComponent<quests::DriveOnTrackEventSender>()->m_disabledScenes = {"InitScene", "Preloader", "Menu",
                                                                                "Empty"};
  // The testers' tools: the debug switch follows the hidden menu; the memory overlay
  // runs while the test overlay is on.
  systems->AddComponent<devtools::DebugMenuActivatorByEnterHidden>();
  systems->AddComponent<devtools::MemoryProfilerView>();
  // The loading screen outlives every scene change with the systems.
  content::LoadingScreenLayout::Build(systems->transform());
  // Last: older saves are converted once everything they go into has woken.
  auto* initial = systems->AddComponent<economy::InitialMigration>();
  systems->AddComponent<economy::MigrationApplier>()->m_migrations = {
      framework::EngineObjectReference<economy::IMigration>(initial)};
  return systems;
}

}  // namespace

void RegisterSystemsTemplate() { engine::Resources::RegisterTemplate(framework::Bootstrapper::kTemplatePath, &BuildSystems); }

}  // namespace app
