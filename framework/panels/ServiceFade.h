#pragma once
// ServiceFade: the framework's one full-screen fade, on the service canvas beneath
// the other service elements. It darkens the screen before a scene change and
// clears it afterwards, at a constant speed in real time (a paused game does not
// hold it), optionally with a loading indicator over it; it calls back when a fade
// ends and tells its receivers when the screen starts to go dark and when it is fully
// visible again. At most one fade runs: a new fade (or SetAlpha) interrupts the
// running one, whose callback then runs at once.
//
// Made on first use from the template "FadeScreen": a full-screen graphic with a
// CanvasGroup, the loading indicator parts as its direct children. Without the
// template nothing is drawn, but receivers and callbacks are still served (with the
// thresholds 0.99 for dark and 0.1 for visible instead of 0.9 and 0.01).
// Main thread only.

#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "framework/core/InterfaceRef.h"
#include "framework/panels/IFadeCallbackReceiver.h"
#include "framework/services/AgentObject.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Graphic;
}  // namespace engine

namespace framework {

class FadeJob;

class ServiceFade : public AgentObject<ServiceFade> {
 public:
  static constexpr const char* template_path = "FadeScreen";

  // Fades to target_alpha over `duration` real seconds in the template's colour.
  // Answers the running routine, or an empty handle when the fade finished within the
  // call or there is no template.
  static engine::RoutineHandle FadeScreen(float target_alpha, float duration, engine::Action<> callback = {});
  // The same in a colour; fully transparent (0, 0, 0, 0) stands for the template's.
  static engine::RoutineHandle FadeScreen(float target_alpha, float duration, engine::Action<> callback,
                                          const engine::Color& background_color);
  // Interrupts a fade and sets the alpha at once; shows, hides and tells nothing.
  static void SetAlpha(float target_alpha);
  // Clears the screen (open) or darkens it.
  static engine::RoutineHandle SceneTransition(bool open, engine::Action<> callback, float fade_time);
  // A retired form kept for callers: does nothing.
  static void SceneTransition(bool open, engine::Action<> callback, engine::CanvasGroup* group, float fade_time);

  // Shows or hides the loading indicator; nothing before the fade exists.
  static void ShowLoadingUI();
  static void HideLoadingUI();

  // Receivers, in the order added; an equal receiver is not added twice.
  static void AddReceiver(IFadeCallbackReceiver* receiver);
  static void RemoveReceiver(IFadeCallbackReceiver* receiver);
  template <typename T>
  static void RemoveReceiver() {
    RemoveReceiversIf([](IFadeCallbackReceiver* r) { return dynamic_cast<T*>(r) != nullptr; });
  }
  template <typename T>
  static T* FindReceiver() {
    for (IFadeCallbackReceiver* r : Receivers()) {
      if (T* found = dynamic_cast<T*>(r)) return found;
    }
    return nullptr;
  }
  static void CallEventBeganToGetDark();
  static void CallEventBecameFullyVisible();

  // The live receivers, in order.
  static std::vector<IFadeCallbackReceiver*> Receivers();
  // The fade in progress, or null.
  static std::shared_ptr<FadeJob> CurrentJob();

  // The fade's parts (null on a copy that lost the agent slot).
  engine::CanvasGroup* fade_group() const { return fade_group_.Get(); }
  engine::Graphic* background() const { return background_.Get(); }
  const engine::Color& default_color() const { return default_color_; }

 protected:
  void OnAgentAwake() override;

 private:
  friend class FadeJob;
  static void ForgetJob(const FadeJob* job);
  static void InterruptJob();
  static void RemoveReceiversIf(bool (*predicate)(IFadeCallbackReceiver*));
  // The agent, made from the template when missing; null without a template.
  static ServiceFade* Agent();

  engine::Ref<engine::CanvasGroup> fade_group_;
  std::vector<engine::Ref<engine::GameObject>> children_;
  engine::Ref<engine::Graphic> background_;
  engine::Color default_color_ = engine::Color::Black();
};

}  // namespace framework
