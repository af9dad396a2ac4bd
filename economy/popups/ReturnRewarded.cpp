/*
 * Runs the dialog that offers double coins for the stored ride. Show decides between three ends:
 * close and delete the result, step aside and keep it, or open through TryOpen. Update then
 * animates the open dialog, and OnRewardedComplete or GoHome ends it through Close. The in-memory
 * result, filled by TryOpen, is what the payment is computed from, while the stored copy lasts
 * until Close.
 */
#include "economy/popups/ReturnRewarded.h"

#include <exception>
#include <string>

#include "driving/maps/MapConfig.h"
#include "driving/maps/MapRecordsLoader.h"
#include "economy/analytics/AnalyticsEvents.h"
#include "economy/analytics/AnalyticsManager.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/remoteconfig/RemoteConfigProvider.h"
#include "economy/session/GameSession.h"
#include "economy/session/UserGameDataContainer.h"
#include "economy/settings/SpeedMetric.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/context/GameContext.h"

namespace economy {

namespace {

// Shares of the remaining way covered per second. At 60 frames a second the panel covers 7/60 of
// it each frame, so from 720 it moves to 636 in the first one.
constexpr float kPanelSpeed = 7.0f;
constexpr float kBoxSpeed = 5.0f;

void SetNumber(const engine::Ref<engine::Text>& label, int value) {
  if (label) label->SetText(std::to_string(value));
}

// Moves the transform toward the origin by the share of the way left.
void Approach(engine::RectTransform* rect, float share) {
  if (!rect) return;
  const engine::Vector2 p = rect->AnchoredPosition();
  // Without the clamp a frame longer than 1/7 of a second would carry the panel past the origin;
  // with it the panel lands exactly there.
  rect->SetAnchoredPosition(p - p * engine::Mathf::Clamp01(share));
}

void LogScreen(const char* message) { AnalyticsManager::Log(AnalyticsEvents::LogScreen, message); }

}  // namespace

void ReturnRewarded::SaveLastResult(int score, int maxSpeed, int maxDrift, const std::string& sceneName) {
  LastResult::Save(score, maxSpeed, maxDrift, sceneName);
}

void ReturnRewarded::ClearLastResult() { LastResult::Clear(); }

void ReturnRewarded::Start() { EnsureStarted(); }

void ReturnRewarded::EnsureStarted() {
  // Called from both Start and Show, whichever comes first; the flag makes the remote switch be
  // read once.
  if (m_started) return;
  m_started = true;
  const RemoteConfigProvider* remote = framework::GameContext::RemoteConfigProvider();
  _isEnabled = remote && remote->GetBool(RemoteLastRaceRewardAndroid);
}

void ReturnRewarded::Show() {
  // The queue may reach the dialog before its first frame.
  EnsureStarted();
  if (!_isEnabled) {
    Close();
    return;
  }
  const GameSession* session = framework::GameContext::GameSession();
  const UserGameDataContainer* data = session ? session->UserGameDataContainer() : nullptr;
  if (data && data->AppStartupCheckComplete()) {
    // Back from a ride in this run: the offer waits for the next start.
    Hide();
    // Raised directly because Close would also delete the stored result, while the queue still has
    // to learn that this dialog is finished.
    Closed.Invoke();
    return;
  }
  if (!TryOpen()) Close();
}

bool ReturnRewarded::TryOpen() {
  try {
    _lastResult = LastResult::Read();
    if (!_lastResult) return false;
    const LastResult& last = *_lastResult;
    SetNumber(coinsLable, last.score);
    // The speed is stored unconverted and turned into the player's units only for display, so a
    // changed unit setting applies to old results too.
    SetNumber(maxSpeedLable, SpeedMetric::GetRoundedSpeedBySpeedUnits(static_cast<float>(last.maxSpeed)));
    SetNumber(maxDriftLable, last.maxDrift);

    // Starts with zero records, which are what the labels show when there is no loader.
    driving::MapRecordsSaveData records(last.sceneName, 0, 0, 0);
    if (driving::MapRecordsLoader* loader = driving::MapRecordsLoader::Instance()) {
      loader->LoadRecords(last.sceneName, records);
    }
    SetNumber(recordCoinsLable, records.maxScore);
    SetNumber(recordMaxSpeedLable, SpeedMetric::GetRoundedSpeedBySpeedUnits(static_cast<float>(records.maxSpeed)));
    SetNumber(recordMaxDriftLable, records.maxDrift);

    // The starting places of the slide: boxes 300 to each side, panel 720 up. They are set before
    // the canvas is enabled, so the dialog does not appear in its final place first.
    if (rightScoreTransform) rightScoreTransform->SetAnchoredPosition(engine::Vector2(300.0f, 0.0f));
    if (leftScoreTransform) leftScoreTransform->SetAnchoredPosition(engine::Vector2(-300.0f, 0.0f));
    if (mainPanel) mainPanel->SetAnchoredPosition(engine::Vector2(0.0f, 720.0f));
    if (engine::Canvas* canvas = mainCanvas.Get()) {
      canvas->SetEnabled(true);
      canvas->gameObject()->SetActive(true);
    }
    LogScreen("ReturnRewarded_show");
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("ReturnRewarded: the last ride's result does not show: ") + e.what());
    // Dropping the result keeps a dialog that failed to open from paying; Show then closes it.
    _lastResult.reset();
    return false;
  }
}

void ReturnRewarded::Hide() {
  if (engine::Canvas* canvas = mainCanvas.Get()) {
    canvas->SetEnabled(false);
    canvas->gameObject()->SetActive(false);
  }
}

void ReturnRewarded::Close() {
  Hide();
  // Listeners run before the stored result is deleted, so it is still readable from within them.
  Closed.Invoke();
  LastResult::Clear();
}

void ReturnRewarded::Update() {
  const engine::Canvas* canvas = mainCanvas.Get();
  if (!canvas || !canvas->Enabled() || !canvas->gameObject()->ActiveInHierarchy()) return;
  const float dt = engine::Time::UnscaledDeltaTime();
  engine::RectTransform* panel = mainPanel.Get();
  if (!panel) return;
  // The limit is on the squared length, so the panel stops moving once it is within 0.00001 of the
  // origin.
  if (panel->AnchoredPosition().SqrMagnitude() >= 1e-10f) Approach(panel, dt * kPanelSpeed);
  // The boxes wait until the panel's height rounds below 10, about 35 frames after opening at 60
  // frames a second.
  if (engine::Mathf::RoundToInt(panel->AnchoredPosition().y) < 10) {
    Approach(rightScoreTransform.Get(), dt * kBoxSpeed);
    Approach(leftScoreTransform.Get(), dt * kBoxSpeed);
  }
}

void ReturnRewarded::OnRewardedComplete() {
  const char* message = "ReturnRewarded_FailedShow";
  if (_lastResult) {
    if (CurrencyManager* coins = framework::GameContext::CurrencyManager()) {
      // A score of 500 pays 1000. The product cannot overflow because LastResult::Read refuses
      // scores above half the int range.
      coins->AddCurrency(CurrencyType::Coins, 2 * _lastResult->score);
    }
    message = "ReturnRewarded_Close_x2";
    // Emptied after paying, so a repeated success call finds no result and adds nothing.
    _lastResult.reset();
  }
  Close();
  LogScreen(message);
}

void ReturnRewarded::GoHome() {
  Close();
  LogScreen("ReturnRewarded_Close");
}

}  // namespace economy
