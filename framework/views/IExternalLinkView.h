#pragma once
// IExternalLinkView: an on-screen element that leads out of the app (a web link, a
// store page), shown only while no other view covers it.

namespace framework {

class IExternalLinkView {
 public:
  virtual ~IExternalLinkView() = default;
  // A static link sits below every view of the default order.
  virtual bool IsStatic() const = 0;
  virtual void Show(bool visible) = 0;
};

}  // namespace framework
