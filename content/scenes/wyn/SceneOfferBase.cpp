/*
 * Decides whether an offer may take over a transition and, if so, points that transition at the
 * offer's scene. TryShow runs the checks, calls OnShow and redirects through SceneLoaderBase;
 * OnComplete later starts the interval anew and lets the journey go on.
 */
#include "content/scenes/wyn/SceneOfferBase.h"

#include "content/scenes/wyn/SceneLoaderBase.h"
#include "content/scenes/wyn/SceneOfferExtension.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/logging/WYNDebugExtensions.h"

namespace content::wyn {

std::string SceneOfferBase::target_scene() { return SceneLoaderBase::GetTargetSceneName(); }

std::vector<std::string> SceneOfferBase::ScenesList() {
  std::set<std::string> scenes = Scenes();
  return {scenes.begin(), scenes.end()};
}

bool SceneOfferBase::IsEmpty() {
  if (Scenes().empty()) return true;
  const std::string scene = OfferScene();
  // An offer whose scene is not in the build also counts as empty, so the loader does not list it.
  return scene.empty() || scene == SceneLoaderBase::none_scene || engine::SceneManager::BuildIndexOf(scene) < 0;
}

bool SceneOfferBase::IsDelayShowPassed(const std::string& current_scene) {
  // Strictly greater: last shown at 100 with the interval of 65, it passes after 165, not at 165.
  // The initial lowest float lets the first check pass.
  return engine::Time::GameTime() > last_show_time + Interval(current_scene);
}

bool SceneOfferBase::CanBeShown(const std::string& current_scene) {
  return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable &&
         Scenes().contains(current_scene);
}

float SceneOfferBase::Interval(const std::string&) { return default_interval; }

OfferReply SceneOfferBase::OnShow(const std::string&) { return OfferReply::ShownNoAds; }

OfferReply SceneOfferBase::TryShow(const std::string& current_scene, const std::string& target) {
  const std::string own = OfferScene();
  if (target == own) {
    framework::WYNDebugExtensions::Error(framework::WYNDebug::SceneLoader,
                                         "You can't call transition to " + own +
                                             "! You must configure offer handler in CustomSettings scripts.");
    return OfferReply::Skipped;
  }
  if (current_scene == own || (!allowOnSameScene && current_scene == target)) return OfferReply::Skipped;
  if (!IsDelayShowPassed(current_scene) || !CanBeShown(current_scene)) return OfferReply::Skipped;
  const OfferReply reply = OnShow(current_scene);
  // The target is changed only after OnShow agreed, so a skipped offer leaves the transition
  // untouched.
  if (reply == OfferReply::Skipped) return reply;
  SceneLoaderBase::SetTargetScene(own);
  return reply;
}

void SceneOfferBase::OnComplete() {
  // Stamped before the transition continues, so a check made on the way already sees the new
  // interval.
  last_show_time = engine::Time::GameTime();
  SceneOfferExtension::CompleteOffer(*this);
  OnClose();
}

}  // namespace content::wyn
