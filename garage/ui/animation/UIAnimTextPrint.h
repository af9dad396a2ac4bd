#pragma once
// UIAnimTextPrint: types a text in, one visible character at a time, over the
// duration (back: erases it), with rich-text tags kept whole along the way. The text
// to print is the one the element shows when it is not empty: a text set from
// outside before printing has started vanishes on the next frame and is typed in on
// the next forward play; one set after printing has started stays shown and is
// printed next time. What its own typing writes (a part of the text) never becomes
// the text to print, so an interrupted print or an erase never shortens it.

#include <string>

#include "engine/core/Ref.h"
#include "garage/ui/animation/UIAnimActionBase.h"

namespace engine {
class Text;
}

namespace garage {

class UIAnimTextPrint : public UIAnimActionBase {
 public:
  engine::Ref<engine::Text> _text;
  std::string _textDefault;
  bool _startedPlayForward = false;

  void Awake() override;
  void Update() override;

 protected:
  void PlayForwardImmediateLogic() override;
  void PlayBackImmediateLogic() override;
  engine::Tween PlayForwardLogic() override;
  engine::Tween PlayBackLogic() override;

 private:
  // Keeps the shown text as the one to print, unless it is empty or our own typing's.
  void RememberText();
  void Write(std::string text);
  engine::Tween Typing(std::string to);

  std::string m_written;  // what the typing last showed
};

}  // namespace garage
