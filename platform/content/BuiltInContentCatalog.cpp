/*
 * Answers content requests from the engine's registered scenes and templates, wrapping each in a
 * ContentOperation. A scene load is followed by a step that posts itself to the main thread again
 * until the engine's load is done, while a completion callback marks success. An asset request
 * only confirms that the template is registered.
 */
#include "platform/content/BuiltInContentCatalog.h"

#include "engine/core/Resources.h"
#include "engine/core/MainThread.h"

namespace platform {

std::shared_ptr<ContentOperation> BuiltInContentCatalog::LoadSceneAsync(const std::string& address,
                                                                         engine::LoadSceneMode mode, bool activateOnLoad,
                                                                         int priority) {
  auto result = std::make_shared<ContentOperation>();
  result->SetPriority(priority);
  if (address.empty() || !engine::SceneManager::IsRegistered(address)) {
    // Reported a frame later, as a catalogue look-up would be.
    engine::MainThread::Post([result, address] { result->Fail(std::make_exception_ptr(InvalidContentKey(address))); });
    return result;
  }
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(address, mode);
  if (!load) {
    result->Fail(std::make_exception_ptr(InvalidContentKey(address)));
    return result;
  }
  load->SetAllowSceneActivation(activateOnLoad);
  load->SetPriority(priority);
  // The engine's load drives the catalogue's operation.
  struct Follow {
    static void Step(std::weak_ptr<ContentOperation> weak, std::shared_ptr<engine::AsyncOperation> load) {
      auto op = weak.lock();
      if (!op || op->IsDone()) return;
      op->SetProgress(load->Progress());
      if (!load->IsDone()) engine::MainThread::Post([weak, load] { Step(weak, load); });
    }
  };
  // The weak pointer keeps the engine's load from owning the operation; if it is gone, completion
  // does nothing.
  load->OnCompleted([weak = std::weak_ptr<ContentOperation>(result)](engine::AsyncOperation&) {
    if (auto op = weak.lock()) op->Succeed();
  });
  engine::MainThread::Post([weak = std::weak_ptr<ContentOperation>(result), load] { Follow::Step(weak, load); });
  return result;
}

std::shared_ptr<ContentOperation> BuiltInContentCatalog::LoadAssetAsync(const std::string& address) {
  auto result = std::make_shared<ContentOperation>();
  // Looked up at the call, though the answer is posted: a template registered in between does not
  // change it.
  const bool known = engine::Resources::HasTemplate(address);
  engine::MainThread::Post([result, address, known] {
    if (known) {
      result->Succeed();
    } else {
      result->Fail(std::make_exception_ptr(InvalidContentKey(address)));
    }
  });
  return result;
}

}  // namespace platform
