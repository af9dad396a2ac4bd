// Car: the drift. The handbrake arms it at 50 km/h or more; holding the gas and
// steering hard then yaws the body out of its moving direction, starts the smoke and
// the tyre sound and counts drift points by speed and yaw. A second after the last
// drifting frame the points are banked into the score; within that second a new
// drift carries them on. A collision loses them (CarRideEnd.cpp sets the timer).
//
// The drift label: white and pulsing while points count, flying away up to the left
// in green when they are banked, shaking in red and fading when there are none.

#include <cmath>

#include "content/audio/AudioControllerBase.h"
#include "driving/car/Car.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"

namespace driving {

using engine::Color;
using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kDriftSpeed = 50.0f;
constexpr Color kArmed{0.0f, 0.0f, 0.0f, 0.5f};
constexpr Color kTooSlow{1.0f, 0.0f, 0.0f, 0.5f};
constexpr Color kReady{0.0f, 1.0f, 0.0f, 0.5f};
const Vector2 kFlyTo{-560.0f, 560.0f};
const Vector2 kFlyLargest{-308.0f, 230.0f};

void SetColor(const engine::Ref<engine::Image>& image, const Color& color) {
  if (image) image->SetColor(color);
}

void SetEmitting(const engine::Ref<engine::ParticleSystem>& smoke, bool on) {
  if (!smoke || smoke->IsEmitting() == on) return;
  if (on) {
    smoke->Play();
  } else {
    smoke->Stop();
  }
}

// The brake pressed more than half: rounded (halves to even), the pedal is not 0.
bool BrakeHeld(float inputBrake) { return Mathf::RoundToInt(inputBrake) != 0; }

}  // namespace

void Car::ArmDrift() {
  const bool pulled = (!crash && engine::Input::GetButtonDown(buttonHandbrake)) || handbrake;
  if (!pulled || driftMode != 0) return;
  // Within a second of the last drifting frame the points carry over into this drift;
  // points banked already (-1) never do.
  if (noDriftTimer >= 1.0f || driftScore < 0) {
    driftScore = 0;
    driftScoreFloat = 0.0f;
  }
  if (txtDriftScoreText) txtDriftScoreText->SetText(std::to_string(driftScore));
  driftMode = 1;
  if (!gearboxL.empty()) rpm = gearboxL[static_cast<std::size_t>(gear)];
  SetColor(handbrakeButtonImage, kArmed);
  noDriftTimer = 0.0f;
}

