/*
 * Fetches one language's text, parses it into a table and passes that table to a completion
 * callback. GetInstruction is the coroutine that drives it: an address that passes IsValidURL goes
 * through the cached file and then a web request, any other identifier through the application's
 * resources. LoadFromCache and LoadFromResources call the completion themselves when they succeed,
 * so a false answer leaves the caller to deliver or report. Errors while reading, writing or
 * deleting the cache file are logged and the load carries on without it.
 */
#include "content/localization/LoadableLangText.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "content/localization/LocalizationManager.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/timing/RoutineHandler.h"
#include "framework/utils/Utils.h"
#include "platform/web/WebRequest.h"

namespace content {
namespace {

using framework::WYNDebug;
using framework::WYNDebugExtensions;
namespace fs = std::filesystem;


std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read " + file.string());
  return text;
}

// Replaces the file in one step: a crash never leaves half a text behind.
void WriteWhole(const fs::path& file, const std::string& text) {
  fs::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    // Output streams record errors without throwing by default, so without this check a cut-off
    // text, on a full disk for example, would be renamed over the good file.
    if (!out.flush()) throw std::runtime_error("cannot write " + temp.string());
  }
  fs::rename(temp, file);
}

}  // namespace

LoadableLangText::LoadableLangText(const PathInfo& path, TextFormat format, LoadResult onDone, Language targetLang)
    : LoadableObject(path.PathResource(targetLang, true, false)) {
  // Returning here leaves the format unset and the completion empty; the later steps allow for
  // both.
  if (format == TextFormat::none || format == TextFormat::Obsolete) {
    WYNDebugExtensions::Error(WYNDebug::Localization,
                              "LoadableLangText are not supported text format " +
                                  std::string(format == TextFormat::none ? "none" : "Obsolete"));
    return;
  }
  this->format = format;
  this->targetLang = targetLang;
  this->onDone = std::move(onDone);
}

void LoadableLangText::Start(const std::shared_ptr<LoadableLangText>& item) {
  if (item) item->LoadOnZeroScene();
}

float LoadableLangText::progress() const {
  float time = engine::Time::GameTime();
  // At 12.25 seconds floor gives 12 and the fraction is 0.25; at 13 it starts again from 0.
  float fraction = time - std::floor(time);
  return fraction < 0.0f ? 0.0f : fraction > 1.0f ? 1.0f : fraction;
}

engine::Routine LoadableLangText::GetInstruction() {
  const std::string langName = Languages::NameOf(targetLang);
  if (IsValidURL()) {
    std::string cachePath;
    // The path is filled in even when this answers false, and the download below uses it to store
    // its text.
    if (LoadFromCache(cachePath)) co_return;

    auto request =
        platform::WebRequest::Get(m_identifier + LocalizationManager::FileExtension(format.value_or(TextFormat::none)));
    request->SetTimeout(kRequestTimeoutSeconds).SetMaxBytes(kMaxDownloadBytes);
    request->Send();
    while (!request->IsDone()) co_await engine::NextFrame{};

    bool successfully = false;
    if (request->Result() != platform::WebResult::Success) {
      WYNDebugExtensions::Warning(WYNDebug::Localization,
                                  "LoadableLangText: " + request->Url() + " failed: " + request->Error());
    } else if (request->Text().empty()) {
      WYNDebugExtensions::Warning(WYNDebug::Localization, "LoadableLangText: " + request->Url() + " is empty");
    } else if (format) {
      successfully = LocalizationText::TryParse(request->Text(), *format, result, langName);
    }
    // The completion runs before the cache write, so the texts do not wait for the disk and a
    // failed write cannot turn a good load into a failure.
    if (onDone) onDone(successfully ? result : nullptr, successfully, targetLang);
    co_await engine::NextFrame{};
    if (successfully && !cachePath.empty()) {
      try {
        WriteWhole(cachePath, request->Text());
      } catch (...) {
        framework::Utils::LogException(std::current_exception(), "LoadableLangText: Write cache error:");
      }
    }
    co_return;
  }
  // LoadFromResources has already called the completion when it answers true; only the failure is
  // left to report.
  if (!LoadFromResources() && onDone) onDone(nullptr, false, targetLang);
}

bool LoadableLangText::LoadFromCache(std::string& cachePath) {
  cachePath = GetCachePath();
  std::error_code ec;
  if (cachePath.empty() || !fs::exists(cachePath, ec)) return false;
  std::string text;
  try {
    text = ReadWhole(cachePath);
  } catch (...) {
    framework::Utils::LogException(std::current_exception(), "LoadableLangText: Read cache error:");
    // An empty text skips the parse and falls through to the deletion, the same way as a malformed
    // one.
    text.clear();
  }
  if (!text.empty() && format && LocalizationText::TryParse(text, *format, result, Languages::NameOf(targetLang))) {
    if (onDone) onDone(result, true, targetLang);
    return true;
  }
  try {
    fs::remove(cachePath);
  } catch (...) {
    framework::Utils::LogException(std::current_exception(), "LoadableLangText: Delete cache error:");
  }
  return false;
}

std::string LoadableLangText::GetCachePath() const {
  // Joined as strings because the folder constant begins with a slash: the path operator / would
  // take it as absolute and drop the cache root.
  fs::path folder = engine::Application::TemporaryCachePath().string() + cacheFolder;
  try {
    fs::create_directories(folder);
  } catch (...) {
    framework::Utils::LogException(std::current_exception(), "LoadableLangText");
    return {};
  }
  // For an identifier ending in texts/English and version 1.2 the name is English1.2.t. Without a
  // slash rfind gives npos, and npos + 1 wraps to 0, so the whole identifier is kept.
  std::string name = m_identifier.substr(m_identifier.rfind('/') + 1);
  return (folder / (name + engine::Application::Version() + ".t")).string();
}

bool LoadableLangText::LoadFromResources() {
  try {
    std::optional<std::string> text =
        engine::Resources::LoadText(m_identifier, LocalizationManager::FileExtension(format.value_or(TextFormat::none)));
    if (!text || !format) return false;
    if (!LocalizationText::TryParse(*text, *format, result, Languages::NameOf(targetLang))) return false;
    if (onDone) onDone(result, true, targetLang);
    return true;
  } catch (...) {
    framework::Utils::LogException(std::current_exception(),
                                   "LoadableLangText: could not read resources " + m_identifier + "\n");
    return false;
  }
}

}  // namespace content
