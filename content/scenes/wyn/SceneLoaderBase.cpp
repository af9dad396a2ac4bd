/*
 * Keeps the state of scene changes in one LoaderState and works on it through static methods. A
 * switch builds a handler and gives it to ApplyTransition, which puts it into the single
 * transition slot; until CompleteTransition empties that slot, further requests get the registered
 * handler back. Work items and offers sit in lists beside it. CheckAllOffers asks the offers about
 * a transition and records the suspended and the previous scene, while an offer that wants a
 * redirect changes the target through SetTargetScene, which needs a filled slot.
 */
#include "content/scenes/wyn/SceneLoaderBase.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "content/scenes/wyn/InitializeSceneOfferAttribute.h"
#include "content/scenes/wyn/LoadResources.h"
#include "content/scenes/wyn/SimulationTransitionHandler.h"
#include "content/scenes/wyn/SimulationTransitionOffersHandler.h"
#include "content/scenes/wyn/TransitionHandlerMain.h"
#include "content/scenes/wyn/TransitionViaEmpty.h"
#include "engine/core/Debug.h"
#include "engine/core/RunState.h"
#include "framework/events/SafeEvent.h"
#include "framework/logging/TypeName.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/settings/WYNSettings.h"
#include "framework/startup/AwakeStatic.h"
#include "framework/timing/RoutineHandler.h"
#include "framework/utils/Utils.h"

