// Car: scoring and bonuses. An overtake of a traffic car at speed scores by the
// speed and both multipliers (1.2 times against an oncoming car) and raises the
// score multiplier; the bonus pick-ups that the traffic places on the road add
// points ("500c", "1500c") or start a timed bonus: more power ("maxPower"), no new
// traffic ("noTraffic") or double points ("x2"), each shown by an icon whose radial
// fill runs down in about 13.3 s.
//
// A pick-up counts once: it is taken off the road at once, and a pick-up already off
// the road is ignored, however many of the car's colliders meet it in a step.

#include <algorithm>
#include <cmath>
#include <string>

#include "content/audio/AudioControllerBase.h"
#include "content/audio/SoundGroups.h"
#include "driving/car/Car.h"
#include "driving/traffic/Traffic.h"
#include "driving/ui/ScoreText.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"

namespace driving {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using quests::BonusType;

namespace {

constexpr const char* kScoreAnim = "scoreAnim";
// The timed bonuses' icons rise from here to their place on the bar.
const Vector2 kIconStart{580.0f, -200.0f};
const Vector2 kCoinLabelStart{500.0f, -280.0f};
// Fill lost per second: a timed bonus lasts 1 / 0.075 s.
constexpr float kFillPerSecond = 0.075f;

engine::UiAnimator* ScoreAnimator(const engine::Ref<engine::Text>& popup) {
  return popup ? popup->GetComponent<engine::UiAnimator>() : nullptr;
}

void SetAlpha(engine::GameObject& go, float alpha) {
  if (auto* group = go.GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
}

// The traffic's bonus pick-up at an index of its list, or null.
engine::GameObject* PickUpAt(Traffic* traffic, int index) {
  if (!traffic || index < 0 || static_cast<std::size_t>(index) >= traffic->bonuses.size()) return nullptr;
  return traffic->bonuses[static_cast<std::size_t>(index)].Get();
}

}  // namespace

// ---- Overtakes ----

void Car::OnTriggerExit(engine::Collider& other) {
  engine::Rigidbody* otherBody = other.AttachedRigidbody();
  if (!(speed > 120.0f) || !otherBody || crash || isResetMode) return;
  if (!(otherBody->Velocity().Magnitude() * 3.6f < speed - 30.0f)) return;
  const Vector3 forward = transform()->Forward();
  const float oncoming = Vector3::Dot(otherBody->transform()->Forward(), forward) < 0.0f ? 1.2f : 1.0f;
  const int points =
      Mathf::RoundToInt(oncoming * speed * scoreMultiplier * static_cast<float>(scoreBonusMultiplier));
  const float side = Vector3::SignedAngle(other.transform()->Position() - transform()->Position(), forward, Vector3::Up());
  const engine::Ref<engine::Text>& popup = side < 0.0f ? txtRScore : txtLScore;
  if (popup) popup->SetText("+" + std::to_string(points));
  if (engine::UiAnimator* anim = ScoreAnimator(popup)) {
    anim->Rewind(kScoreAnim);
    anim->Play(kScoreAnim);
  }
  if (nearMiss) content::AudioControllerBase::PlayOnSource(nearMiss.Get());
  score += points;
  ++_overtakeCount;
  scoreMultiplier += speed * 0.0001f;
  quests::EventBus& bus = quests::QuestsContext::EventBus();
  bus.Invoke(quests::SpeedMultiplierEvent(scoreMultiplier));
  bus.Invoke(quests::OvertakingEvent());
}

void Car::ResetScoreAnimation() {
  for (const auto* popup : {&txtLScore, &txtRScore}) {
    engine::UiAnimator* anim = ScoreAnimator(*popup);
    if (!anim) continue;
    anim->Rewind(kScoreAnim);
    anim->Play(kScoreAnim);
    anim->Sample();
    anim->Stop(kScoreAnim);
  }
}

// ---- Bonus pick-ups ----

void Car::OnTriggerEnter(engine::Collider& other) {
  if (crash || !other.IsTrigger()) return;
  // Taken already: off the road since an earlier contact of this step.
  if (!other.gameObject()->ActiveInHierarchy()) return;
  TakeBonus(*other.gameObject());
}

void Car::TakeBonus(engine::GameObject& pickUp) {
  const std::string& name = pickUp.Name();
  BonusType type;
  engine::Ref<engine::GameObject> icon;
  if (name == Traffic::BonusNames[0] || name == Traffic::BonusNames[1]) {
    const bool big = name == Traffic::BonusNames[1];
    const int points = big ? 1500 : 500;
    type = big ? BonusType::Points_1500 : BonusType::Points_500;
    score += points;
    if (traffic) traffic->ClearBonuses(&pickUp, true);
    if (txtCoinsBonusRect) txtCoinsBonusRect->SetAnchoredPosition(kCoinLabelStart);
    if (txtCoinsBonusText) txtCoinsBonusText->SetText(std::to_string(points));
    content::SoundGroups::PlaySound("Coin");
  } else if (name == Traffic::BonusNames[2]) {
    type = BonusType::MaxPower;
    power *= 1.15f;
    icon = maxPowerBonus;
  } else if (name == Traffic::BonusNames[3]) {
    type = BonusType::NoTraffic;
    if (traffic) traffic->noTraffic = true;
    icon = noTrafficBonus;
  } else if (name == Traffic::BonusNames[4]) {
    type = BonusType::DoubleScore;
    scoreBonusMultiplier = 2;
    icon = x2Bonus;
  } else {
    return;
  }
  const bool timed = type != BonusType::Points_500 && type != BonusType::Points_1500;
  if (timed) {
    // Off the road until the bonus ends.
    if (traffic) traffic->ClearBonuses(&pickUp, false);
    content::SoundGroups::PlaySound("Bonus");
  }
  if (icon) {
    // A repeated pick-up restarts the timer and keeps its place in the list.
    if (std::find(activeBonuses.begin(), activeBonuses.end(), icon) == activeBonuses.end()) activeBonuses.push_back(icon);
    if (auto* rect = icon->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(kIconStart);
    if (auto* fill = icon->GetComponent<engine::Image>()) fill->SetFillAmount(1.0f);
  }
  _collectedBonusesTypes.push_back(type);
  quests::QuestsContext::EventBus().Invoke(quests::BonusEvent(type));
}

void Car::EndBonus(engine::GameObject& icon) {
  const std::string& name = icon.Name();
  int index = -1;
  if (name == "maxPowerBonus") {
    power = savePower;
    index = 2;
  } else if (name == "noTrafficBonus") {
    if (traffic) traffic->noTraffic = false;
    index = 3;
  } else if (name == "x2Bonus") {
    scoreBonusMultiplier = 1;
    index = 4;
  }
  if (engine::GameObject* pickUp = PickUpAt(traffic.Get(), index)) traffic->ClearBonuses(pickUp, true);
  SetAlpha(icon, 0.0f);
}

void Car::HideBonusIcons() {
  for (const auto* icon : {&maxPowerBonus, &noTrafficBonus, &x2Bonus}) {
    if (*icon) SetAlpha(**icon, 0.0f);
  }
}

// ---- The bonuses' HUD, each frame ----

void Car::AnimateBonuses() {
  const float dt = engine::Time::DeltaTime();
  const float multiplier = scoreMultiplier * static_cast<float>(scoreBonusMultiplier);

  // The multiplier pulses faster as it grows; purple while the points are doubled.
  if (scoreMultiplierTxtText) {
    scoreMultiplierTxtText->SetText("x" + scoretext::Fixed1(multiplier));
    scoreMultiplierTxtText->SetColor(scoreBonusMultiplier >= 2 ? engine::Color(0.5960785f, 0.0f, 1.0f, 1.0f)
                                                               : engine::Color(1.0f, 0.8666667f, 0.0f, 1.0f));
  }
  if (scoreMultiplierTxtRect) {
    const float s = 1.0f + 0.1f * Mathf::PingPong(engine::Time::GameTime() * multiplier, 1.0f);
    scoreMultiplierTxtRect->SetLocalScale(Vector3(s, s, 0.0f));
  }

  // The coin label flies in from the lower right, brightest near x = 280.
  if (txtCoinsBonusRect) {
    const Vector2 position =
        Vector2::Lerp(txtCoinsBonusRect->AnchoredPosition(), Vector2::Zero(), Mathf::Clamp01(dt * 4.0f));
    txtCoinsBonusRect->SetAnchoredPosition(position);
    if (txtCoinsBonusCanvasGroup) {
      txtCoinsBonusCanvasGroup->SetAlpha(1.0f - Mathf::Min(Mathf::Abs(position.x - 280.0f) / 220.0f, 1.0f));
    }
    const float s = 0.5f - 0.3f * Mathf::Min(Mathf::Abs(position.x - 250.0f) / 250.0f, 1.0f);
    txtCoinsBonusRect->SetLocalScale(Vector3(s, s, s));
  }

  // The icons rise to their places on the bar, growing on the way; their fill runs down.
  for (std::size_t i = 0; i < activeBonuses.size();) {
    engine::GameObject* icon = activeBonuses[i].Get();
    if (!icon) {
      activeBonuses.erase(activeBonuses.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (auto* rect = icon->GetComponent<engine::RectTransform>()) {
      const Vector2 target(40.0f + 80.0f * static_cast<float>(i), 0.0f);
      const Vector2 position = Vector2::Lerp(rect->AnchoredPosition(), target, Mathf::Clamp01(dt * 4.0f));
      rect->SetAnchoredPosition(position);
      SetAlpha(*icon, 1.0f - Mathf::Min(Mathf::Sqrt(Mathf::Max(position.y / -240.0f, 0.0f)), 1.0f));
      const float s = 2.0f - Mathf::Min(Mathf::Abs(position.y + 100.0f) / 100.0f, 1.0f);
      rect->SetLocalScale(Vector3(s, s, s));
    }
    auto* fill = icon->GetComponent<engine::Image>();
    if (fill) fill->SetFillAmount(fill->FillAmount() - kFillPerSecond * dt);
    if (!fill || fill->FillAmount() <= 0.0f) {
      EndBonus(*icon);
      // The icons after it move up one place; this frame still animates them.
      activeBonuses.erase(activeBonuses.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

}  // namespace driving
