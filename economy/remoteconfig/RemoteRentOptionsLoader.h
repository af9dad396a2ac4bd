#pragma once
// RemoteRentOptionsLoader: the remote rent options ("rentOptions") for the rent
// panels it lists. With renting off every listed panel is disabled; otherwise panels
// of a switched-off kind are disabled and the others take the day bounds (unless they
// are (0, 0)). Without the text renting stays as the catalogue's default (on, 1 to 7
// days, nothing switched off); a text that cannot be read is logged and changes nothing.

#include <optional>
#include <vector>

#include "economy/remoteconfig/RemoteDataLoader.h"
#include "economy/remoteconfig/RemoteRentOptions.h"
#include "economy/rent/RentHandler.h"
#include "engine/core/Ref.h"

namespace economy {

class RemoteRentOptionsLoader : public RemoteDataLoader {
 public:
  std::vector<engine::Ref<RentHandler>> m_handlers;

  RemoteRentOptionsLoader() { m_remoteConfigKey = "rentOptions"; }

  bool hasOptions() const { return m_loadedOptions.has_value(); }
  const RemoteRentOptions& options() const { return m_loadedOptions.value(); }

 protected:
  void Load() override;

 private:
  std::optional<RemoteRentOptions> m_loadedOptions;
};

}  // namespace economy
