#pragma once
// Selectable: the base of the controls (Button, Toggle, Slider, Scrollbar,
// InputField). It is interactable when its own flag is set and every canvas group
// above allows interaction; then it reacts to the pointer and tints its target
// graphic (by default the graphic on its own object) with the colour of its state,
// fading over ColorBlock::fadeDuration seconds of real time.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

enum class SelectionState : int { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
enum class SelectableTransition : int { None = 0, ColorTint = 1 };

struct ColorBlock {
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  // Its own flag and the canvas groups above.
  bool IsInteractable() const;

  SelectableTransition Transition() const { return transition_; }
  void SetTransition(SelectableTransition t) { transition_ = t; }
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& colors) { colors_ = colors; }
  Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* graphic);

  // Makes it the event system's selected object.
  void Select();
  SelectionState CurrentSelectionState() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnSelect(BaseEventData& data) override;
  void OnDeselect(BaseEventData& data) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Refresh(bool instant);

  bool interactable_ = true;
  SelectableTransition transition_ = SelectableTransition::ColorTint;
  ColorBlock colors_;
  Ref<Graphic> targetGraphic_;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  bool selected_ = false;
  SelectionState shown_ = SelectionState::Normal;
  bool shownOnce_ = false;
};

}  // namespace engine
