/*
 * Adapts an engine operation to the work-item interface by polling it once per frame. The methods
 * that return the item use shared_from_this, so a std::shared_ptr must already own it.
 */
#include "content/scenes/wyn/LoadableAsyncOperation.h"

#include <functional>
#include <stdexcept>

#include "content/scenes/wyn/SceneLoaderBase.h"

namespace content::wyn {

LoadableAsyncOperation::LoadableAsyncOperation(std::shared_ptr<engine::AsyncOperation> op)
    : operation(std::move(op)), disposed(!operation) {
  // The key comes from the operation's address; without an operation it stays empty.
  if (operation) hashCode = std::to_string(std::hash<const engine::AsyncOperation*>{}(operation.get()));
}

engine::Routine LoadableAsyncOperation::GetEnumerator() {
  // The routine holds its item: the runner may drop its own reference meanwhile.
  return [](std::shared_ptr<LoadableAsyncOperation> self) -> engine::Routine {
    while (!self->disposed && !self->operation->IsDone()) co_await engine::NextFrame{};
  }(shared_from_this());
}

std::shared_ptr<LoadableAsyncOperation> LoadableAsyncOperation::LoadForNextScene() {
  SceneLoaderBase::AddLoadable(shared_from_this());
  return shared_from_this();
}

std::shared_ptr<LoadableAsyncOperation> LoadableAsyncOperation::OnComplete(Callback onComplete) {
  if (!onComplete) throw std::invalid_argument("onComplete");
  if (disposed) {
    // Runs before OnComplete returns, and passes null when there was no operation.
    onComplete(operation);
  } else {
    // The lambda captures the shared pointer because the engine hands back only a reference.
    operation->OnCompleted([op = operation, onComplete = std::move(onComplete)](engine::AsyncOperation&) { onComplete(op); });
  }
  return shared_from_this();
}

}  // namespace content::wyn
