#pragma once
// Toggle: an on/off control. A click flips it; its graphic (the check mark) shows
// while it is on (fading in and out with ToggleTransition::Fade). In a ToggleGroup
// turning one on turns the others off first; the group may refuse to turn the
// last one off. onValueChanged is raised on every change, except through
// SetIsOnWithoutNotify.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

enum class ToggleTransition : int { None = 0, Fade = 1 };

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }

  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* g);
  ToggleTransition GetToggleTransition() const { return toggleTransition_; }
  void SetToggleTransition(ToggleTransition t) { toggleTransition_ = t; }
  ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& data) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool value, bool notify);
  void ShowMark(bool instant);

  bool isOn_ = false;
  Ref<Graphic> graphic_;
  ToggleTransition toggleTransition_ = ToggleTransition::Fade;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
