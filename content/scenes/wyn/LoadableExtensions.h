#pragma once
// LoadableExtensions: an engine operation wrapped as a work item with a completion callback.

#include <memory>

#include "content/scenes/wyn/LoadableAsyncOperation.h"

namespace content::wyn {

class LoadableExtensions {
 public:
  static std::shared_ptr<LoadableAsyncOperation> OnComplete(std::shared_ptr<engine::AsyncOperation> operation,
                                                            LoadableAsyncOperation::Callback onComplete) {
    return std::make_shared<LoadableAsyncOperation>(std::move(operation))->OnComplete(std::move(onComplete));
  }
};

}  // namespace content::wyn
