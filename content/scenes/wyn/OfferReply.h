#pragma once
// The answer of a scene offer at a transition; stored by number.

#include <cstdint>

namespace content::wyn {

enum class OfferReply : std::uint8_t {
  Skipped = 0,     // nothing to do, ask the next offer
  ShownNoAds = 1,  // the transition goes to the offer's scene; the target waits as the suspended scene
  ShowWithAds = 2, // a fullscreen ad shows; the transition waits until it closes
};

}  // namespace content::wyn
