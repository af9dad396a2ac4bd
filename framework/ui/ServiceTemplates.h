#pragma once
// ServiceTemplates: the templates of the framework's user-interface agents, built in
// code: "FadeScreen" (ServiceFade), "ServiceMessage" (ServiceMessage) and
// "WarningPanel" (WarningPanel). Register runs in every engine run (the framework's
// start-up does it); tests call it themselves.

namespace framework {

class ServiceTemplates {
 public:
  static void Register();
  static void Unregister();
};

}  // namespace framework
