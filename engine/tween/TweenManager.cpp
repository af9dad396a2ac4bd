/*
 * Keeps the shared list of tweens and advances it once per frame. Add fills in the default ease
 * and clock and appends to the list; Update advances the top-level tweens, then drops those that
 * were killed or moved into a sequence, whose entries keep them alive. Settings live in the same
 * state and are reset with it at shut-down.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine::detail {
namespace {

struct State {
  bool hooked = false;
  std::vector<std::shared_ptr<TweenCore>> tweens;
  TweenSettings settings;
};

State& S() {
  static State s;
  return s;
}

void Update() {
  auto& list = S().tweens;
  const double scaled = Time::DeltaTime();
  const double unscaled = Time::UnscaledDeltaTime();
  // By index: callbacks may create tweens, which take their first update in this pass.
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Holds its own reference, since a callback that creates a tween can make the list reallocate.
    std::shared_ptr<TweenCore> tween = list[i];
    if (!tween->active || tween->paused || tween->Nested()) continue;
    tween->Advance((tween->clock == TweenClock::Unscaled ? unscaled : scaled) * tween->timeScale);
  }
  std::erase_if(list, [](const std::shared_ptr<TweenCore>& t) { return !t->active || t->Nested(); });
}

void EnsureHooked() {
  // Before the engine is initialised, tweens and settings are only stored; the next Add or
  // Settings call after that installs the hook.
  if (S().hooked || !Engine::IsInitialized()) return;
  S().hooked = true;
  Engine::AddFrameHook(FramePhase::Update, &Update, 0);
  Engine::AddShutdownHook([] {
    auto tweens = std::move(S().tweens);
    for (auto& t : tweens) t->Abandon();
    S() = State{};
  });
}

}  // namespace

void TweenManager::Add(const std::shared_ptr<TweenCore>& tween) {
  EnsureHooked();
  const bool sequence = dynamic_cast<SequenceCore*>(tween.get()) != nullptr;
  // This overwrites the ease, so a caller's own choice must be set after Add.
  tween->ease = sequence ? Ease::Linear : S().settings.defaultEase;
  tween->clock = S().settings.defaultClock;
  S().tweens.push_back(tween);
}

const std::vector<std::shared_ptr<TweenCore>>& TweenManager::Tweens() { return S().tweens; }

TweenSettings& TweenManager::Settings() {
  EnsureHooked();
  return S().settings;
}

void TweenManager::Log(TweenLogLevel level, std::string_view message) {
  // With the level at Default (1), a Verbose message (2) is dropped.
  if (static_cast<int>(level) > static_cast<int>(S().settings.logLevel)) return;
  switch (level) {
    case TweenLogLevel::ErrorsOnly: Debug::LogError(message); break;
    case TweenLogLevel::Default: Debug::LogWarning(message); break;
    case TweenLogLevel::Verbose: Debug::Log(message); break;
  }
}

}  // namespace engine::detail
