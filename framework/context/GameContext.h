#pragma once
// GameContext: the locator of the game's long-lived managers. It is a component of
// the persistent "[BOOT] Systems" object, registered (as a Singleton) when that object
// wakes before the first scene, and it makes none of the managers itself: the
// "Systems" template adds them to the same object and fills the fields below before
// anything wakes.
//
//   auto* context = systems->AddComponent<framework::GameContext>();
//   context->currencyManager = systems->AddComponent<economy::CurrencyManager>();
//   context->SetPlayerProgressService(systems->AddComponent<economy::PlayerProgressService>());
//
// The static getters answer the fields of the registered context. A getter whose
// manager is missing (no context registered, the field never filled, or the manager
// destroyed) logs an error naming the manager and answers null. Main thread only.

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "framework/core/Singleton.h"

namespace content {
class MusicManager;
}
namespace driving {
class CarHunterManager;
}
namespace economy {
class AdManager;
class CurrencyManager;
class GameNotificationManager;
class GameSession;
class PlayerProgressService;
struct PlayerProgress;
class RemoteConfigProvider;
class ResourceProvider;
class RewardedManager;
}  // namespace economy
namespace multiplayer {
class NetworkManager;
}
namespace quests {
class DailyQuestModel;
}

namespace framework {

class ResourceManager;

class GameContext : public Singleton<GameContext> {
 public:
  // ---- the managers, components of the systems object ----

  engine::Ref<content::MusicManager> musicManager;
  engine::Ref<economy::GameSession> gameSession;
  engine::Ref<multiplayer::NetworkManager> networkManager;
  engine::Ref<economy::RewardedManager> rewardedManager;
  engine::Ref<framework::ResourceManager> resourceManager;
  engine::Ref<economy::ResourceProvider> resourceProvider;
  engine::Ref<economy::CurrencyManager> currencyManager;
  engine::Ref<economy::RemoteConfigProvider> remoteConfigProvider;
  engine::Ref<economy::AdManager> adManager;
  engine::Ref<economy::GameNotificationManager> notificationManager;
  engine::Ref<driving::CarHunterManager> carHunterManager;

  // The progress service: the context initialises it when the context registers
  // (Initialize loads or makes the player's record), so the record is ready before
  // any scene asks for it, and answers its record through PlayerProgress(). A
  // template only so that this header needs no economy header; Service is
  // economy::PlayerProgressService.
  template <typename Service>
  void SetPlayerProgressService(Service* service) {
    engine::Ref<Service> ref(service);
    playerProgressService_ = ref;
    initializeProgress_ = [ref] {
      if (ref) ref->Initialize();
    };
    progressOf_ = [ref]() -> economy::PlayerProgress* { return ref ? &ref->Progress() : nullptr; };
  }

  // ---- the getters ----

  static content::MusicManager* MusicManager();
  static economy::GameSession* GameSession();
  static multiplayer::NetworkManager* NetworkManager();
  static economy::RewardedManager* RewardedManager();
  static framework::ResourceManager* ResourceManager();
  static economy::ResourceProvider* ResourceProvider();
  static economy::CurrencyManager* CurrencyManager();
  static economy::RemoteConfigProvider* RemoteConfigProvider();
  static economy::AdManager* AdManager();
  static economy::GameNotificationManager* NotificationManager();
  static economy::PlayerProgressService* PlayerProgressService();
  static driving::CarHunterManager* CarHunterManager();
  // The record of the progress service.
  static economy::PlayerProgress* PlayerProgress();

  // The daily quest model: a plain slot for the run, filled by whoever builds the model.
  static quests::DailyQuestModel* DailyQuestModel();
  // Whether a model is set (asked without logging).
  static bool HasDailyQuestModel();
  // Whether the model is the one set now (for holders that outlive it).
  static bool IsDailyQuestModel(const quests::DailyQuestModel* model);
  static void SetDailyQuestModel(std::shared_ptr<quests::DailyQuestModel> model);

  // Builds the daily quest model from the daily quest catalogue and the daily state of
  // the progress record, stores it in the slot and initialises it (its day switches,
  // its tasks are restored or drawn). Nothing when a model is set already.
  void InitializeDailyQuests();
  // Set by the systems template: the model is built when the context starts, after
  // every manager of the systems object has woken.
  bool initializeDailyQuestsOnStart = false;

  void Start() override;

 protected:
  void OnInstanceAssigned() override;

 private:
  engine::Ref<economy::PlayerProgressService> playerProgressService_;
  std::function<void()> initializeProgress_;
  std::function<economy::PlayerProgress*()> progressOf_;
};

}  // namespace framework
