/*
 * Runs waits as coroutines on one of two hosts, the persistent agent or a component in the scene.
 * Start wraps an instruction and its callback in a Wait, turns that into a routine and hands it to
 * the chosen host, whose life then bounds the routine's. The scene host is made at the first
 * scene-bound start and made again when its reference is found empty.
 */
#include "framework/timing/RoutineHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "framework/utils/Utils.h"

namespace framework {
namespace {

engine::Ref<RoutineHandler::ForThisScene> sceneHost;

}  // namespace

RoutineHandler::Wait::Wait(WaitInstruction instruction, engine::Action<> callback, bool repeating)
    : instruction(std::move(instruction)), callback(std::move(callback)), repeating(repeating) {}

RoutineHandler::Wait::Wait(float delay, engine::Action<> callback, bool repeating, bool realtime)
    : Wait(realtime ? WaitInstruction(std::make_shared<WaitRealtime>(delay))
                    : WaitInstruction(engine::WaitForSeconds(delay)),
           std::move(callback), repeating) {}

// Takes the wait by value so that the coroutine owns its copy: Start and DelayedCall build a
// temporary Wait, and a reference to it would dangle once they return.
engine::Routine RoutineHandler::Wait::Run(Wait wait) {
  for (;;) {
    long long started = engine::Time::FrameCount();
    co_await wait.instruction.Await();
    try {
      wait.callback();
    } catch (...) {
      Utils::LogException(std::current_exception(), "RoutineHandler.Wait");
    }
    if (!wait.repeating) co_return;
    try {
      wait.instruction.Reset();
    } catch (...) {
      // A reset that fails leaves the instruction as it is.
    }
    // An instruction that never waits must not call back again within the same frame.
    if (engine::Time::FrameCount() == started) co_await engine::NextFrame{};
  }
}

RoutineHandler::WaitRealtime::WaitRealtime(float time) : delay(time), waitTime(engine::Time::UnscaledTime() + time) {}

bool RoutineHandler::WaitRealtime::KeepWaiting() { return engine::Time::UnscaledTime() < waitTime; }

// Counts from now, not from the old end: a 2 second wait due at 10.0 but reset at 10.3 ends at
// 12.3, so late frames add up over repeats.
void RoutineHandler::WaitRealtime::Reset() { waitTime = engine::Time::UnscaledTime() + delay; }

RoutineHandler::ForThisScene* RoutineHandler::SceneHost() {
  if (!sceneHost) sceneHost = engine::GameObject::Create("RoutineHandler.ForThisScene")->AddComponent<ForThisScene>();
  return sceneHost.Get();
}

engine::RoutineHandle RoutineHandler::Start(engine::Routine routine, bool bindOnScene) {
  engine::Behaviour* host = bindOnScene ? static_cast<engine::Behaviour*>(SceneHost()) : CheckAgent();
  return host->StartRoutine(std::move(routine));
}

engine::RoutineHandle RoutineHandler::Start(WaitInstruction instruction, engine::Action<> callback, bool bindOnScene,
                                            bool repeating) {
  return Start(Wait(std::move(instruction), std::move(callback), repeating).ToRoutine(), bindOnScene);
}

void RoutineHandler::Stop(const engine::RoutineHandle& handle) {
  if (handle) engine::Routines::Stop(handle);
}

void RoutineHandler::StopAllOnScene() {
  if (sceneHost) sceneHost->StopAllRoutines();
}

}  // namespace framework
