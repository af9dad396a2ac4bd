#pragma once
// Mask: clips the graphics below it (those that are maskable) to its rectangle,
// for drawing and for pointer hits. Masks inside masks clip to the overlap. The
// graphic on the mask's own object draws only when ShowMaskGraphic is set; it
// still takes pointer hits either way.

#include "engine/core/Behaviour.h"

namespace engine {

class Mask : public Behaviour {
 public:
  bool ShowMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine
