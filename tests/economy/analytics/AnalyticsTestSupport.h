#pragma once
// Analytics tests run as the game does: the sink subscribed, the remote feature
// switches served from a local file, and the events read back from the service's file.

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "economy/analytics/AnalyticsServiceSink.h"
#include "economy/remoteconfig/RemoteConfig.h"
#include "engine/testing/TestEngine.h"
#include "platform/PlatformSettings.h"

namespace economy::test {

// Steps frames (waiting a little between them) until the condition holds; false after
// a generous minute, for sanitizers and emulators are slow.
inline bool StepUntilReal(engine::test::TestEngine& engine, const std::function<bool()>& condition) {
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    engine.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Serves the given remote configuration and waits until the facade holds it.
inline void ServeRemoteConfig(engine::test::TestEngine& engine, const std::string& json) {
  auto file = engine.DataPath() / "remote.json";
  std::ofstream(file) << json;
  platform::PlatformSettings settings;
  settings.remoteConfig.source = file.string();
  platform::PlatformSettings::Set(settings);
  RemoteConfig::GetService();
  ASSERT_TRUE(StepUntilReal(engine, [] { return RemoteConfig::IsUpdated(); }));
}

}  // namespace economy::test
