/*
 * Turns screen taps into quest progress: the constructor creates a Clicker on an object that
 * survives scene loads and subscribes to it, and each click adds one.
 */
#include "devtools/quests/ClickerProgressTracker.h"

#include "devtools/quests/Clicker.h"
#include "engine/core/GameObject.h"

namespace devtools {

ClickerProgressTracker::ClickerProgressTracker() {
  engine::GameObject* holder = engine::GameObject::Create(kObjectName);
  engine::Object::DontDestroyOnLoad(holder);
  _clicker = holder->AddComponent<Clicker>();
  _clicker->OnClick += engine::Action<>::Bind(this, &ClickerProgressTracker::OnClick);
}

ClickerProgressTracker::~ClickerProgressTracker() {
  // Unsubscribing keeps a Clicker that is still alive from calling a destroyed tracker; the test
  // covers a Clicker that went first.
  if (_clicker) _clicker->OnClick -= engine::Action<>::Bind(this, &ClickerProgressTracker::OnClick);
}

void ClickerProgressTracker::OnClick() { IncreaseProgress(1); }

}  // namespace devtools
