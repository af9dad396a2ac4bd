#pragma once
// Remote configuration as the game meets it: the values served from a file of the
// test's data folder, and a systems object with the locator and the provider (plus
// whatever the test adds before the object wakes).

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "economy/remoteconfig/RemoteConfigProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/testing/TestEngine.h"
#include "framework/context/GameContext.h"
#include "platform/PlatformSettings.h"
#include "tests/economy/analytics/AnalyticsTestSupport.h"

namespace economy::test {

inline void ServeRemoteFile(engine::test::TestEngine& engine, const std::string& json) {
  auto file = engine.DataPath() / "remote-config.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << json;
  platform::PlatformSettings settings;
  settings.remoteConfig.source = file.string();
  platform::PlatformSettings::Set(settings);
}

struct RemoteSystems {
  engine::GameObject* systems = nullptr;
  framework::GameContext* context = nullptr;
  RemoteConfigProvider* provider = nullptr;
};

using AddToSystems = std::function<void(engine::GameObject& systems, framework::GameContext& context)>;

inline RemoteSystems MakeRemoteSystems(const AddToSystems& add = {}, float stepTimeoutSeconds = 15.0f) {
  engine::AwakeBatch batch;
  RemoteSystems made;
  made.systems = engine::GameObject::Create("[BOOT] Systems");
  made.context = made.systems->AddComponent<framework::GameContext>();
  made.provider = made.systems->AddComponent<RemoteConfigProvider>();
  made.provider->m_stepTimeoutSeconds = stepTimeoutSeconds;
  made.context->remoteConfigProvider = made.provider;
  if (add) add(*made.systems, *made.context);
  return made;
}

inline bool StepUntilInitialized(engine::test::TestEngine& engine, const RemoteConfigProvider& provider) {
  return StepUntilReal(engine, [&] { return provider.serviceState() == ServiceInitState::Initialized; });
}

}  // namespace economy::test
