/*
 * Turns a reward's JSON parameters into a coin payment or a display text. Paying checks the
 * amount, the game context and the currency manager in that order and stops at the first that
 * fails; describing needs neither context nor manager.
 */
#include "quests/rewards/MoneyRewardExecutor.h"

#include "content/localization/LocalizationManager.h"
#include "economy/currency/CurrencyManager.h"
#include "engine/core/Debug.h"
#include "framework/context/GameContext.h"
#include "framework/data/JsonData.h"
#include "quests/core/QuestDescriptionFormat.h"

namespace quests {

bool MoneyRewardExecutor::Execute(const std::string& rewardParams) {
  MoneyParamSE params;
  // Parameters such as {"amount":0} are refused even when they read well: only amounts from 1 up
  // are paid.
  if (!framework::JsonData::TryGetCustomParam(rewardParams, params) || params.amount <= 0) {
    engine::Debug::LogError("MoneyRewardExecutor: the reward's parameters '" + rewardParams +
                            "' give no amount of coins; nothing is paid");
    return false;
  }
  if (!framework::GameContext::HasInstance()) {
    engine::Debug::LogError("MoneyRewardExecutor: no game context to pay the coins into");
    return false;
  }
  economy::CurrencyManager* currency = framework::GameContext::CurrencyManager();
  // A refused AddCurrency also answers false, which keeps the claim open in RewardManager.
  if (!currency || !currency->AddCurrency(economy::CurrencyType::Coins, params.amount)) return false;
  engine::Debug::Log(engine::Str("<color=red>Execute ", params.amount, "</color>"));
  return true;
}

std::string MoneyRewardExecutor::GetLocalizedDescription(const std::string& rewardParams) {
  MoneyParamSE params;
  framework::JsonData::TryGetCustomParam(rewardParams, params);
  const std::string text = content::LocalizationManager::GetString(kDescriptionKey, "{0} coins");
  // If the text cannot be formatted, the bare number is shown, such as 1000.
  if (auto formatted = QuestDescriptionFormat::Format(text, params.amount)) return *formatted;
  return std::to_string(params.amount);
}

}  // namespace quests
