#include "framework/startup/Startup.h"

#include "content/bundles/BundlesManager.h"
#include "content/bundles/LocalizationBundles.h"
#include "content/localization/InitLocalization.h"
#include "content/scenes/wyn/SceneLoaderBase.h"
#include "content/scenes/wyn/SplashMovie.h"
#include "driving/roads/RoadSystemSceneCache.h"
#include "economy/analytics/AnalyticsManager.h"
#include "economy/analytics/AnalyticsServiceSink.h"
#include "engine/core/Engine.h"
#include "framework/application/ApplicationEventAgent.h"
#include "framework/application/PauseManager.h"
#include "framework/application/TweenInit.h"
#include "framework/input/KeyListener.h"
#include "framework/settings/WYNSettings.h"
#include "framework/startup/AwakeStatic.h"
#include "framework/startup/Bootstrapper.h"
#include "framework/timing/NextFrameCall.h"
#include "framework/ui/ServiceTemplates.h"

namespace framework {

void RegisterStartup() {
  using engine::StartupPhase;
  ServiceTemplates::Register();
  engine::Engine::AddStartupHook(StartupPhase::BeforeSceneLoad, "WYNSettings", [] { WYNSettings::Settings(); });
  // The service container and the next-frame queue's agent stand before the first
  // scene, so the framework's services are in place whatever that scene asks of them.
  engine::Engine::AddStartupHook(StartupPhase::BeforeSceneLoad, "NextFrameCall",
                                 [] { AgentObject<NextFrameCall>::CheckAgent(); });
  // The application agent flushes the preference store when the game goes to the
  // background, whatever the settings and whether or not anyone listens to it.
  engine::Engine::AddStartupHook(StartupPhase::BeforeSceneLoad, "ApplicationEventAgent",
                                 [] { ApplicationEventAgent::CheckAgent(); });
  engine::Engine::AddStartupHook(StartupPhase::BeforeSceneLoad, "Bootstrapper.Execute", &Bootstrapper::Execute);
  engine::Engine::AddStartupHook(StartupPhase::BeforeSceneLoad, "SplashMovie.Play", &content::wyn::SplashMovie::Play);
  // The key listener reports no key while a framework transition runs.
  engine::Engine::AddStartupHook(StartupPhase::BeforeSceneLoad, "KeyListener.LoadingLevel", [] {
    KeyListener::SetLoadingLevelQuery(&content::wyn::SceneLoaderBase::IsLoadingLevel);
  });
  AddStaticAwakeHook("PauseManager", &PauseManager::StaticAwake);
  // From "InitScene" to the first scene of the settings, at the end of the first frame.
  engine::Engine::AddStartupHook(StartupPhase::AfterSceneLoad, "SceneLoaderBase.StaticAwake",
                                 &content::wyn::SceneLoaderBase::StaticAwake);
  AddStaticAwakeHook("TweenInit", &TweenInit::StaticAwake);
  engine::Engine::AddStartupHook(StartupPhase::AfterSceneLoad, "InitLocalization.Init", &content::InitLocalization::Init);
  AddStaticAwakeHook("BundlesManager", &content::BundlesManager::StaticAwake);
  AddStaticAwakeHook("LocalizationBundlesStorage", &content::LocalizationBundlesStorage::Init);
  // The road-system cache follows every scene from the first one on, whatever the
  // framework's own start-up switch says, so it is no AddStaticAwakeHook.
  engine::Engine::AddStartupHook(StartupPhase::AfterSceneLoad, "RoadSystemSceneCache.Initialize",
                                 &driving::RoadSystemSceneCache::Initialize);
  // Analytics forwarding does not ask AwakeStatic either: events flow in every project.
  engine::Engine::AddStartupHook(StartupPhase::AfterSceneLoad, "AnalyticsServiceSink.Subscribe",
                                 &economy::AnalyticsServiceSink::Subscribe);
  engine::Engine::AddStartupHook(StartupPhase::AfterSceneLoad, "AnalyticsManager", &economy::AnalyticsManager::OnStartup);
}

void AddStaticAwakeHook(std::string name, std::function<void()> hook) {
  engine::Engine::AddStartupHook(engine::StartupPhase::AfterSceneLoad, std::move(name),
                                 [hook = std::move(hook)] {
                                   AwakeStatic::Done();
                                   if (hook) hook();
                                 });
}

}  // namespace framework
