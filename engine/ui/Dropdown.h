#pragma once
// Dropdown: one choice among texts. Its caption text shows the chosen option. A
// click opens the list below it ("Dropdown List": a canvas of its own drawn over the
// rest, with one button per option, built in code), choosing an option sets the value
// and closes the list, and a click on the dropdown while the list is open closes it.
// The value stays within the options (0 without options). onValueChanged is raised
// on every change, except through SetValueWithoutNotify.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button;
class RectTransform;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  static constexpr int ListSortingOrder = 30000;

  Event<int> onValueChanged;

  const std::vector<std::string>& Options() const { return options_; }
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& options);

  int Value() const { return value_; }
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }

  Text* CaptionText() const { return captionText_.Get(); }
  void SetCaptionText(Text* text);
  float ItemHeight() const { return itemHeight_; }
  void SetItemHeight(float height) { itemHeight_ = height > 1.0f ? height : 1.0f; }

  bool IsExpanded() const { return static_cast<bool>(list_); }
  void Show();
  void Hide();
  // The list's option buttons while it is open, in option order.
  std::vector<Button*> Items() const;

  void OnPointerClick(PointerEventData& data) override;
  void OnDisable() override;

 private:
  void Set(int value, bool notify);
  void RefreshShownValue();
  void Choose(int index);

  std::vector<std::string> options_;
  int value_ = 0;
  Ref<Text> captionText_;
  float itemHeight_ = 40.0f;
  Ref<RectTransform> list_;
  std::vector<Ref<Button>> items_;
};

}  // namespace engine
