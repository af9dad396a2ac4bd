/*
 * Checks when the game counts as paused and what a pause stops. A pause can come from the game or
 * from the application going to the background, and a lock decides between them: while the game
 * holds a pause, application notices are ignored. A full-screen ad makes them ignored too. The
 * table test replays sequences of such steps against a fresh engine; the later tests look at
 * logging, physics, audio and the guard that keeps the time scale at zero.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/TestEngine.h"
#include "framework/application/PauseManager.h"
#include "framework/logging/WYNDebugExtensions.h"

namespace framework {
namespace {

// A pause manager that follows the application's notices, with a full-screen ad the
// test shows and hides, and a record of the pause events.
struct PausedGame {
  // Declared first, so the engine is running before the constructor body subscribes, and it is
  // destroyed after the other members.
  engine::test::TestEngine t;
  bool adVisible = false;
  std::vector<bool> events;

  // The callbacks hold a pointer to this object, so it must stay where it was built and not be
  // copied or moved.
  PausedGame() {
    PauseManager::StaticAwake();
    PauseManager::SetFullscreenAdQuery([this] { return adVisible; });
    PauseManager::OnPause() += [this](bool paused) { events.push_back(paused); };
  }
};

enum class Step { GamePause, GameResume, Toggle, ToBackground, BackFromBackground, AdShows, AdLeaves };

// Carries out one step of a sequence and then runs a frame, so that each step takes effect before
// the next.
void Apply(PausedGame& game, Step step) {
  switch (step) {
    case Step::GamePause: PauseManager::SetPause(true); break;
    case Step::GameResume: PauseManager::SetPause(false); break;
    case Step::Toggle: PauseManager::TogglePause(); break;
    case Step::ToBackground: engine::Application::SetPaused(true); break;
    case Step::BackFromBackground: engine::Application::SetPaused(false); break;
    // Only sets the flag that the query reads. Nothing is announced, so the ad counts when the
    // next notice arrives.
    case Step::AdShows: game.adVisible = true; break;
    case Step::AdLeaves: game.adVisible = false; break;
  }
  game.t.Step();
}

// Each row gives a sequence and the state it must end in. In the last row the first trip to the
// background falls under the ad and is ignored, the return finds the game running and changes
// nothing, and the second trip pauses it. That makes one event, not three.
TEST(PauseManagerTest, StateTable) {
  using S = Step;
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool paused;
    // False from a game pause until a game resume. A pause caused by the application leaves it
    // true, which is why coming back can end that pause.
    bool lockOpen;
    // Every event raised, in order. Steps that leave the state as it was add none.
    std::vector<bool> events;
  } cases[] = {
      {"start", {}, false, true, {}},
      {"to the background pauses", {S::ToBackground}, true, true, {true}},
      {"and coming back resumes", {S::ToBackground, S::BackFromBackground}, false, true, {true, false}},
      {"a game pause closes the lock", {S::GamePause}, true, false, {true}},
      {"notices are ignored while locked",
       {S::GamePause, S::ToBackground, S::BackFromBackground},
       true,
       false,
       {true}},
      {"a game pause of a paused app closes the lock", {S::ToBackground, S::GamePause}, true, false, {true}},
      {"then the return changes nothing",
       {S::ToBackground, S::GamePause, S::BackFromBackground},
       true,
       false,
       {true}},
      {"a game resume of a paused app", {S::ToBackground, S::GameResume}, false, true, {true, false}},
      {"a game resume opens the lock", {S::GamePause, S::GameResume}, false, true, {true, false}},
      {"a second game pause raises nothing", {S::GamePause, S::GamePause}, true, false, {true}},
      {"toggle resumes", {S::GamePause, S::Toggle}, false, true, {true, false}},
      {"a notice under an ad is ignored", {S::AdShows, S::ToBackground}, false, true, {}},
      {"whatever the state",
       {S::ToBackground, S::AdShows, S::BackFromBackground},
       true,
       true,
       {true}},
      {"after the ad the notices count again",
       {S::AdShows, S::ToBackground, S::AdLeaves, S::BackFromBackground, S::ToBackground},
       true,
       true,
       {true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PausedGame game;
    for (Step step : c.steps) Apply(game, step);
    EXPECT_EQ(PauseManager::IsPaused(), c.paused);
    EXPECT_EQ(PauseManager::AllowAppPause(), c.lockOpen);
    EXPECT_EQ(game.events, c.events);
    // The time scale and the audio must agree with the reported state, also in the rows where a
    // notice was ignored.
    EXPECT_EQ(engine::Time::TimeScale(), c.paused ? 0.0f : 1.0f);
    EXPECT_EQ(engine::AudioListener::Pause(), c.paused);
  }
}

TEST(PauseManagerTest, LockChangesAreLoggedOnTheSceneLoaderChannel) {
  PausedGame game;
  // The channel is switched on before the first change, so that its messages reach the log.
  WYNDebugExtensions::SetEnabled(WYNDebug::SceneLoader, true);
  Apply(game, Step::GamePause);
  Apply(game, Step::GamePause);
  Apply(game, Step::GameResume);
  std::string tag = WYNDebugExtensions::GetTag(WYNDebug::SceneLoader);
  std::vector<std::string> lines;
  for (const auto& m : game.t.Logs()) {
    if (m.text.find("App pause") != std::string::npos) lines.push_back(m.text);
  }
  // Two game pauses in a row give one line, since the second finds the lock already closed.
  EXPECT_EQ(lines, (std::vector<std::string>{tag + "App pause locked", tag + "App pause unlocked"}));
}

// Counts physics steps, to show whether the fixed clock is running.
class FixedStepCounter : public engine::Behaviour {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

std::shared_ptr<engine::AudioClip> LongTone() {
  return engine::AudioClip::Create("tone", 1, 48000, std::vector<float>(48000 * 10, 0.25f));
}

TEST(PauseManagerTest, PauseStopsGameTimePhysicsAndAudioButNotMusic) {
  engine::test::TestEngine t;
  auto* counter = engine::GameObject::Create("body")->AddComponent<FixedStepCounter>();
  auto* ball = counter->gameObject();
  ball->AddComponent<engine::Rigidbody>();  // falls
  ball->AddComponent<engine::SphereCollider>();
  auto* sound = engine::GameObject::Create("sound")->AddComponent<engine::AudioSource>();
  auto* music = engine::GameObject::Create("music")->AddComponent<engine::AudioSource>();
  for (auto* source : {sound, music}) {
    source->SetClip(LongTone());
    source->Play();
  }
  music->SetIgnoreListenerPause(true);
  // Half a second of normal running first, so that the ball is falling and both sources are under
  // way before the pause.
  t.Step(30);

  PauseManager::SetPause(true);
  // All readings are taken after the pause begins. The paused values are then compared exactly,
  // without tolerance, because not even one step may slip through in the 60 frames.
  const int steps = counter->steps;
  const float gameTime = engine::Time::GameTime();
  const float soundAt = sound->Time(), musicAt = music->Time();
  const float height = ball->transform()->Position().y;
  t.Step(60);
  EXPECT_EQ(counter->steps, steps);
  EXPECT_EQ(ball->transform()->Position().y, height);
  EXPECT_EQ(engine::Time::GameTime(), gameTime);
  EXPECT_EQ(sound->Time(), soundAt);
  // The music ignores the listener's pause and moves on by the full second.
  EXPECT_NEAR(music->Time() - musicAt, 1.0f, 0.02f);

  PauseManager::SetPause(false);
  t.Step(60);
  // The bound leaves some room, since the number of physics steps in a second need not equal the
  // number of frames.
  EXPECT_GT(counter->steps, steps + 40);
  EXPECT_LT(ball->transform()->Position().y, height - 1.0f);
  // The sound carries on from where it stopped: it neither restarts nor jumps ahead by the paused
  // second.
  EXPECT_NEAR(sound->Time() - soundAt, 1.0f, 0.02f);
}

TEST(PauseManagerTest, TimeScaleTouchedDuringAPauseIsBackToZeroAfterOnePhysicsStep) {
  engine::test::TestEngine t;
  auto* counter = engine::GameObject::Create("body")->AddComponent<FixedStepCounter>();
  PauseManager::SetPause(true);
  t.Step(5);
  // Stands for other code that sets the time scale while the game is paused.
  engine::Time::SetTimeScale(1.0f);
  const int steps = counter->steps;
  // A physics step need not fall in the very next frame, so up to ten frames are allowed for it.
  t.StepUntil([&] { return counter->steps > steps; }, 10);
  EXPECT_EQ(counter->steps, steps + 1);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  t.Step(30);
  // Thirty more frames add nothing, so the time scale stayed at zero after that one step.
  EXPECT_EQ(counter->steps, steps + 1);

  // After the resume the guard lets the clock run.
  PauseManager::SetPause(false);
  t.Step(30);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_GT(counter->steps, steps + 10);
}

}  // namespace
}  // namespace framework
