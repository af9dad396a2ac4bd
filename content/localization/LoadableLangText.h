#pragma once
// LoadableLangText: loads the text file of one language and hands the table to its
// completion. Where the file is comes from the project's localized_text_path for the
// language: an https:// address is downloaded (the format's extension appended) and
// kept in the text cache, anything else is a text resource of the application.
//
// Text cache: "<temporary cache>/CachedText/<last segment of the address><version>.t",
// the downloaded text unchanged, written one frame after the table was handed over. A
// cached file of this application version is used without a request; one that cannot
// be read is deleted and the text downloaded again. A failed download, an empty or
// malformed body report failure and cache nothing.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/bundles/PathInfo.h"
#include "content/localization/Languages.h"
#include "content/localization/LocalizationText.h"
#include "content/localization/TextFormat.h"
#include "content/scenes/wyn/LoadableObject.h"
#include "engine/core/Routine.h"

namespace content {

// A work item of the framework's scene loader: started in "InitScene", the start-up
// transition waits for it; elsewhere it starts at once.
class LoadableLangText : public wyn::LoadableObject {
 public:
  using Language = Languages::Language;
  using LoadResult = std::function<void(std::shared_ptr<LocalizationText> result, bool successfully, Language lang)>;

  static constexpr const char* cacheFolder = "/CachedText/";
  // The largest text file accepted from the network.
  static constexpr std::int64_t kMaxDownloadBytes = 4 * 1024 * 1024;
  static constexpr double kRequestTimeoutSeconds = 30.0;

  // The formats none and Obsolete are refused (logged): the item then delivers nothing.
  LoadableLangText(const PathInfo& path, TextFormat format, LoadResult onDone, Language targetLang);

  // Registers the item for the next transition (LoadOnZeroScene).
  static void Start(const std::shared_ptr<LoadableLangText>& item);

  // Cycles from 0 to 1 once a second of game time, for progress bars.
  float progress() const override;

  // The work: the cache or a download for an https:// address, else the resources.
  engine::Routine GetInstruction() override;

  // Answers true (the completion called) when the cached text parses; a cached file
  // that does not is deleted. cachePath is where the cache file is (empty: no cache).
  bool LoadFromCache(std::string& cachePath);
  bool LoadFromResources();
  // Empty when the cache folder cannot be made.
  std::string GetCachePath() const;

  std::shared_ptr<LocalizationText> result;

 private:
  std::optional<TextFormat> format;
  Language targetLang = Language::None;
  LoadResult onDone;
};

}  // namespace content
