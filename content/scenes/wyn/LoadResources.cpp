#include "content/scenes/wyn/LoadResources.h"

#include <vector>

#include "content/localization/LocalizationManager.h"
#include "content/scenes/wyn/SceneLoaderBase.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/panels/ServiceMessage.h"
#include "framework/utils/Utils.h"

namespace content::wyn {

namespace {

void Log(const std::string& message) {
  framework::WYNDebugExtensions::Log(framework::WYNDebug::SceneLoader, message);
}

// The item's routine, holding its item while it runs.
engine::Routine Work(std::shared_ptr<ILoadable> item, engine::Routine steps) {
  (void)item;
  co_await std::move(steps);
}

}  // namespace

LoadResources::LoadResources() {
  // Its leading space keeps it apart from the size text before it.
  // Until the language's table has loaded (the start-up transition loads it) the default serves.
  const std::string fallback = " Please wait, the update is downloading.";
  loading_message =
      LocalizationManager::localization_text() ? LocalizationManager::GetString(loading_message_key, fallback) : fallback;
  Log("Load resources for scene count: " + std::to_string(SceneLoaderBase::Loadables().size()));
}

engine::Routine LoadResources::Run(std::shared_ptr<LoadResources> runner) {
  while (true) {
    if (!runner->continueLoad) {
      if (runner->service_mes) {
        runner->service_mes = false;
        framework::ServiceMessage::Hide(0.0f);
      }
      SceneLoaderBase::MutableLoadables().clear();
      Log("Load resources for scene done!");
      co_return;
    }
    // A copy: items may register or go away while one runs. With nothing left to run
    // (also when the list has emptied meanwhile) the next step ends the runner.
    const std::vector<std::shared_ptr<ILoadable>> list = SceneLoaderBase::Loadables();
    runner->continueLoad = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const auto& entry = list[i];
      if (!entry || entry->isDone()) continue;
      runner->continueLoad = true;
      runner->done_percent = static_cast<float>(i) / static_cast<float>(list.size());
      co_await HandleLoadable(entry, runner);
      break;
    }
  }
}

engine::Routine LoadResources::HandleLoadable(std::shared_ptr<ILoadable> item, std::shared_ptr<LoadResources> runner) {
  Log("Load resources for scene: " + item->identifier());
  engine::Routine steps;
  try {
    steps = item->GetEnumerator();
  } catch (...) {
    framework::Utils::LogException(std::current_exception(), "Loadable");
  }
  if (!steps) {
    co_await engine::WaitForEndOfFrame{};
    co_return;
  }
  // The item's routine runs on its own, so a failure ends it alone; the runner
  // follows it frame by frame with the progress and the download message.
  engine::Task work = engine::Task::Run(Work(item, std::move(steps)));
  while (!work.IsCompleted()) {
    runner->UpdateLoadPercent(item->progress());
    co_await engine::NextFrame{};
    if (!work.IsCompleted()) runner->HandleMessage(item->GetProgressBytesString());
  }
  if (work.IsFaulted()) framework::Utils::LogException(work.Exception(), "Loadable");
  runner->UpdateLoadPercent(item->progress());
  co_await engine::WaitForEndOfFrame{};
}

void LoadResources::UpdateLoadPercent(float progress) {
  const std::size_t count = SceneLoaderBase::Loadables().size();
  const float target = done_percent + (count > 0 ? progress / static_cast<float>(count) : progress);
  load_percent = engine::Mathf::MoveTowards(load_percent, target, engine::Time::DeltaTime());
  SceneLoaderBase::ChangeLoadProgress(load_percent);
}

void LoadResources::HandleMessage(const std::string& bytes) {
  if (!bytes.empty()) {
    if (!service_mes) {
      service_mes = true;
      // At the lower centre, its text to the upper right, with no time limit.
      if (framework::ServiceMessage* toast = framework::ServiceMessage::Show(loading_message, 0.0f)) {
        toast->SetPosition(7)->SetAlligment(2);
      }
    }
    if (framework::ServiceMessage* toast = framework::ServiceMessage::Instance()) {
      toast->SetMessage(bytes + loading_message);
    }
  } else if (service_mes) {
    service_mes = false;
    framework::ServiceMessage::Hide(0.0f);
  }
}

}  // namespace content::wyn
