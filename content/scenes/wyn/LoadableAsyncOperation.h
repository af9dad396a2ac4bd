#pragma once
// LoadableAsyncOperation: an engine asynchronous operation (a scene, asset or bundle
// load) as a work item: done when the operation is, or once disposed. Made without an
// operation it is done at once. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "content/scenes/wyn/ILoadable.h"
#include "engine/core/AsyncOperation.h"

namespace content::wyn {

class LoadableAsyncOperation : public ILoadable, public std::enable_shared_from_this<LoadableAsyncOperation> {
 public:
  using Callback = std::function<void(const std::shared_ptr<engine::AsyncOperation>&)>;

  explicit LoadableAsyncOperation(std::shared_ptr<engine::AsyncOperation> operation);

  std::string identifier() const override { return hashCode; }
  bool isDone() const override { return disposed || operation->IsDone(); }
  float progress() const override { return operation ? operation->Progress() : 1.0f; }
  std::string GetProgressBytesString() const override { return {}; }
  // One frame at a time while not disposed and the operation is not done.
  engine::Routine GetEnumerator() override;
  void Dispose() override { disposed = true; }
  void Reset() { disposed = !operation; }

  // Registers it for the next transition.
  std::shared_ptr<LoadableAsyncOperation> LoadForNextScene();
  // Calls back when the operation completes (at once when disposed); a null callback
  // throws std::invalid_argument naming "onComplete".
  std::shared_ptr<LoadableAsyncOperation> OnComplete(Callback onComplete);

  const std::shared_ptr<engine::AsyncOperation>& Operation() const { return operation; }

 private:
  std::shared_ptr<engine::AsyncOperation> operation;
  bool disposed;
  std::string hashCode;
};

}  // namespace content::wyn
