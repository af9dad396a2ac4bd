/*
 * Types and erases a text while telling its own output apart from texts set by others. Each write
 * made here is recorded in m_written, and a shown text becomes _textDefault only if it is neither
 * empty nor equal to that record. Update watches for such texts each frame and hides them until
 * printing has started.
 */
#include "garage/ui/animation/UIAnimTextPrint.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "garage/ui/animation/UIAnimTargets.h"

namespace garage {

void UIAnimTextPrint::Awake() {
  if (!_text) _text = GetComponent<engine::Text>();
  if (_text && !_text->text().empty()) _textDefault = _text->text();
}

void UIAnimTextPrint::Update() {
  if (!_text) return;
  const std::string& shown = _text->text();
  if (shown == _textDefault || shown.empty() || shown == m_written) return;
  _textDefault = shown;
  if (!_startedPlayForward) PlayBackImmediate();
}

void UIAnimTextPrint::RememberText() {
  if (!_text) return;
  const std::string& shown = _text->text();
  if (!shown.empty() && shown != m_written) _textDefault = shown;
}

void UIAnimTextPrint::Write(std::string text) {
  if (!_text) return;
  m_written = text;
  _text->SetText(std::move(text));
}

engine::Tween UIAnimTextPrint::Typing(std::string to) {
  engine::Tween typing = engine::Tweens::Type(_text.Get(), std::move(to), _duration, true);
  // The tween changes the text without going through Write, so the record is updated here.
  // Otherwise Update would take a half-typed "Hel" for a new text and shorten "Hello" to it.
  typing.OnUpdate([self = engine::Ref<UIAnimTextPrint>(this)] {
    if (self && self->_text) self->m_written = self->_text->text();
  });
  return typing;
}

void UIAnimTextPrint::PlayForwardImmediateLogic() {
  RememberText();
  Write(_textDefault);
  uianim::SetAlpha(_text.Get(), 1.0f);
}

void UIAnimTextPrint::PlayBackImmediateLogic() {
  _startedPlayForward = false;
  // Must come before the write below, which erases the shown text.
  RememberText();
  Write(std::string());
  uianim::SetAlpha(_text.Get(), 0.0f);
}

engine::Tween UIAnimTextPrint::PlayForwardLogic() {
  if (!_text) return {};
  RememberText();
  engine::Ref<UIAnimTextPrint> self(this);
  engine::Tween typing = Typing(_textDefault);
  // Raised when typing starts, not when the tween is built, so Update still hides new texts during
  // a delay before this step.
  typing.OnStart([self] {
    if (self) self->_startedPlayForward = true;
  });
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.AppendCallback([self] {
    if (!self) return;
    uianim::SetAlpha(self->_text.Get(), 1.0f);
    self->Write(std::string());
  });
  sequence.Append(typing);
  return sequence;
}

engine::Tween UIAnimTextPrint::PlayBackLogic() {
  if (!_text) return {};
  _startedPlayForward = false;
  RememberText();
  return Typing(std::string());
}

}  // namespace garage
