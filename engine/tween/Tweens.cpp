/*
 * Builds ready-made tweens for engine objects and controls all running tweens at once. The
 * factories wrap a getter and a setter in a tweener core, register it with TweenManager, which
 * then runs it each frame, and bind it to its object so that safe mode can stop it. The control
 * functions work on the manager's list and pass over nested tweens, which their sequence drives.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Getter and setter may be null; the core skips a missing one. A negative duration becomes 0, and
// such a tween applies its end value on its first update.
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

// SetTarget returns a plain Tween&, so this helper keeps the typed handle that From needs.
template <typename T>
Tweener<T> Targeted(Tweener<T> t, const Object* target) {
  t.SetTarget(target);
  return t;
}

// Offsets a shake passes through, one per swing, ending at rest.
std::vector<Vector3> ShakePath(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  // A vibrato of 10 over 0.5 seconds gives 5 swings and 6 points, the first and last being zero.
  // At least 2 swings are needed for one point away from rest.
  int swings = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
  std::vector<Vector3> path(static_cast<std::size_t>(swings) + 1, Vector3::Zero());
  Vector3 dir = Vector3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)).Normalized();
  // Three random zeros would leave no direction to swing in, so a fixed diagonal stands in.
  if (dir == Vector3::Zero()) dir = Vector3::One().Normalized();
  for (int i = 1; i < swings; ++i) {
    Vector3 axis(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
    // Each swing goes to the opposite side of the last one, turned by up to `randomness` about a
    // random axis.
    dir = Quaternion::AngleAxis(Random::Range(-randomness, randomness), axis) * -dir;
    // With 5 swings the fade runs 0.8, 0.6, 0.4, 0.2.
    float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(swings) : 1.0f;
    path[static_cast<std::size_t>(i)] = Vector3::Scale(dir, strength) * fade;
  }
  return path;
}

}  // namespace

// Replaces all settings together. Existing tweens keep the ease and clock they were given on
// creation, while safe mode and the log level are read when needed and so apply to them too.
void Tweens::Init(const TweenSettings& settings) { detail::TweenManager::Settings() = settings; }
const TweenSettings& Tweens::Settings() { return detail::TweenManager::Settings(); }

// No target is set here, so safe mode has nothing to watch: whatever the two functions capture
// must outlive the tween unless the caller adds SetTarget.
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

// There is no getter to read a start value from, so From must supply it. The callback receives
// eased values.
Tweener<float> Tweens::Virtual(float from, float to, float duration, std::function<void(float)> onUpdate) {
  auto t = MakeTweener<float>(nullptr, std::move(onUpdate), to, duration);
  t.From(from);
  return t;
}

// The wait is the tween's duration, not its start delay, and completion makes the call. Killing it
// therefore cancels the call, while Kill(true) makes it right away. With a delay of 0 the callback
// still waits for the first update.
Tween Tweens::DelayedCall(float delay, Action<> callback, bool ignoreTimeScale) {
  Tween t = MakeTweener<float>(nullptr, nullptr, 1.0f, delay);
  t.SetEase(Ease::Linear).SetClock(ignoreTimeScale ? TweenClock::Unscaled : TweenClock::Scaled).OnComplete(std::move(callback));
  return t;
}

// The sequence is registered at once and plays by itself, so its entries must be added before its
// first update. Left empty, it completes on that update.
Sequence Tweens::NewSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  detail::TweenManager::Add(core);
  return Sequence(core);
}

// ---- transforms ----

Tweener<Vector3> Tweens::Move(Transform* transform, Vector3 localPosition, float duration) {
  // The functions capture a raw pointer; the target set by Targeted lets safe mode kill the tween
  // before they run on a destroyed transform. The other object tweens below work the same way.
  return Targeted(To([transform] { return transform->LocalPosition(); },
                     [transform](Vector3 p) { transform->SetLocalPosition(p); }, localPosition, duration),
                  transform);
}

Tweener<Quaternion> Tweens::Rotate(Transform* transform, Vector3 localEulerAngles, float duration) {
  // Interpolates between orientations, not angles, so whole turns in the Euler angles are lost in
  // the conversion.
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
  // Shared, so that copies of the setter see the same path and rest scale.
  auto shake = std::make_shared<Shake>();
  shake->path = ShakePath(duration, strength, vibrato, randomness, fadeOut);
  auto t = Virtual(0.0f, 1.0f, duration, [transform, shake](float share) {
    // The rest scale is read on the first step rather than on creation, so changes made during a
    // delay or earlier in a sequence count.
    if (!shake->captured) {
      shake->rest = transform->LocalScale();
      shake->captured = true;
    }
    const float at = share * static_cast<float>(shake->path.size() - 1);
    // With 6 points, a share of 0.5 gives 2.5: halfway from point 2 to point 3. At share 1 the
    // index is held at 4, and the full step to point 5 lands exactly on the rest scale.
    std::size_t i = std::min(static_cast<std::size_t>(std::max(at, 0.0f)), shake->path.size() - 2);
    Vector3 offset = Vector3::LerpUnclamped(shake->path[i], shake->path[i + 1], at - static_cast<float>(i));
    transform->SetLocalScale(shake->rest + offset);
  });
  // The path already shapes the motion; another ease would make the swings uneven in time.
  t.SetEase(Ease::Linear);
  return Targeted(t, transform);
}

// ---- user interface ----

Tweener<engine::Color> Tweens::Tint(Graphic* graphic, engine::Color end, float duration) {
  // Writes the whole colour, alpha included, so a Fade running on the same graphic competes with
  // it.
  return Targeted(To([graphic] { return graphic->color(); }, [graphic](engine::Color c) { graphic->SetColor(c); }, end,
                     duration),
                  graphic);
}

Tweener<float> Tweens::Fade(Graphic* graphic, float alpha, float duration) {
  return Targeted(To([graphic] { return graphic->color().a; },
                     [graphic](float a) {
                       // The colour is read anew at each step, so changes made to red, green and
                       // blue meanwhile are kept.
                       engine::Color c = graphic->color();
                       c.a = a;
                       graphic->SetColor(c);
                     },
                     alpha, duration),
                  graphic);
}

Tweener<float> Tweens::Fade(CanvasGroup* group, float alpha, float duration) {
  return Targeted(To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha, duration),
                  group);
}

Tweener<float> Tweens::Fill(Image* image, float fillAmount, float duration) {
  // Interpolation is not clamped: an ease that overshoots to 1.1 on the way from 0 to 1 passes 1.1
  // to the setter.
  return Targeted(To([image] { return image->FillAmount(); }, [image](float v) { image->SetFillAmount(v); },
                     fillAmount, duration),
                  image);
}

Tweener<float> Tweens::SliderValue(Slider* slider, float value, float duration) {
  return Targeted(To([slider] { return slider->Value(); }, [slider](float v) { slider->SetValue(v); }, value, duration),
                  slider);
}

Tweener<Vector2> Tweens::AnchorPosition(RectTransform* rect, Vector2 anchoredPosition, float duration) {
  return Targeted(To([rect] { return rect->AnchoredPosition(); }, [rect](Vector2 p) { rect->SetAnchoredPosition(p); },
                     anchoredPosition, duration),
                  rect);
}

Tweener<Vector2> Tweens::ScrollPosition(ScrollRect* scroll, Vector2 normalizedPosition, float duration) {
  return Targeted(To([scroll] { return scroll->NormalizedPosition(); },
                     [scroll](Vector2 p) { scroll->SetNormalizedPosition(p); }, normalizedPosition, duration),
                  scroll);
}

Tweener<float> Tweens::HorizontalScroll(ScrollRect* scroll, float normalizedPosition, float duration) {
  return Targeted(To([scroll] { return scroll->HorizontalNormalizedPosition(); },
                     [scroll](float v) { scroll->SetHorizontalNormalizedPosition(v); }, normalizedPosition, duration),
                  scroll);
}

Tweener<float> Tweens::VerticalScroll(ScrollRect* scroll, float normalizedPosition, float duration) {
  return Targeted(To([scroll] { return scroll->VerticalNormalizedPosition(); },
                     [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); }, normalizedPosition, duration),
                  scroll);
}

Tweener<float> Tweens::Type(Text* label, std::string text, float duration, bool richText) {
  struct Typing {
    std::string from, to;
    bool captured = false;
  };
  auto typing = std::make_shared<Typing>();
  typing->to = std::move(text);
  // The shown text replaces the start text one character at a time; where the new
  // text is shorter, what is left of the old one is erased from its end.
  auto t = MakeTweener<float>(nullptr, [label, typing, richText](float share) {
    // The old text is taken on the first step, so the tween starts from what the label shows then.
    // The share is eased, so typing runs at an even pace only with a linear ease.
    if (!typing->captured) {
      typing->from = label->text();
      typing->captured = true;
    }
    const int fromLength = RichText::VisibleLength(typing->from, richText);
    const int toLength = RichText::VisibleLength(typing->to, richText);
    const int longest = std::max(fromLength, toLength);
    // Clamped because an overshooting ease would count past the longer text.
    const int k = std::clamp(static_cast<int>(std::lround(share * static_cast<float>(longest))), 0, longest);
    const int typed = std::min(k, toLength);
    // Going from "Hello" to "Hi", k = 1 shows "Hello", k = 4 shows "Hil" and k = 5 shows "Hi". If
    // the new text is longer, `typed` can pass this end, and the old text then has nothing left to
    // add.
    const int tailEnd = fromLength - std::max(0, k - toLength);
    label->SetText(RichText::Slice(typing->to, 0, typed, richText) + RichText::Slice(typing->from, typed, tailEnd, richText));
  }, 1.0f, duration);
  t.From(0.0f);
  return Targeted(t, label);
}

// ---- control ----

int Tweens::Kill(const Object* target, bool complete) {
  // Tweens without a target hold null, so a null argument would otherwise match all of them.
  if (!target) return 0;
  // Works on a copy, since OnComplete or OnKill may create tweens and so change the manager's
  // list. Tweens added that way are not killed here.
  auto list = detail::TweenManager::Tweens();
  int n = 0;
  for (auto& t : list) {
    // Active is tested at each step because an earlier callback may have killed this one. A child
    // of a sequence is not found by its own target.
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
      // Endless tweens cannot complete, so even with `complete` they are just killed.
      t->Kill(complete);
      ++n;
    }
  }
  return n;
}

std::vector<Tween> Tweens::PauseAll() {
  std::vector<Tween> paused;
  // Only flags change and no callback runs, so the live list needs no copy. Tweens that were
  // already paused are left out of the result, so passing it to Play does not resume them.
  for (auto& t : detail::TweenManager::Tweens()) {
    if (t->Playing() && !t->Nested()) {
      t->paused = true;
      paused.emplace_back(t);
    }
  }
  return paused;
}

void Tweens::Play(const std::vector<Tween>& tweens) {
  // Copies each handle, because Play is not const; the copy refers to the same tween.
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
  // Killed tweens stay in the list until the frame's pass prunes it, so they are filtered out
  // here. Paused tweens count, as do completed ones kept without auto-kill.
  for (auto& t : detail::TweenManager::Tweens()) n += t->active && !t->Nested();
  return n;
}

}  // namespace engine
