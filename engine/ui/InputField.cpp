/*
 * Holds an edited string and keeps the visible text and placeholder in step with it. Typed text,
 * deletions and changes from code all go through Set, which filters, stores, refreshes the display
 * through Show and then may raise onValueChanged. Focus brackets an edit: activation opens the
 * on-screen keyboard, deactivation closes it and raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

void InputField::SetContentType(ContentType type) {
  contentType_ = type;
  Show();
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  Show();
}

bool InputField::Accepts(char32_t c, int position) const {
  switch (contentType_) {
    case ContentType::Standard: return c >= 0x20 || c == U'\t';
    case ContentType::IntegerNumber:
      return (c >= U'0' && c <= U'9') || (c == U'-' && position == 0);
    case ContentType::Pin: return c >= U'0' && c <= U'9';
  }
  return false;
}

void InputField::Set(std::string text, bool notify) {
  // Filter by the content type and the limit, as typing would.
  std::u32string kept;
  const std::string previous = text_;
  for (char32_t c : DecodeUtf8(text)) {
    if (characterLimit_ > 0 && static_cast<int>(kept.size()) >= characterLimit_) break;
    // The position counts kept characters, so rejected ones use up neither the limit nor the place
    // of the minus: "x-5" becomes "-5" for IntegerNumber.
    if (Accepts(c, static_cast<int>(kept.size()))) kept.push_back(c);
  }
  text_ = EncodeUtf8(kept);
  Show();
  // Compares the filtered result, so input that is rejected entirely raises no event.
  if (notify && text_ != previous) onValueChanged.Invoke(text_);
}

void InputField::AppendText(std::string_view utf8) {
  if (!focused_) return;
  Set(text_ + std::string(utf8), true);
}

void InputField::ProcessKey(EditKey key) {
  if (!focused_) return;
  if (key == EditKey::Submit) {
    DeactivateInputField();
    return;
  }
  std::u32string chars = DecodeUtf8(text_);
  if (chars.empty()) return;
  // Works on decoded characters, so a multi-byte one is removed whole.
  chars.pop_back();
  Set(EncodeUtf8(chars), true);
}

void InputField::ActivateInputField() {
  if (focused_ || !IsActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  OnScreenKeyboard::Open(contentType_);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the listeners run, so one that deactivates the field again returns at the check
  // above.
  focused_ = false;
  OnScreenKeyboard::Close();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDeselect(BaseEventData& data) {
  Selectable::OnDeselect(data);
  DeactivateInputField();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Show() {
  if (Text* t = textComponent_.Get()) {
    // One asterisk per character, not per byte.
    t->SetText(contentType_ == ContentType::Pin ? std::string(DecodeUtf8(text_).size(), '*') : text_);
  }
  if (Graphic* p = placeholder_.Get()) p->gameObject()->SetActive(text_.empty());
}

}  // namespace engine
