/*
 * Plays back a preset update offer to a listener: a skip, or a download start followed by progress
 * reports, on a plug-in thread. The offer is copied at the call, so a later SetOffer leaves a
 * running check alone.
 */
#include "platform/store/AppUpdateBridge.h"

#include <stdexcept>
#include <string>

#include "engine/core/RunState.h"
#include "platform/store/PluginThread.h"

namespace platform {
namespace {

struct UpdateState {
  UpdateOffer offer;
};

}  // namespace

void AppUpdateBridge::check(std::shared_ptr<AppUpdateListener> listener) {
  const UpdateOffer offer = engine::RunState<UpdateState>().offer;
  if (offer.kind == UpdateOffer::Kind::Missing) throw std::runtime_error(std::string(ClassName) + " is not in this build");
  if (offer.kind == UpdateOffer::Kind::Silent) return;
  PluginThread::Run([listener = std::move(listener), offer] {
    if (offer.kind == UpdateOffer::Kind::None) {
      listener->onSkippedAppUpdate();
      return;
    }
    listener->onBeginLoadAppUpdate(offer.totalBytes);
    const int steps = offer.steps > 0 ? offer.steps : 1;
    for (int i = 1; i <= steps; ++i) {
      // Multiplying before dividing keeps the fractions: 1000 bytes in 4 steps report 250, 500,
      // 750 and 1000, or 999 at the end without reachEnd.
      std::int64_t loaded = offer.totalBytes * i / steps;
      if (i == steps && !offer.reachEnd) loaded -= 1;
      listener->onLoadProgressAppUpdated(loaded);
    }
  });
}

void AppUpdateBridge::SetOffer(UpdateOffer offer) { engine::RunState<UpdateState>().offer = offer; }

}  // namespace platform
