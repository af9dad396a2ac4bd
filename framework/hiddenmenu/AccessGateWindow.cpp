/*
 * Builds a code entry on a canvas of its own and decides what follows from it. The constructor
 * lays out the field; the buttons come in a second step, WireButtons, which Open calls once a
 * shared_ptr owns the window. From there Enter leads to CheckValidPassword and Cancel to
 * CancelGate, and both can end in DestroyWindow.
 */
#include "framework/hiddenmenu/AccessGateWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace framework {

AccessGateWindow::AccessGateWindow(std::string code, std::function<void(const std::string&)> onSuccess,
                                   std::string returnToScene, bool destroyOnSuccess)
    : CanvasConstructor(kRootName, CreateSimpleCanvas()),
      destroyWindowOnSuccses(destroyOnSuccess),
      returnToSceneOnCancel(std::move(returnToScene)),
      targetValue(std::move(code)) {
  if (onSuccess) OnSuccess += engine::Action<std::string>(std::move(onSuccess));
  engine::RectTransform* root = baseTran.Get();
  // The canvas is the root's parent, so DestroyWindow takes the whole canvas; without a parent the
  // root itself stands in.
  canvas_ = root->Parent() ? root->Parent()->gameObject() : root->gameObject();
  root->SetAnchors(engine::Vector2(0.2f, 0.25f), engine::Vector2(0.8f, 0.65f));
  root->SetAnchoredPosition(engine::Vector2(0.0f, 0.0f));
  root->SetSizeDelta(engine::Vector2(0.0f, 0.0f));
  auto* layout = root->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->SetSpacing(10.0f);

  engine::InputField* field = AddInputField(root);
  field->SetContentType(engine::ContentType::Pin);
  passwordInput = field;
}

void AccessGateWindow::WireButtons() {
  // shared_from_this needs an owning shared_ptr, which does not exist yet inside the constructor;
  // called there it would throw std::bad_weak_ptr.
  std::shared_ptr<AccessGateWindow> self = shared_from_this();
  AddButton(baseTran.Get(), "Enter", [self] { self->CheckValidPassword(); });
  AddButton(baseTran.Get(), "Cancel", [self] { self->CancelGate(); });
}

void AccessGateWindow::CheckValidPassword() {
  // OnSuccess tests false without a live subscriber, so a gate that nobody listens to stays open
  // even on the right code.
  if (!OnSuccess || !passwordInput) return;
  const std::string& typed = passwordInput->text();
  if (typed.empty() || typed != targetValue) return;
  // Keep the window alive through the calls: destroying it drops its buttons.
  std::shared_ptr<AccessGateWindow> self = shared_from_this();
  if (destroyWindowOnSuccses) DestroyWindow();
  OnSuccess.Invoke(returnToSceneOnCancel);
}

void AccessGateWindow::DestroyWindow() {
  if (canvas_) engine::Object::Destroy(canvas_.Get());
}

void AccessGateWindow::CancelGate() {
  if (returnToSceneOnCancel.empty()) {
    DestroyWindow();
  } else {
    engine::SceneManager::LoadScene(returnToSceneOnCancel);
  }
}

}  // namespace framework
