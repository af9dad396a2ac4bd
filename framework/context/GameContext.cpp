/*
 * Answers the static getters through one helper that looks up the registered context, reads the
 * field and logs when either is missing. The progress record is reached through a function stored
 * together with its service. The daily quest model lives in run state instead of the component, so
 * it can be set and asked for without a context.
 */
#include "framework/context/GameContext.h"

#include "economy/session/PlayerProgress.h"
#include "engine/core/Debug.h"
#include "engine/core/RunState.h"
#include "quests/daily/DailyQuestModel.h"

namespace framework {
namespace {

struct DailyQuestSlot {
  std::shared_ptr<quests::DailyQuestModel> model;
};

// Tells the two failures apart: no context at all, or a context whose field answers null.
void LogMissing(const char* manager) {
  if (!GameContext::HasInstance()) {
    engine::Debug::LogError(engine::Str("GameContext: no context is registered; ", manager, " is unavailable"));
  } else {
    engine::Debug::LogError(engine::Str("GameContext: ", manager, " is not on the systems object"));
  }
}

// The manager in the registered context's field, or null (logged).
template <typename T>
T* Answer(engine::Ref<T> GameContext::*field, const char* manager) {
  // The context is tested before its field is read, so a call made before registration ends in a
  // log and null.
  GameContext* context = GameContext::Instance();
  T* found = context ? (context->*field).Get() : nullptr;
  if (!found) LogMissing(manager);
  return found;
}

}  // namespace

content::MusicManager* GameContext::MusicManager() { return Answer(&GameContext::musicManager, "MusicManager"); }
economy::GameSession* GameContext::GameSession() { return Answer(&GameContext::gameSession, "GameSession"); }
multiplayer::NetworkManager* GameContext::NetworkManager() {
  return Answer(&GameContext::networkManager, "NetworkManager");
}
economy::RewardedManager* GameContext::RewardedManager() {
  return Answer(&GameContext::rewardedManager, "RewardedManager");
}
framework::ResourceManager* GameContext::ResourceManager() {
  return Answer(&GameContext::resourceManager, "ResourceManager");
}
economy::ResourceProvider* GameContext::ResourceProvider() {
  return Answer(&GameContext::resourceProvider, "ResourceProvider");
}
economy::CurrencyManager* GameContext::CurrencyManager() {
  return Answer(&GameContext::currencyManager, "CurrencyManager");
}
economy::RemoteConfigProvider* GameContext::RemoteConfigProvider() {
  return Answer(&GameContext::remoteConfigProvider, "RemoteConfigProvider");
}
economy::AdManager* GameContext::AdManager() { return Answer(&GameContext::adManager, "AdManager"); }
economy::GameNotificationManager* GameContext::NotificationManager() {
  return Answer(&GameContext::notificationManager, "NotificationManager");
}
economy::PlayerProgressService* GameContext::PlayerProgressService() {
  return Answer(&GameContext::playerProgressService_, "PlayerProgressService");
}
driving::CarHunterManager* GameContext::CarHunterManager() {
  return Answer(&GameContext::carHunterManager, "CarHunterManager");
}

economy::PlayerProgress* GameContext::PlayerProgress() {
  // This call logs any failure. Once it succeeds, a context is registered and
  // SetPlayerProgressService has run, which also filled progressOf_, so the next line can use both
  // unchecked.
  if (!PlayerProgressService()) return nullptr;
  return Instance()->progressOf_();
}

quests::DailyQuestModel* GameContext::DailyQuestModel() {
  // The pointer is borrowed: the slot shares ownership, and replacing the model may end its life.
  quests::DailyQuestModel* model = engine::RunState<DailyQuestSlot>().model.get();
  if (!model) engine::Debug::LogError("GameContext: no DailyQuestModel has been set");
  return model;
}

bool GameContext::HasDailyQuestModel() { return static_cast<bool>(engine::RunState<DailyQuestSlot>().model); }

bool GameContext::IsDailyQuestModel(const quests::DailyQuestModel* model) {
  // A null argument answers false even when the slot is empty, where comparing the pointers alone
  // would match.
  return model && engine::RunState<DailyQuestSlot>().model.get() == model;
}

void GameContext::SetDailyQuestModel(std::shared_ptr<quests::DailyQuestModel> model) {
  // Passing null empties the slot, after which InitializeDailyQuests can build again.
  engine::RunState<DailyQuestSlot>().model = std::move(model);
}

void GameContext::InitializeDailyQuests() {
  if (engine::RunState<DailyQuestSlot>().model) return;
  economy::PlayerProgress* progress = PlayerProgress();
  if (!progress) {
    engine::Debug::LogError("GameContext: no player progress to keep the daily quests in");
    return;
  }
  auto model = std::make_shared<quests::DailyQuestModel>(quests::DailyQuestConfigCatalog::Load(),
                                                         progress->DailyQuestsData);
  // Stored before Initialize, so code that asks for the model during initialisation finds this
  // one. The local pointer keeps it alive even if the slot is changed meanwhile.
  SetDailyQuestModel(model);
  model->Initialize();
}

void GameContext::Start() {
  // A duplicate context destroys itself on waking; the comparison keeps its Start from building
  // the model.
  if (initializeDailyQuestsOnStart && Instance() == this) InitializeDailyQuests();
}

void GameContext::OnInstanceAssigned() {
  // Empty when no service was set before the context woke; a service set later is not initialised
  // from here.
  if (initializeProgress_) initializeProgress_();
}

}  // namespace framework
