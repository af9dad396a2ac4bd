#pragma once
// AdsInterop: the framework's record of the ads layer's state that other modules set
// or follow: which kinds of ads are enabled (stored under "typesadsavailable"),
// whether ad sounds are muted (the audio front sets it from the master volume) and
// whether a full-screen ad covers the screen (the pause, the ordered views and the
// transitions follow it). Main thread only.
//
// At the first use in a run the enabled kinds are worked out as
// InitAndGetAd(Everything, None) does, so a device without the key has every kind on.

#include "framework/ads/AdTypeFlags.h"
#include "framework/events/EventAccessor.h"

namespace framework {

class AdsInterop {
 public:
  static constexpr const char* enabledAdTypesInPrefs = "typesadsavailable";

  // Sets the supported and minimum kinds and works out the enabled ones: the current
  // ones (or the supported ones when none are), replaced by the supported set when the
  // stored number is above 0 and by the minimum set when it is 0 or below. Answers
  // that candidate. Assigns it through SetEnabledAds when kinds were enabled already,
  // otherwise quietly.
  static AdTypeFlags InitAndGetAd(AdTypeFlags supported, AdTypeFlags minimum);

  static AdTypeFlags enabledAds();
  // (value | minimum) & supported; a change is stored (0 for the minimum set), saved in
  // the next frame and raises OnEnabledAdsChanged.
  static void SetEnabledAds(AdTypeFlags value);
  static AdTypeFlags minimumAds();
  static AdTypeFlags supportedAds();
  static void SetSupportedAds(AdTypeFlags value);
  // False when nothing or only the minimum is enabled; otherwise true on mobile platforms.
  static bool AllowAdditionalAd();

  static bool muteSounds();
  // A different value is stored and raises OnMuteSoundsChanged; the same one does nothing.
  static void SetMuteSounds(bool mute);

  static bool isFullscreenAdVisible();
  // Every set raises OnFullscreenAdVisibilityChanged, changed or not.
  static void SetIsFullscreenAdVisible(bool visible);

  static EventAccessor<AdTypeFlags> OnEnabledAdsChanged();
  static EventAccessor<bool> OnMuteSoundsChanged();
  // The pause manager's notice of the full-screen ad (one event for the whole game).
  static EventAccessor<bool> OnFullscreenAdVisibilityChanged();
};

}  // namespace framework
