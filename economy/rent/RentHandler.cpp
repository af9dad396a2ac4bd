/*
 * Decides what the rent panel shows and carries out the payment. The car and map overloads of
 * UpdateView reduce an item to a price and an expiry key and pass them through ShowOffer to the
 * key overload, which asks RentManager for a running rent. The key, price and day count kept there
 * are what TryRent later charges for, so an item has to be shown before it can be rented. While
 * the component is disabled, SetDayCount, AddDays and TryRent do nothing.
 */
#include "economy/rent/RentHandler.h"

#include <algorithm>
#include <climits>
#include <string>

#include "driving/cars/CarConfig.h"
#include "driving/cars/CarUtils.h"
#include "driving/maps/MapConfig.h"
#include "economy/analytics/PlayerAnalytics.h"
#include "economy/common/EnumText.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/rent/RentManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "framework/context/GameContext.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"

namespace economy {

namespace {

// Keeps a price within 0 to INT_MAX, so its product with a day count fits a long long.
int ClampPrice(long long price) { return static_cast<int>(std::clamp<long long>(price, 0, INT_MAX)); }

}  // namespace

engine::Vector2Int RentHandler::DayBounds() const {
  int least = std::clamp(m_dayBounds.x, 1, MaxRentDays);
  // Clamping against the corrected lower bound keeps the pair in order: (10, 3) gives (10, 10) and
  // (0, -1) gives (1, 365).
  int most = m_dayBounds.y < 0 ? MaxRentDays : std::clamp(m_dayBounds.y, least, MaxRentDays);
  return {least, most};
}

int RentHandler::MaxDays() const {
  int most = DayBounds().y;
  // Limits the days so that the cost fits an int: at 500000000 coins a day the division gives 4,
  // so bounds (1, 7) allow 4 days. A price of 0 sets no limit and must not reach the division.
  if (m_rentPrice > 0) most = std::min(most, INT_MAX / m_rentPrice);
  // The least bound wins even when that many days cost too much; TryRent refuses such a cost.
  return std::max(most, DayBounds().x);
}

void RentHandler::UpdateView(const driving::CarConfig* car) {
  bool canRent = Enabled() && car && car->canBeRented() && !driving::CarUtils::IsCarPurchased(car);
  if (!canRent) {
    ShowOffer(false, false, 0, {});
    return;
  }
  ShowOffer(true, driving::CarUtils::IsCarRented(car), ClampPrice(car->rentPrice()), GetExpireDateKey(car->stringId()));
}

void RentHandler::UpdateView(const driving::MapConfig* map) {
  bool canRent = Enabled() && map && map->canBeRented() && !driving::MapUtils::IsMapPurchased(map);
  if (!canRent) {
    ShowOffer(false, false, 0, {});
    return;
  }
  ShowOffer(true, driving::MapUtils::IsMapRented(map), ClampPrice(map->rentPrice()), GetExpireDateKey(map->sceneName()));
}

void RentHandler::ShowOffer(bool canRent, bool rented, int price, const std::string& key) {
  RentView* view = m_view.Get();
  if (!canRent) {
    HideAll();
    // Without a key TryRent refuses, so a hidden offer cannot be paid for.
    m_currentKey.clear();
    m_rentPrice = 0;
    return;
  }
  if (view) {
    view->SetHolderState(true);
    view->SetShowButtonState(!rented);
  }
  // Price and count have to be set before RefreshDayTexts, which builds the texts and button
  // states from them. Each newly shown item starts at the least days.
  m_rentPrice = price;
  m_dayCount = DayBounds().x;
  RefreshDayTexts();
  UpdateView(key);
}

void RentHandler::UpdateView(const std::string& key) {
  RentView* view = m_view.Get();
  if (key.empty()) {
    if (view) view->SetShowButtonState(false);
    return;
  }
  // Kept even while disabled, so that OnEnable can show this item.
  m_currentKey = key;
  if (!Enabled()) return;
  garage::SimpleTimer* timer = m_timer.Get();
  engine::DateTime expiry;
  if (RentManager::TryGetRentExpireDate(key, expiry)) {
    // RentManager hands out local time, so the expiry is converted before universal now is
    // subtracted.
    engine::TimeSpan left = expiry.ToUniversalTime() - engine::DateTime::UtcNow();
    if (left > engine::TimeSpan::Zero) {
      if (timer) {
        timer->SetTime(left);
        timer->Play();
      }
      if (view) {
        view->SetHolderState(true);
        view->SetTimeLeftHolderState(true);
        view->SetShowButtonState(false);
        view->SetOptionsHolderState(false);
      }
      return;
    }
    // The rent has ended. Its stored record is deleted here, because the lookups in RentManager
    // leave it in place; then the offer is shown.
    if (timer) timer->Pause();
    RentManager::RemoveRentExpireDate(key);
  }
  if (view) {
    view->SetShowButtonState(true);
    view->SetOptionsHolderState(false);
    view->SetTimeLeftHolderState(false);
  }
}

void RentHandler::SetDayCount(int amount) {
  if (!Enabled()) return;
  engine::Vector2Int bounds = DayBounds();
  int count = std::clamp(amount, bounds.x, bounds.y);
  if (count == m_dayCount) return;
  m_dayCount = count;
  RefreshDayTexts();
}

void RentHandler::AddDays(int amount) {
  if (!Enabled()) return;
  // Added as long long, so a large amount cannot overflow before the limits apply. With 5 days and
  // a maximum of 7, adding 10 gives 7.
  long long wanted = static_cast<long long>(m_dayCount) + amount;
  int count = wanted < DayBounds().x ? DayBounds().x : static_cast<int>(std::min<long long>(wanted, MaxDays()));
  if (count == m_dayCount) return;
  m_dayCount = count;
  RefreshDayTexts();
}

void RentHandler::SetDayBounds(engine::Vector2Int bounds) {
  // A negative upper bound is stored unchanged, because DayBounds reads it as "no upper bound".
  m_dayBounds = {std::max(bounds.x, 1), bounds.y};
  // Passing the present count pulls it into the new bounds: 7 days under (1, 3) become 3.
  SetDayCount(m_dayCount);
}

void RentHandler::SetRentPrice(int price) {
  m_rentPrice = std::max(price, 0);
  RefreshDayTexts();
}

void RentHandler::RefreshDayTexts() {
  RentView* view = m_view.Get();
  if (!view) return;
  view->SetDaysCountText(std::to_string(m_dayCount));
  view->SetPriceText(std::to_string(static_cast<long long>(m_rentPrice) * m_dayCount));
  view->SetIncreaseButtonState(m_dayCount < MaxDays());
  view->SetDecreaseButtonState(m_dayCount > DayBounds().x);
}

bool RentHandler::TryRent() {
  if (!Enabled() || m_currentKey.empty()) return false;
  const long long cost = static_cast<long long>(m_rentPrice) * m_dayCount;
  if (cost > INT_MAX || cost < 0 || m_dayCount < 1) {
    engine::Debug::LogError(engine::Str("Rent refused: ", m_dayCount, " days at ", m_rentPrice, " coins cost more than a balance holds"));
    return false;
  }
  // This check also brings a running stored rent into the cache, and AddRentExpireDate looks only
  // at the cache.
  if (RentManager::IsRented(m_currentKey)) {
    engine::Debug::LogWarning(engine::Str("Rent refused: '", m_currentKey, "' is rented already"));
    UpdateView(m_currentKey);
    return false;
  }
  CurrencyManager* currency = framework::GameContext::CurrencyManager();
  if (!currency) return false;
  const int price = static_cast<int>(cost);
  if (!currency->RemoveCurrency(CurrencyType::Coins, price)) return false;
  // Read after the payment, so the logged balance is what remains.
  int balance = 0;
  currency->GetCurrency(CurrencyType::Coins, balance);
  const int days = m_dayCount;
  // The coins are already taken at this point, so a refusal has to return the same amount.
  if (!RentManager::AddRentExpireDate(m_currentKey, engine::DateTime::Now().AddDays(days))) {
    currency->AddCurrency(CurrencyType::Coins, price);
    engine::Debug::LogError(engine::Str("Rent of '", m_currentKey, "' could not be stored; the coins are given back"));
    return false;
  }

  // Cuts the postfix off to get the id back: "car1_RentExpireDate" gives "car1". The key must end
  // with the postfix, as keys from GetExpireDateKey do.
  const std::string item = m_currentKey.substr(0, m_currentKey.size() - std::char_traits<char>::length(c_rentPostfix));
  PlayerAnalytics::LogRent(balance, days, m_type, item);
  switch (m_type) {
    case RentType::Maps:
      PlayerAnalytics::LessMoney("rentTrack", price);
      quests::QuestsContext::EventBus().Invoke(quests::RentMapEvent(days));
      break;
    case RentType::Cars:
      PlayerAnalytics::LessMoney("rentCar", price);
      PlayerAnalytics::OpenCar(item, "rent");
      quests::QuestsContext::EventBus().Invoke(quests::RentCarEvent());
      break;
    default:
      PlayerAnalytics::LessMoney(EnumText(m_type), price);
      break;
  }
  UpdateView(m_currentKey);
  return true;
}

void RentHandler::OnEnable() {
  if (garage::SimpleTimer* timer = m_timer.Get()) {
    timer->finished += engine::Action<>::Bind(this, &RentHandler::OnTimerFinished);
  }
  if (RentView* view = m_view.Get()) view->SetHolderState(m_holderState);
  UpdateView(m_currentKey);
}

void RentHandler::OnDisable() {
  if (garage::SimpleTimer* timer = m_timer.Get()) {
    timer->finished -= engine::Action<>::Bind(this, &RentHandler::OnTimerFinished);
    timer->Pause();
  }
  if (RentView* view = m_view.Get()) {
    // Saved before HideAll switches the holder off; OnEnable puts this state back.
    m_holderState = view->GetHolderState();
    HideAll();
  }
}

void RentHandler::HideAll() {
  RentView* view = m_view.Get();
  if (!view) return;
  view->SetHolderState(false);
  view->SetOptionsHolderState(false);
  view->SetTimeLeftHolderState(false);
  view->SetShowButtonState(false);
}

// Changes only the timer and the view. The ended record stays until UpdateView meets it or a new
// rent replaces it.
void RentHandler::OnTimerFinished() {
  if (garage::SimpleTimer* timer = m_timer.Get()) timer->Pause();
  if (RentView* view = m_view.Get()) {
    view->SetTimeLeftHolderState(false);
    view->SetOptionsHolderState(false);
    view->SetShowButtonState(true);
  }
}

}  // namespace economy
