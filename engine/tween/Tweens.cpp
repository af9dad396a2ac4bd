#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

template <typename T>
Tweener<T> MakeTweener(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  auto core = std::make_shared<detail::TweenerCore<T>>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->end = end;
  core->duration = duration > 0.0f ? duration : 0.0f;
  detail::TweenManager::Add(core);
  return Tweener<T>(core);
}

template <typename T>
Tweener<T> Targeted(Tweener<T> t, const Object* target) {
  t.SetTarget(target);
  return t;
}

// Offsets a shake passes through, one per swing, ending at rest.
std::vector<Vector3> ShakePath(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  int swings = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
  std::vector<Vector3> path(static_cast<std::size_t>(swings) + 1, Vector3::Zero());
  Vector3 dir = Vector3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)).Normalized();
  if (dir == Vector3::Zero()) dir = Vector3::One().Normalized();
  for (int i = 1; i < swings; ++i) {
    Vector3 axis(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
    dir = Quaternion::AngleAxis(Random::Range(-randomness, randomness), axis) * -dir;
    float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(swings) : 1.0f;
    path[static_cast<std::size_t>(i)] = Vector3::Scale(dir, strength) * fade;
  }
  return path;
}

}  // namespace

void Tweens::Init(const TweenSettings& settings) { detail::TweenManager::Settings() = settings; }
const TweenSettings& Tweens::Settings() { return detail::TweenManager::Settings(); }

Tweener<float> Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  return MakeTweener<float>(std::move(getter), std::move(setter), end, duration);
}

Tweener<Vector2> Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                            float duration) {
  return MakeTweener<Vector2>(std::move(getter), std::move(setter), end, duration);
}

Tweener<Vector3> Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                            float duration) {
  return MakeTweener<Vector3>(std::move(getter), std::move(setter), end, duration);
}

Tweener<engine::Color> Tweens::To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                                  engine::Color end, float duration) {
  return MakeTweener<engine::Color>(std::move(getter), std::move(setter), end, duration);
}

Tweener<float> Tweens::Virtual(float from, float to, float duration, std::function<void(float)> onUpdate) {
  auto t = MakeTweener<float>(nullptr, std::move(onUpdate), to, duration);
  t.From(from);
  return t;
}

Tween Tweens::DelayedCall(float delay, Action<> callback, bool ignoreTimeScale) {
  Tween t = MakeTweener<float>(nullptr, nullptr, 1.0f, delay);
  t.SetEase(Ease::Linear).SetClock(ignoreTimeScale ? TweenClock::Unscaled : TweenClock::Scaled).OnComplete(std::move(callback));
  return t;
}

Sequence Tweens::NewSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  detail::TweenManager::Add(core);
  return Sequence(core);
}

// ---- transforms ----

Tweener<Vector3> Tweens::Move(Transform* transform, Vector3 localPosition, float duration) {
  return Targeted(To([transform] { return transform->LocalPosition(); },
                     [transform](Vector3 p) { transform->SetLocalPosition(p); }, localPosition, duration),
                  transform);
}

Tweener<Quaternion> Tweens::Rotate(Transform* transform, Vector3 localEulerAngles, float duration) {
  return Targeted(MakeTweener<Quaternion>([transform] { return transform->LocalRotation(); },
                                          [transform](Quaternion q) { transform->SetLocalRotation(q); },
                                          Quaternion::Euler(localEulerAngles), duration),
                  transform);
}

Tweener<Vector3> Tweens::Scale(Transform* transform, Vector3 localScale, float duration) {
  return Targeted(To([transform] { return transform->LocalScale(); },
                     [transform](Vector3 s) { transform->SetLocalScale(s); }, localScale, duration),
                  transform);
}

Tweener<Vector3> Tweens::Scale(Transform* transform, float uniformScale, float duration) {
  return Scale(transform, Vector3(uniformScale, uniformScale, uniformScale), duration);
}

Tweener<float> Tweens::ShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
  struct Shake {
    std::vector<Vector3> path;
    Vector3 rest;
    bool captured = false;
  };
  auto shake = std::make_shared<Shake>();
  shake->path = ShakePath(duration, strength, vibrato, randomness, fadeOut);
  auto t = Virtual(0.0f, 1.0f, duration, [transform, shake](float share) {
    if (!shake->captured) {
      shake->rest = transform->LocalScale();
      shake->captured = true;
    }
    const float at = share * static_cast<float>(shake->path.size() - 1);
    std::size_t i = std::min(static_cast<std::size_t>(std::max(at, 0.0f)), shake->path.size() - 2);
    Vector3 offset = Vector3::LerpUnclamped(shake->path[i], shake->path[i + 1], at - static_cast<float>(i));
    transform->SetLocalScale(shake->rest + offset);
  });
  t.SetEase(Ease::Linear);
  return Targeted(t, transform);
}

// ---- control ----

int Tweens::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  auto list = detail::TweenManager::Tweens();
  int n = 0;
  for (auto& t : list) {
    if (t->active && !t->Nested() && t->target == target) {
      t->Kill(complete);
      ++n;
    }
  }
  return n;
}

int Tweens::KillAll(bool complete) {
  auto list = detail::TweenManager::Tweens();
  int n = 0;
  for (auto& t : list) {
    if (t->active && !t->Nested()) {
      t->Kill(complete);
      ++n;
    }
  }
  return n;
}

std::vector<Tween> Tweens::PauseAll() {
  std::vector<Tween> paused;
  for (auto& t : detail::TweenManager::Tweens()) {
    if (t->Playing() && !t->Nested()) {
      t->paused = true;
      paused.emplace_back(t);
    }
  }
  return paused;
}

void Tweens::Play(const std::vector<Tween>& tweens) {
  for (Tween t : tweens) t.Play();
}

std::vector<Tween> Tweens::PausedTweens() {
  std::vector<Tween> out;
  for (auto& t : detail::TweenManager::Tweens()) {
    if (t->active && t->paused && !t->Nested()) out.emplace_back(t);
  }
  return out;
}

std::vector<Tween> Tweens::PlayingTweens() {
  std::vector<Tween> out;
  for (auto& t : detail::TweenManager::Tweens()) {
    if (t->Playing() && !t->Nested()) out.emplace_back(t);
  }
  return out;
}

int Tweens::ActiveCount() {
  int n = 0;
  for (auto& t : detail::TweenManager::Tweens()) n += t->active && !t->Nested();
  return n;
}

}  // namespace engine
