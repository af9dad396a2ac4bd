#pragma once
// InputField: editable text. A click focuses it and asks for the on-screen
// keyboard of its content type; typed text arrives through EventSystem::InjectText
// (or AppendText) and is filtered by the content type: IntegerNumber takes digits
// and one leading minus, Pin takes digits only and shows them as asterisks.
// Submitting or losing the selection ends the edit (onEndEdit). Its text component
// shows the text; the placeholder shows while the text is empty.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/OnScreenKeyboard.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { Set(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
  ContentType GetContentType() const { return contentType_; }
  void SetContentType(ContentType type);
  // 0: no limit (characters).
  int CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit) { characterLimit_ = limit; }
  Text* TextComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* text);
  Graphic* Placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* placeholder);

  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Typed input (only while focused).
  void AppendText(std::string_view utf8);
  void ProcessKey(EditKey key);

  void OnPointerClick(PointerEventData& data) override;
  void OnDeselect(BaseEventData& data) override;
  void OnDisable() override;

 private:
  void Set(std::string text, bool notify);
  bool Accepts(char32_t c, int position) const;
  void Show();

  std::string text_;
  ContentType contentType_ = ContentType::Standard;
  int characterLimit_ = 0;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
};

}  // namespace engine
