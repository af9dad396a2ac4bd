#pragma once
// AnimCustomChangeMaskable: switches whether an image is clipped by the masks above
// it as one animation step prepares and ends its plays (so an element can fly out
// of a masked list while it animates). Each of the four moments has a switch and a
// value; it listens only while enabled.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace garage {

class UIAnimActionBase;

class AnimCustomChangeMaskable : public engine::Behaviour {
 public:
  engine::Ref<UIAnimActionBase> _uIAnimActionBase;
  engine::Ref<engine::Image> _uImage;
  bool _useOnForward = false;
  bool _maskableOnForward = false;
  bool _useOnBack = false;
  bool _maskableOnBack = false;
  bool _useOnPrepareForward = false;
  bool _maskableOnPrepareForward = false;
  bool _useOnPrepareBack = false;
  bool _maskableOnPrepareBack = false;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPrepareForward();
  void OnPrepareBack();
  void OnForward();
  void OnBack();
  void SetMaskable(bool maskable);
};

}  // namespace garage
