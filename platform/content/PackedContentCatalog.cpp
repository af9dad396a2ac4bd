/*
 * Puts the step of getting a content pack in front of the engine's own scene and template loading.
 * Both loads create their operation first and hand WhenReady the rest of the work as a function.
 * WhenReady runs it directly for an address the remote catalogue does not list, and otherwise ties
 * it to the handle from EnsureAvailableAsync. A failure to get the pack ends the operation with
 * that handle's exception.
 */
#include "platform/content/PackedContentCatalog.h"

#include "engine/core/Resources.h"
#include "engine/core/MainThread.h"
#include "platform/content/RemoteContentCatalog.h"

namespace platform {

void PackedContentCatalog::WhenReady(const std::string& address, const std::shared_ptr<ContentOperation>& result,
                                     std::function<void()> then) {
  auto& remote = RemoteContentCatalog::Instance();
  // The shipped catalogue is read on first use (GetDownloadSize), so HasKey follows it.
  remote.GetDownloadSize({address});
  if (!remote.HasKey(address)) {
    then();
    return;
  }
  // When nothing has to be fetched, this handle is already complete, so the callback below runs
  // inside OnHandleCompleted and the load starts within the same call.
  auto ready = remote.EnsureAvailableAsync(address);
  std::weak_ptr<ContentOperation> weak = result;
  ready->OnHandleCompleted([weak, then](ContentHandle& handle) {
    auto op = weak.lock();
    const bool ok = handle.Status() == ContentHandleStatus::Succeeded;
    std::exception_ptr error = handle.OperationException();
    handle.Release();
    if (!op) return;
    if (ok) {
      then();
    } else {
      op->Fail(error);
    }
  });
}

std::shared_ptr<ContentOperation> PackedContentCatalog::LoadSceneAsync(const std::string& address,
                                                                         engine::LoadSceneMode mode, bool activateOnLoad,
                                                                         int priority) {
  auto result = std::make_shared<ContentOperation>();
  result->SetPriority(priority);
  WhenReady(address, result, [result, address, mode, activateOnLoad, priority] {
    LoadRegisteredScene(result, address, mode, activateOnLoad, priority);
  });
  return result;
}

void PackedContentCatalog::LoadRegisteredScene(const std::shared_ptr<ContentOperation>& result,
                                               const std::string& address, engine::LoadSceneMode mode,
                                               bool activateOnLoad, int priority) {
  // Tested only now, after the pack step, so a listed address whose scene is not registered fails
  // here too.
  if (address.empty() || !engine::SceneManager::IsRegistered(address)) {
    // Reported a frame later, as a catalogue look-up would be.
    engine::MainThread::Post([result, address] { result->Fail(std::make_exception_ptr(InvalidContentKey(address))); });
    return;
  }
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(address, mode);
  if (!load) {
    result->Fail(std::make_exception_ptr(InvalidContentKey(address)));
    return;
  }
  load->SetAllowSceneActivation(activateOnLoad);
  load->SetPriority(priority);
  // The engine's load drives the catalogue's operation.
  struct Follow {
    // Copies the engine load's progress to the operation and posts itself again until the load is
    // done. It holds the operation weakly, so it stops when nobody keeps the operation or when
    // that has finished.
    static void Step(std::weak_ptr<ContentOperation> weak, std::shared_ptr<engine::AsyncOperation> load) {
      auto op = weak.lock();
      if (!op || op->IsDone()) return;
      op->SetProgress(load->Progress());
      if (!load->IsDone()) engine::MainThread::Post([weak, load] { Step(weak, load); });
    }
  };
  // Success comes from the load's own completion, not from Step, which only reports progress.
  load->OnCompleted([weak = std::weak_ptr<ContentOperation>(result)](engine::AsyncOperation&) {
    if (auto op = weak.lock()) op->Succeed();
  });
  engine::MainThread::Post([weak = std::weak_ptr<ContentOperation>(result), load] { Follow::Step(weak, load); });
}

std::shared_ptr<ContentOperation> PackedContentCatalog::LoadAssetAsync(const std::string& address) {
  auto result = std::make_shared<ContentOperation>();
  WhenReady(address, result, [result, address] {
    // A listed key is enough even without a registered template, so a texture key succeeds as
    // well. The operation carries no asset; it only says that the address is known and its pack is
    // ready.
    const bool known = engine::Resources::HasTemplate(address) || RemoteContentCatalog::Instance().HasKey(address);
    engine::MainThread::Post([result, address, known] {
      if (known) {
        result->Succeed();
      } else {
        result->Fail(std::make_exception_ptr(InvalidContentKey(address)));
      }
    });
  });
  return result;
}

}  // namespace platform
