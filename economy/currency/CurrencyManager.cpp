/*
 * Routes each balance operation to the first provider serving the currency, and passes successful
 * changes through Changed, which marks the store as unsaved and raises the event. ForceSave writes
 * the store only while that mark is set, and the scene-change handler, subscribed while the
 * component is enabled, calls it.
 */
#include "economy/currency/CurrencyManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "economy/common/EnumText.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"

namespace economy {
namespace {

using SceneChange = engine::Action<engine::Scene, engine::Scene>;

int SaturatedSum(int a, std::int64_t b) {
  // The 64-bit operand makes the addition 64-bit, so it cannot overflow before the clamp:
  // 2147483000 + 1000 is 2147484000 and comes back as 2147483647.
  return static_cast<int>(std::clamp<std::int64_t>(a + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool RefuseNegative(const char* operation, CurrencyType type, int amount) {
  if (amount >= 0) return false;
  engine::Debug::LogError(engine::Str("CurrencyManager: ", operation, " refused a negative amount of ", EnumText(type), ": ", amount));
  return true;
}

}  // namespace

ICurrencyProvider* CurrencyManager::Find(CurrencyType type) const {
  for (const auto& ref : m_providers) {
    auto* provider = ref.TypedObject();
    if (provider && provider->Type() == type) return provider;
  }
  return nullptr;
}

ICurrencyProvider& CurrencyManager::Require(CurrencyType type) const {
  if (auto* provider = Find(type)) return *provider;
  throw std::out_of_range(EnumText(type));
}

bool CurrencyManager::GetCurrency(CurrencyType type, int& value) const {
  auto* provider = Find(type);
  value = provider ? provider->GetValue() : 0;
  return provider != nullptr;
}

bool CurrencyManager::AddCurrency(CurrencyType type, int delta) {
  // Answered before the provider lookup, so 0 raises no event and does not throw even for a
  // currency nobody serves.
  if (delta == 0) return true;
  if (RefuseNegative("AddCurrency", type, delta)) return false;
  auto& provider = Require(type);
  int old = provider.GetValue();
  provider.SetValue(SaturatedSum(old, delta));
  // Reads the balance back, so listeners get what the provider holds rather than what was asked
  // for.
  Changed(type, old, provider.GetValue());
  return true;
}

bool CurrencyManager::RemoveCurrency(CurrencyType type, int delta) {
  if (delta == 0) return true;
  if (RefuseNegative("RemoveCurrency", type, delta)) return false;
  auto& provider = Require(type);
  int old = provider.GetValue();
  // Checked before anything is written, so a refused removal leaves balance, mark and listeners
  // untouched.
  if (old < delta) return false;
  provider.SetValue(old - delta);
  Changed(type, old, old - delta);
  return true;
}

void CurrencyManager::SetCurrency(CurrencyType type, int value) {
  auto& provider = Require(type);
  int old = provider.GetValue();
  if (value == old) return;
  provider.SetValue(value);
  Changed(type, old, provider.GetValue());
}

void CurrencyManager::Changed(CurrencyType type, int from, int to) {
  // Marked before the listeners run, so one that calls ForceSave saves this very change.
  m_isDirty = true;
  currencyChanged.Invoke(type, from, to);
}

void CurrencyManager::ForceSave() {
  // A failed save keeps the mark, so the next one tries again.
  if (m_isDirty && engine::PlayerPrefs::Save()) m_isDirty = false;
}

void CurrencyManager::Awake() {
  m_initializationState = ServiceInitState::Initializing;
  for (const auto& ref : m_providers) {
    auto* provider = ref.TypedObject();
    if (!provider) continue;
    try {
      provider->Initialize();
    } catch (...) {
      engine::Debug::LogError("CurrencyManager: a currency provider failed to start");
      engine::Debug::LogException(std::current_exception());
      // Providers after the failed one are not started, and the state stays at Initializing.
      return;
    }
  }
  m_initializationState = ServiceInitState::Initialized;
}

void CurrencyManager::OnEnable() {
  engine::SceneManager::activeSceneChanged += SceneChange::Bind(this, &CurrencyManager::OnActiveSceneChanged);
}

void CurrencyManager::OnDisable() {
  engine::SceneManager::activeSceneChanged -= SceneChange::Bind(this, &CurrencyManager::OnActiveSceneChanged);
}

void CurrencyManager::OnActiveSceneChanged(engine::Scene, engine::Scene) { ForceSave(); }

}  // namespace economy