void Car::Drift() {
  const float dt = engine::Time::DeltaTime();
  const float time = engine::Time::GameTime();
  const bool drifting = driftMode >= 1 && inputGas > 0.0f && !BrakeHeld(inputBrake) &&
                        Mathf::Abs(inputTurning) > 0.3f && speed >= kDriftSpeed;
  engine::RectTransform* label = txtDriftScoreRect.Get();
  engine::CanvasGroup* labelGroup = txtDriftScoreCanvasGroup.Get();
  auto setScale = [label](float s) {
    if (label) label->SetLocalScale(Vector3(s, s, s));
  };
  auto scaleTowards = [label](float s, float step) {
    if (label) label->SetLocalScale(Vector3::MoveTowards(label->LocalScale(), Vector3(s, s, s), step));
  };
  auto alphaTowards = [labelGroup](float a, float step) {
    if (labelGroup) labelGroup->SetAlpha(Mathf::MoveTowards(labelGroup->Alpha(), a, step));
  };
  auto textColor = [this](const Color& c) {
    if (txtDriftScoreText) txtDriftScoreText->SetColor(c);
  };

  if (drifting) {
    if (driftScore <= 0) {
      driftScore = 1;
      driftScoreFloat = 1.0f;
    }
    lerpValueA += 0.5f * dt;
    driftBodyRot = Mathf::Lerp(driftBodyRot, currentMaxAngle != 0.0f ? turning / currentMaxAngle * 25.0f : 0.0f,
                               Mathf::Min(Mathf::Sqrt(lerpValueA), 1.0f));
    lerpValueB = 0.0f;
    // Nothing at 50 km/h, the full rate from 500 km/h, in proportion to the yaw.
    driftScoreFloat +=
        dt * speed * Mathf::Abs(driftBodyRot) * Mathf::Clamp01((speed - kDriftSpeed) / 450.0f) / 3.0f;
    driftScore = Mathf::RoundToInt(scoreMultiplier * driftScoreFloat * static_cast<float>(scoreBonusMultiplier));
    noDriftTimer = 0.0f;

    if (label) label->SetAnchoredPosition(Vector2::Zero());
    alphaTowards(1.0f, dt);
    // A pulse between 0.4 and 0.5 every 0.8 s.
    setScale(0.5f - Mathf::Abs(std::fmod(time * 0.25f, 0.2f) - 0.1f));
    if (txtDriftScoreText) txtDriftScoreText->SetText(std::to_string(driftScore));
    textColor(Color(1.0f, 1.0f, 1.0f, 1.0f));

    SetEmitting(smokeRL, true);
    SetEmitting(smokeRR, true);
    if (driftSound) {
      if (!driftSound->IsPlaying()) {
        // Played through the effects group; the squeal fades in from where it was.
        const float volume = driftSound->Volume();
        content::AudioControllerBase::PlayOnSource(driftSound.Get());
        driftSound->SetVolume(volume);
      }
      const float rot = Mathf::Abs(driftBodyRot);
      driftSound->SetVolume(Mathf::MoveTowards(driftSound->Volume(), 0.65f - rot / 150.0f, 2.0f * dt));
      driftSound->SetPitch(0.8f + 0.125f * Mathf::Clamp01(1.0f - rot / 25.0f));
    }
    SetColor(handbrakeButtonImage, kArmed);
    driftMode = 2;
    _lastDriftDuration += dt;
    return;
  }

  // The yaw unwinds, slowly at first.
  lerpValueA = 0.0f;
  lerpValueB += 1.7f * dt;
  driftBodyRot = Mathf::Lerp(driftBodyRot, 0.0f, Mathf::Clamp01(std::pow(lerpValueB, 1.5f)));
  if (driftScore > 0 || driftMode >= 1) noDriftTimer += dt;

  if (speed < kDriftSpeed) {
    driftMode = -1;
    SetColor(handbrakeButtonImage, kTooSlow);
  } else {
    // An armed drift waits up to a second for its conditions; a running one waits
    // until the body is straight again.
    const bool settled = driftMode >= 2 && Mathf::Abs(driftBodyRot) < 1.0f &&
                         (inputGas == 0.0f || Mathf::Abs(inputTurning) < 0.3f || BrakeHeld(inputBrake));
    if (driftMode == -1 || noDriftTimer > 1.0f || settled) {
      driftMode = 0;
      SetColor(handbrakeButtonImage, kReady);
    }
  }

  if (noDriftTimer > 1.0f && noDriftTimer < 5.0f && driftScore >= 1) {
    quests::QuestsContext::EventBus().Invoke(quests::DriftScoreEvent(driftScore));
    _maxDriftDuration = Mathf::Max(_maxDriftDuration, _lastDriftDuration);
    _lastDriftDuration = 0.0f;
    score += driftScore;
    maxDriftScore = Mathf::Max(maxDriftScore, driftScore);
    driftScore = -1;
    driftScoreFloat = -1.0f;
    noDriftTimer = 0.0f;
  }
  if (driftScore == -1) {
    // The banked points fly away up to the left.
    if (label) {
      const Vector2 position = Vector2::Lerp(label->AnchoredPosition(), kFlyTo, Mathf::Clamp01(3.5f * dt));
      label->SetAnchoredPosition(position);
      if (labelGroup) labelGroup->SetAlpha(1.0f - Mathf::Min(position.Magnitude() / kFlyTo.Magnitude(), 1.0f));
      setScale(0.7f - 0.5f * Mathf::Min((kFlyLargest - position).Magnitude() / 395.0f, 1.0f));
    }
    textColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
  } else if (driftScore >= 1 && noDriftTimer < 5.0f) {
    if (label) label->SetAnchoredPosition(Vector2::Zero());
    alphaTowards(1.0f, dt);
    scaleTowards(0.4f, dt);
    textColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
  } else {
    if (label) label->SetAnchoredPosition(Vector2(-15.0f + 30.0f * Mathf::PingPong(time * 10.0f, 1.0f), 0.0f));
    alphaTowards(0.0f, 2.0f * dt);
    scaleTowards(0.4f, dt);
    textColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
  }

  SetEmitting(smokeRL, false);
  SetEmitting(smokeRR, false);
  if (driftSound) {
    driftSound->SetVolume(Mathf::MoveTowards(driftSound->Volume(), 0.0f, 2.0f * dt));
    if (driftSound->IsPlaying() && driftSound->Volume() == 0.0f) {
      content::AudioControllerBase::StopOnSource(driftSound.Get());
    }
    driftSound->SetPitch(0.8f + 0.125f * Mathf::Min(Mathf::Abs(driftBodyRot) / 25.0f, 1.0f));
  }
}

}  // namespace driving
