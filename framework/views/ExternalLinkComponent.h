#pragma once
// ExternalLinkComponent: an external-link element on the ordered views. A static link
// enters at order -100, below every view added with the default order, so it shows
// only while nothing higher is on the stack; another link enters at the top. The
// stack's visibility reaches OnExternalLinkShow / OnExternalLinkHide; the component
// does not switch anything itself.

#include "engine/core/Behaviour.h"
#include "framework/events/SafeEvent.h"
#include "framework/views/IExternalLinkView.h"
#include "framework/views/IOrderedView.h"

namespace framework {

class ExternalLinkComponent : public engine::Behaviour, public IOrderedView, public IExternalLinkView {
 public:
  static constexpr int kStaticOrder = -100;

  bool is_static = false;
  SafeEvent<> OnExternalLinkHide;
  SafeEvent<> OnExternalLinkShow;

  bool IsStatic() const override { return is_static; }
  void Show(bool visible) override { OnVisibilityChanged(visible); }
  void OnVisibilityChanged(bool visible) override;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace framework
