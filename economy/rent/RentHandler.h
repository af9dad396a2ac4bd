#pragma once
// RentHandler: the controller of one rent panel (in car selection and in map
// selection): the offer for the car or map on screen, the day picker within bounds,
// the payment, the expiry record and the time left (a SimpleTimer).
//
// Day bounds are kept within 1 <= least <= most <= 365 days (a most below 0, "no
// upper bound", means a year), and the days chosen never make a cost above
// 2147483647 coins. A rent takes its coins only when it can be stored, and reports
// itself (analytics, the quest bus) only once stored.

#include <cstdint>
#include <string>

#include "economy/rent/RentType.h"
#include "economy/rent/RentView.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2Int.h"
#include "garage/ui/widgets/SimpleTimer.h"

namespace driving {
class CarConfig;
class MapConfig;
}  // namespace driving

namespace economy {

class RentHandler : public engine::Behaviour {
 public:
  static constexpr const char* c_rentPostfix = "_RentExpireDate";
  static constexpr int MaxRentDays = 365;

  engine::Ref<RentView> m_view;
  engine::Ref<garage::SimpleTimer> m_timer;
  engine::Vector2Int m_dayBounds{1, 7};
  RentType m_type = RentType::None;

  // The expiry key of a car id or a map's scene name.
  static std::string GetExpireDateKey(const std::string& id) { return id + c_rentPostfix; }

  RentType type() const { return m_type; }
  const std::string& currentKey() const { return m_currentKey; }
  int rentPrice() const { return m_rentPrice; }
  int dayCount() const { return m_dayCount; }
  // The bounds in force (m_dayBounds within the limits above).
  engine::Vector2Int DayBounds() const;

  // The car or map on show (null: none): the offer while it can be rented and is not owned.
  void UpdateView(const driving::CarConfig* car);
  void UpdateView(const driving::MapConfig* map);
  // The running rent under the key, or the offer.
  void UpdateView(const std::string& key);

  void SetDayCount(int amount);
  void AddDays(int amount);
  void SetDayBounds(engine::Vector2Int bounds);
  void SetRentPrice(int price);
  // Pays for and records the rent of the shown item for the days chosen; false when
  // nothing was rented.
  bool TryRent();
  void TryRentVoid() { TryRent(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowOffer(bool canRent, bool rented, int price, const std::string& key);
  void HideAll();
  void RefreshDayTexts();
  // The most days the bounds and the price allow.
  int MaxDays() const;
  void OnTimerFinished();

  std::string m_currentKey;
  int m_rentPrice = 0;
  int m_dayCount = 0;
  bool m_holderState = false;
};

}  // namespace economy