namespace content::wyn {

using framework::WYNDebug;
using framework::WYNDebugExtensions;

namespace {

struct LoaderState {
  std::vector<std::shared_ptr<ILoadable>> loaddable_list;
  // No value means not built yet; an empty vector means built with no usable offer. OfferList
  // builds only in the first case.
  std::optional<std::vector<std::shared_ptr<ISceneOffer>>> offers_list;
  SceneLoaderBase::Handler transition_handler;
  std::string suspended_scene;
  std::string previous_scene = SceneLoaderBase::none_scene;
  framework::SafeEvent<> screenObscured;
  std::vector<engine::Action<float>> loadProgressChange;
};

LoaderState& S() { return engine::RunState<LoaderState>(); }

bool Channel() { return WYNDebugExtensions::IsEnabled(WYNDebug::SceneLoader); }
void Log(const std::string& message) { WYNDebugExtensions::Log(WYNDebug::SceneLoader, message); }

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  // The four-iterator form answers false for different lengths, so a mere prefix does not match.
  // The characters are taken as unsigned char because tolower is undefined for negative values
  // other than EOF.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

std::string Describe(const ISceneOffer& offer) {
  return framework::ShortTypeName(typeid(offer)) + ":" + const_cast<ISceneOffer&>(offer).OfferScene();
}

std::vector<std::shared_ptr<ISceneOffer>>& OfferList() {
  if (!S().offers_list) SceneLoaderBase::InitializeSceneOffers();
  return *S().offers_list;
}

void SortOffers(std::vector<std::shared_ptr<ISceneOffer>>& list) {
  // Stable, so offers of equal priority stay in the order they joined. As CheckAllOffers walks
  // from the back, the later of two equals is asked first: with A at 1, B at 2, C at 2 the order
  // of asking is C, B, A.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->priority() < b->priority(); });
}

engine::Routine AtEndOfFrame() {
  co_await engine::WaitForEndOfFrame{};
  SceneLoaderBase::SwithToFirstScene();
}

}  // namespace

// ---- start-up ----

void SceneLoaderBase::StaticAwake() {
  framework::AwakeStatic::Done();
  if (GetCurrentSceneName() != zero_scene) return;  // a scene opened directly stays
  // The first switch is put off to the end of the frame instead of being made inside the start-up
  // hook.
  framework::RoutineHandler::Start(AtEndOfFrame(), false);
}

void SceneLoaderBase::SwithToFirstScene() { SwitchToScene(first_scene(), -1.0f); }

std::string SceneLoaderBase::first_scene() { return framework::WYNSettings::Settings().first_scene_name; }
float SceneLoaderBase::transition_duration() { return framework::WYNSettings::Settings().transition_duration; }

// ---- transitions ----

SceneLoaderBase::Handler SceneLoaderBase::SwitchToScene(const std::string& target, float fade_duration) {
  return ApplyTransition(std::make_shared<TransitionHandlerMain>(target, fade_duration));
}

SceneLoaderBase::Handler SceneLoaderBase::SwitchToScene(const std::string& target, float fade_duration,
                                                        engine::LoadSceneMode) {
  return SwitchToScene(target, fade_duration);
}

SceneLoaderBase::Handler SceneLoaderBase::SwitchToScene(const std::string& target, TransitionMethod method,
                                                        float fade_duration, engine::LoadSceneMode) {
  // Default is resolved first, so a settings value of None also ends in a duration of 0. Other
  // methods leave the duration as given, and the method itself goes no further than this function.
  if (method == TransitionMethod::Default) method = framework::WYNSettings::Settings().transition_method;
  if (method == TransitionMethod::None) fade_duration = 0.0f;
  return SwitchToScene(target, fade_duration);
}

SceneLoaderBase::Handler SceneLoaderBase::SwitchViaEmpty(const std::string& target) {
  return ApplyTransition(std::make_shared<TransitionViaEmpty>(target));
}

SceneLoaderBase::Handler SceneLoaderBase::SimulateTransition(engine::Action<> screen_changed, engine::Action<> show_ads,
                                                             float duration) {
  return ApplyTransition(std::make_shared<SimulationTransitionHandler>(std::move(screen_changed), std::move(show_ads),
                                                                       duration));
}

SceneLoaderBase::Handler SceneLoaderBase::SimulateTransition(const std::string& name, engine::Action<> screen_changed,
                                                             float duration) {
  return ApplyTransition(std::make_shared<SimulationTransitionOffersHandler>(name, std::move(screen_changed), duration));
}

// The only place that fills the slot. With a transition running, the new handler is dropped and
// the running one returned. A null or invalid handler leaves the slot empty, so the answer is then
// null and callers have to expect that.
SceneLoaderBase::Handler SceneLoaderBase::ApplyTransition(Handler handler) {
  LoaderState& s = S();
  if (s.transition_handler) {
    WYNDebugExtensions::Error(WYNDebug::SceneLoader,
                              "There is still a transition to the scene, so the next transition is impossible!");
    return s.transition_handler;
  }
  if (!handler || !handler->IsValid()) return s.transition_handler;
  s.transition_handler = handler;
  if (Channel()) Log("Apply " + framework::ShortTypeName(typeid(*handler)) + ": " + handler->target_scene());
  engine::Debug::LogDebug("Scene switch: " + GetCurrentSceneName() + " -> " + handler->target_scene());
  return s.transition_handler;
}

bool SceneLoaderBase::IsLoadingLevel() { return static_cast<bool>(S().transition_handler); }

const SceneLoaderBase::Handler& SceneLoaderBase::GetTransitionHandler() { return S().transition_handler; }

void SceneLoaderBase::CompleteTransition() {
  // The slot is emptied before anything else, so IsLoadingLevel is false from here on and a new
  // transition can be applied. The local pointer keeps the handler alive for the log line; with no
  // transition running the call does nothing.
  Handler handler = std::exchange(S().transition_handler, nullptr);
  if (handler) Log("Complete " + framework::ShortTypeName(typeid(*handler)) + ": " + handler->target_scene());
}

void SceneLoaderBase::ScreenObscured() {
  Log("Call Screen Obscured event");
  S().screenObscured.Invoke();
}

void SceneLoaderBase::ChangeLoadProgress(float progress) {
  // Works on a copy, because a listener may subscribe or unsubscribe while it is called, which
  // would invalidate the iteration. A listener removed during the round is still called in that
  // round.
  const auto listeners = S().loadProgressChange;
  for (const auto& listener : listeners) {
    // Caught per listener, so one that throws does not keep the progress from the others.
    try {
      listener(progress);
    } catch (...) {
      WYNDebugExtensions::Exception(WYNDebug::SceneLoader, "OnLoadProgressChange", std::current_exception());
    }
  }
}

framework::EventAccessor<> SceneLoaderBase::OnScreenObscured() {
  return {[](engine::Action<> h) { S().screenObscured += std::move(h); },
          [](const engine::Action<>& h) { S().screenObscured -= h; }};
}

framework::EventAccessor<float> SceneLoaderBase::OnLoadProgressChange() {
  return {[](engine::Action<float> h) {
            if (h) S().loadProgressChange.push_back(std::move(h));
          },
          [](const engine::Action<float>& h) {
            // Takes out the first equal entry only; a listener added twice has to be removed
            // twice.
            auto& list = S().loadProgressChange;
            auto it = std::find(list.begin(), list.end(), h);
            if (it != list.end()) list.erase(it);
          }};
}

// ---- scenes ----

std::string SceneLoaderBase::GetCurrentSceneName() { return engine::SceneManager::GetActiveScene().Name(); }

std::string SceneLoaderBase::GetTargetSceneName() {
  // With no transition running the current scene counts as the target, so callers get a scene name
  // in both cases.
  return S().transition_handler ? S().transition_handler->target_scene() : GetCurrentSceneName();
}

void SceneLoaderBase::SetTargetScene(const std::string& scene) {
  if (!S().transition_handler) {
    WYNDebugExtensions::Error(WYNDebug::SceneLoader,
                              "You can set the target scene only when switching the scene transition.");
    return;
  }
  S().transition_handler->SetTargetScene(scene);
}

std::string SceneLoaderBase::GetSuspendedSceneName() { return S().suspended_scene; }
std::string SceneLoaderBase::GetPreviousSceneName() { return S().previous_scene; }

bool SceneLoaderBase::IsSceneActive(const std::string& scene) {
  engine::Scene active = engine::SceneManager::GetActiveScene();
  if (EqualsIgnoreCase(active.Name(), scene)) return true;
  // The scene with build index 0 also answers to the name "None", whatever its own name is; case
  // does not matter here either.
  return active.BuildIndex() == 0 && EqualsIgnoreCase(scene, none_scene);
}

// ---- work items ----

std::vector<std::shared_ptr<ILoadable>>& SceneLoaderBase::MutableLoadables() { return S().loaddable_list; }
const std::vector<std::shared_ptr<ILoadable>>& SceneLoaderBase::Loadables() { return S().loaddable_list; }

void SceneLoaderBase::AddLoadable(std::shared_ptr<ILoadable> loadable) {
  // Only null and done items are turned away. There is no check for duplicates, so an item added
  // twice is in the list twice.
  if (!loadable || loadable->isDone()) return;
  S().loaddable_list.push_back(std::move(loadable));
}

void SceneLoaderBase::RemoveLoadable(const std::shared_ptr<ILoadable>& loadable) {
  // A done item is left in the list; IsResourcesAreWaiting drops it once nothing else is pending.
  // For an unfinished one the removal goes by identifier, so other entries that share it go too.
  if (!loadable || loadable->isDone()) return;
  RemoveLoadable(loadable->identifier());
}

void SceneLoaderBase::RemoveLoadable(const std::string& identifier) {
  if (identifier.empty()) return;
  auto& list = S().loaddable_list;
  // Removal has two steps: entries are first moved out of the list, then disposed. A Dispose that
  // adds or removes work items therefore meets a list that is not in the middle of an erase, and
  // the copies here keep the items alive until then.
  std::vector<std::shared_ptr<ILoadable>> removed;
  std::erase_if(list, [&](const std::shared_ptr<ILoadable>& item) {
    if (!item || item->identifier() != identifier) return false;
    removed.push_back(item);
    return true;
  });
  for (const auto& item : removed) {
    try {
      item->Dispose();
    } catch (...) {
      WYNDebugExtensions::Exception(WYNDebug::SceneLoader, "Loadable", std::current_exception());
    }
  }
}

bool SceneLoaderBase::IsResourcesAreWaiting() {
  auto& list = S().loaddable_list;
  const bool waiting = std::any_of(list.begin(), list.end(), [](const auto& item) { return item && !item->isDone(); });
  // The query has a side effect: once nothing is pending, the finished entries are released, with
  // no Dispose call from here. While one item is still pending the list stays whole, done entries
  // included.
  if (!waiting) list.clear();
  return waiting;
}

engine::Routine SceneLoaderBase::LoadResourcesAction() {
  if (!IsResourcesAreWaiting()) {
    Log("Not found waiting respurces for target scene");
    return {};
  }
  return LoadResources::Run(std::make_shared<LoadResources>());
}

// ---- offers ----

const std::vector<std::shared_ptr<ISceneOffer>>& SceneLoaderBase::Offers() { return OfferList(); }

// Builds a new list from the registered classes and replaces the old one, so a later call drops
// offers that came in through AddOffer.
void SceneLoaderBase::InitializeSceneOffers() {
  std::vector<std::shared_ptr<ISceneOffer>> list;
  list.reserve(4);
  try {
    for (const auto& entry : InitializeSceneOfferAttribute::Classes()) {
      // The inner try limits a failure to one class, and the loop goes on with the next; the outer
      // one covers the walk over the registered classes itself.
      try {
        std::shared_ptr<ISceneOffer> offer = entry.create ? entry.create() : nullptr;
        if (!offer) {
          WYNDebugExtensions::Error(WYNDebug::SceneLoader, "Offer " + entry.name + " are not ISceneOffer");
        } else if (!offer->IsEmpty()) {
          list.push_back(std::move(offer));
        }
      } catch (...) {
        WYNDebugExtensions::Exception(WYNDebug::SceneLoader, "create offer", std::current_exception());
      }
    }
  } catch (...) {
    WYNDebugExtensions::Exception(WYNDebug::SceneLoader, "create offer", std::current_exception());
  }
  if (!list.empty()) SortOffers(list);
  // Stored even when empty, so that the optional holds a value and OfferList does not build again
  // at each call.
  S().offers_list = std::move(list);
  Log("Initialize Scene Offers count: " + std::to_string(S().offers_list->size()));
}

void SceneLoaderBase::AddOffer(std::shared_ptr<ISceneOffer> offer) {
  if (!offer || offer->IsEmpty()) return;
  // Builds the list first if needed. An offer put in ahead of that would be lost when
  // InitializeSceneOffers replaces the list.
  auto& list = OfferList();
  if (std::find(list.begin(), list.end(), offer) != list.end()) return;
  list.push_back(offer);
  SortOffers(list);
  if (Channel()) Log("Add Scene Offer: " + Describe(*offer));
}

void SceneLoaderBase::RemoveOffer(const std::shared_ptr<ISceneOffer>& offer) {
  // Without a built list there is nothing to remove, and a removal does not cause a build.
  if (!offer || !S().offers_list) return;
  auto& list = *S().offers_list;
  auto it = std::find(list.begin(), list.end(), offer);
  if (it == list.end()) return;
  if (Channel()) Log("Remove Scene Offer: " + Describe(*offer));
  list.erase(it);
}

void SceneLoaderBase::RemoveOffersIf(bool (*match)(const ISceneOffer&)) {
  if (!S().offers_list) return;
  auto& list = *S().offers_list;
  // Goes from the back, so an erase shifts only entries already visited. For three offers i takes
  // 2, 1, 0; the test comes before the decrement, so the unsigned index does not wrap inside the
  // loop.
  for (std::size_t i = list.size(); i-- > 0;) {
    if (!match(*list[i])) continue;
    if (Channel()) Log("Remove Scene Offer: " + Describe(*list[i]));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Leaves the previous scene alone when the scene being left belongs to an offer. Going from Menu
// to an offer's scene and on to Track1 keeps "Menu" as the previous scene. An empty name matches
// no offer and is stored as it is.
void SceneLoaderBase::UpdatePreviousScene(const std::string& current_scene) {
  for (const auto& offer : OfferList()) {
    if (!current_scene.empty() && offer->OfferScene() == current_scene) return;
  }
  S().previous_scene = current_scene;
}

// Stops at the first offer that does not answer Skipped. Each way out sets the suspended scene,
// either to the target or to empty, and then calls UpdatePreviousScene, so no value from an
// earlier transition stays behind.
OfferReply SceneLoaderBase::CheckAllOffers(const std::string& current_scene, const std::string& target_scene) {
  auto& list = OfferList();
  LoaderState& s = S();
  if (list.empty()) {
    Log("Check Scene Offers skipped, offers not found");
    s.suspended_scene.clear();
    UpdatePreviousScene(current_scene);
    Log("All Offers are checked and skipped");
    return OfferReply::Skipped;
  }
  Log("Check Scene Offers found: " + std::to_string(list.size()));
  // A copy, asked from the highest priority down: offers may join or leave meanwhile.
  const std::vector<std::shared_ptr<ISceneOffer>> offers = list;
  for (auto it = offers.rbegin(); it != offers.rend(); ++it) {
    const std::shared_ptr<ISceneOffer>& offer = *it;
    OfferReply reply = OfferReply::Skipped;
    try {
      if (!offer->IsValid()) {
        if (Channel()) Log("Check Scene Offers removed invalid: " + Describe(*offer));
        // Changes the live list only; the loop runs over the copy and stays valid.
        RemoveOffer(offer);
        continue;
      }
      reply = offer->TryShow(current_scene, target_scene);
    } catch (...) {
      WYNDebugExtensions::Exception(WYNDebug::SceneLoader, "offer", std::current_exception());
      // An offer that throws counts as skipped, and the next lower one is asked.
      continue;
    }
    if (reply == OfferReply::ShownNoAds) {
      if (Channel()) Log("Scene Offer redirect to " + GetTargetSceneName() + ": " + Describe(*offer));
      // The original target is kept here, since the offer has redirected the transition to its own
      // scene. For Menu to Track1 the suspended scene becomes "Track1", and SceneOfferExtension
      // can switch to it later.
      s.suspended_scene = target_scene;
      UpdatePreviousScene(current_scene);
      return reply;
    }
    if (reply == OfferReply::ShowWithAds) {
      // With ads the transition itself waits, so no scene is noted for a later switch.
      s.suspended_scene.clear();
      if (Channel()) Log("Scene Offer Shown with Ads: " + Describe(*offer));
      UpdatePreviousScene(current_scene);
      return reply;
    }
  }
  s.suspended_scene.clear();
  UpdatePreviousScene(current_scene);
  Log("All Offers are checked and skipped");
  return OfferReply::Skipped;
}

}  // namespace content::wyn
