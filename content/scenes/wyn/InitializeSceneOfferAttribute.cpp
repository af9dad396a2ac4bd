/*
 * Keeps one program-wide list of named offer factories, which Register edits and Classes exposes
 * by reference.
 */
#include "content/scenes/wyn/InitializeSceneOfferAttribute.h"

#include "content/scenes/wyn/SleeplessSceneOffer.h"

namespace content::wyn {
namespace {

std::vector<InitializeSceneOfferAttribute::Entry>& Registry() {
  // Built on the first call, so even a Register during static initialisation finds it ready.
  static std::vector<InitializeSceneOfferAttribute::Entry> entries{
      {"content::wyn::SleeplessSceneOffer", [] { return std::make_shared<SleeplessSceneOffer>(); }},
  };
  return entries;
}

}  // namespace

void InitializeSceneOfferAttribute::Register(std::string name, std::function<std::shared_ptr<ISceneOffer>()> create) {
  for (auto& e : Registry()) {
    if (e.name == name) {
      // A known name gets its factory replaced in place, keeping its position.
      e.create = std::move(create);
      return;
    }
  }
  Registry().push_back({std::move(name), std::move(create)});
}

const std::vector<InitializeSceneOfferAttribute::Entry>& InitializeSceneOfferAttribute::Classes() { return Registry(); }

}  // namespace content::wyn
