// Remote configuration: a fetched document, and the copy an earlier run kept, as the
// service reads them; then every value as the game's configuration facade reads it
// (text, whole number, flag, field table). Nothing crashes; conversions that do not
// fit throw, and are caught here as the facade's callers catch them.

#include <cstddef>
#include <cstdint>
#include <future>
#include <stdexcept>
#include <string>

#include "economy/remoteconfig/ConfigService.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonReader.h"
#include "fuzz/FuzzSupport.h"
#include "platform/PlatformSettings.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace {

economy::ConfigService* facade = nullptr;

// Runs one request of the service and waits for its completion.
template <typename Ask>
void Await(Ask ask) {
  std::promise<void> finished;
  ask([&finished](bool) { finished.set_value(); });
  finished.get_future().wait();
}

void ReadEveryValue(const std::string& text) {
  auto doc = engine::JsonReader::Parse(text);
  if (!doc || !doc->is_object()) return;
  auto tolerate = [](auto read) {
    try {
      read();
    } catch (const std::exception&) {
    }
  };
  for (const auto& item : doc->items()) {
    const std::string key = item.key();
    tolerate([&] { facade->GetString(key); });
    tolerate([&] { facade->GetInt(key); });
    tolerate([&] { facade->GetBool(key); });
    tolerate([&] { facade->GetDictionary(key); });
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InitEngine();
  platform::PlatformSettings settings;
  settings.remoteConfig.source = (fuzz::Scratch() / "fetched-from-the-server.json").string();
  platform::PlatformSettings::Set(settings);
  facade = new economy::ConfigService();  // lives for the whole run
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto& remote = platform::RemoteConfigService::DefaultInstance();
  const std::string text(reinterpret_cast<const char*>(data), size);
  fuzz::WriteFile(platform::PlatformSettings::Get().remoteConfig.source, data, size);
  Await([&](auto done) { remote.FetchAndActivateAsync(done); });
  ReadEveryValue(text);

  const auto kept = engine::Application::PersistentDataPath() / "remoteconfig" / "fetched.json";
  std::filesystem::create_directories(kept.parent_path());
  fuzz::WriteFile(kept, data, size);
  Await([&](auto done) { remote.ActivateAsync(done); });
  ReadEveryValue(text);
  return 0;
}
