/*
 * Holds the current content catalogue in the engine's run state, starting with a packed one.
 */
#include "platform/content/ContentCatalog.h"

#include "engine/core/RunState.h"
#include "platform/content/PackedContentCatalog.h"

namespace platform {
namespace {
struct CatalogState {
  std::unique_ptr<ContentCatalog> catalog = std::make_unique<PackedContentCatalog>();
};
CatalogState& State() { return engine::RunState<CatalogState>(); }
}  // namespace

ContentCatalog& ContentCatalog::Current() { return *State().catalog; }

// Passing null brings back a new packed catalogue, so Current always has one to return.
void ContentCatalog::SetCurrent(std::unique_ptr<ContentCatalog> catalog) {
  State().catalog = catalog ? std::move(catalog) : std::make_unique<PackedContentCatalog>();
}

}  // namespace platform
