#pragma once
// LanguagePickerTemplates: the language picker built in code. "LanguagePicker" is a
// panel with a localized title and hint, the language entry (the current flag, a
// button that opens the list, its caption and an arrow) and the list of languages that
// slides out under it, one "LanguageToggle" (a flag, a caption and a check frame) per
// language with a flag; languages the project does not offer hide their toggle.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

class LanguagePickerTemplates {
 public:
  static constexpr const char* kPicker = "LanguagePicker";
  static constexpr const char* kToggle = "LanguageToggle";

  static void Register();
  // One toggle (its LangToggle's language not set yet).
  static engine::GameObject* BuildToggle(engine::Transform* parent);
};

}  // namespace content
