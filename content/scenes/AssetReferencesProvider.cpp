/*
 * Loads a list of asset references together as one task with a combined progress value. Load
 * starts the routine, which launches the loads, waits for them and then reports the first failure
 * in list order. Unload releases the references the list holds at that moment, so call it before
 * SetAssetReferences replaces them.
 */
#include "content/scenes/AssetReferencesProvider.h"

#include <stdexcept>

namespace content {

// The count is read from the member, as the parameter has been moved from; m_references must
// therefore be declared before m_description.
AssetReferencesProvider::AssetReferencesProvider(std::vector<platform::RemoteAssetReference> references)
    : m_references(std::move(references)),
      m_description("Loading " + std::to_string(m_references.size()) + " assets...") {}

AssetReferencesProvider::AssetReferencesProvider(std::vector<platform::RemoteAssetReference> references,
                                                 std::string description)
    : m_references(std::move(references)), m_description(std::move(description)) {}

AssetReferencesProvider& AssetReferencesProvider::SetAssetReferences(std::vector<platform::RemoteAssetReference> references) {
  m_references = std::move(references);
  return *this;
}

// The provider must be owned by a shared_ptr; the routine's copy keeps it alive.
engine::Task AssetReferencesProvider::Load() { return engine::Task::Run(Run(shared_from_this())); }

engine::Routine AssetReferencesProvider::Run(std::shared_ptr<AssetReferencesProvider> self) {
  self->m_progress = 0.0f;
  // Also guards the division below.
  if (self->m_references.empty()) co_return;
  // Four references add 0.25 each.
  const float part = 1.0f / static_cast<float>(self->m_references.size());
  std::vector<std::shared_ptr<platform::ContentOperation>> loads;
  std::weak_ptr<AssetReferencesProvider> weak = self;
  for (auto& reference : self->m_references) {
    auto load = reference.LoadAssetAsync();
    load->OnCompleted([weak, part](engine::AsyncOperation&) {
      if (auto provider = weak.lock()) provider->m_progress += part;
    });
    loads.push_back(std::move(load));
  }
  for (const auto& load : loads) {
    while (!load->IsDone()) co_await engine::NextFrame{};
  }
  // Failures are raised only after the waiting, so none of the loads is still running.
  for (const auto& load : loads) {
    if (load->Status() == platform::ContentOperationStatus::Failed) {
      if (load->OperationException()) std::rethrow_exception(load->OperationException());
      throw std::runtime_error("An asset failed to load");
    }
  }
}

void AssetReferencesProvider::Unload() {
  for (auto& reference : m_references) reference.ReleaseAsset();
}

}  // namespace content
