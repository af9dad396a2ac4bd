/*
 * Counts launches and days of play in the shared progress record and copies the game time into it
 * on each update. Awake must first fetch the progress service, because Progress() reads through
 * that reference and returns null until the service exists and is initialised. Changes are made in
 * memory only; the progress service stores them.
 */
#include "economy/session/GamePassDataService.h"

#include <climits>
#include <cstdio>
#include <stdexcept>

#include "economy/session/PlayerProgressService.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "framework/context/GameContext.h"

namespace economy {

std::string GamePassDataService::FormatDay(const engine::DateTime& day) { return day.ToString("MM/dd/yyyy HH:mm:ss"); }

engine::DateTime GamePassDataService::ParseDay(const std::string& text) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  char end = 0;
  // The trailing %c catches text after the seconds: "00:00:00x" fills a seventh field, so only a
  // result of exactly six is accepted.
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &month, &day, &year, &hour, &minute, &second, &end) != 6) return {};
  try {
    return engine::DateTime(year, month, day, hour, minute, second, engine::DateTimeKind::Local);
  } catch (const std::out_of_range&) {
    return {};
  }
}

PlayerProgress* GamePassDataService::Progress() const {
  auto* service = _playerProgress.Get();
  return service && service->IsInitialized() ? &service->Progress() : nullptr;
}

void GamePassDataService::Awake() {
  _playerProgress = framework::GameContext::PlayerProgressService();
  PlayerProgress* progress = Progress();
  if (!progress) {
    engine::Debug::LogWarning("GamePassDataService: no loaded player progress; launches are not counted");
    return;
  }
  auto& pass = progress->PassData;
  // Stops at INT_MAX, since incrementing past it would be undefined behaviour.
  if (pass.AppLauchCount < INT_MAX) ++pass.AppLauchCount;
  const engine::DateTime today = engine::DateTime::Today();
  // A day other than the stored one counts, even an earlier one after the clock was set back.
  if (ParseDay(pass.DateTimeLastDayLauch).Date() != today) {
    pass.DateTimeLastDayLauch = FormatDay(today);
    if (pass.DaysLauchCount < INT_MAX) ++pass.DaysLauchCount;
  }
}

void GamePassDataService::Update() {
  if (PlayerProgress* progress = Progress()) progress->PassData.LastSessionDuration = engine::Time::GameTime();
}

}  // namespace economy
