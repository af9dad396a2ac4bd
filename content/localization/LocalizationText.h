#pragma once
// LocalizationText: the texts of one language, a table of key and text pairs in file
// order, as read from a language's text file.
//
// File layouts:
//   JSON (JsonSingleRoot, JsonSeveralRoot): {"data":[{"key":"play_btn","text":"Play"}, ...]}
//   XML (XmlSingleRoot, XmlSeveralRoot):
//     <LocalizationText><data><String key="play_btn" text="Play"/>...</data></LocalizationText>
//   CSV (Obsolete): a header naming the columns ("Keys" and one per language name),
//     then one line per entry.
// Other members and elements are ignored; a missing key or text reads empty. XML is
// read without document type declarations or entities of its own: a text with a
// DOCTYPE is refused.

#include <memory>
#include <string>
#include <vector>

#include "content/localization/Languages.h"
#include "content/localization/TextFormat.h"

namespace content {

struct LocalTextData {
  std::string key;
  std::string text;
};

class LocalizationText {
 public:
  static constexpr const char* empty = "####";

  std::vector<LocalTextData> data;
  // The language the table belongs to; set by LocalizationManager, never read from a file.
  Languages::Language loaded_lang = Languages::Language::None;

  // The text of the first entry with exactly that key. A missing key gives defVal, or
  // "####" with an error on the Localization channel when defVal is empty.
  std::string Get(const std::string& key, const std::string& defVal) const;
  // Whether some entry has the key.
  bool Contains(const std::string& key) const;

  // Reads a table in the format; false (with the reason logged) for a text that is
  // malformed, holds no table (an empty text, no "data" array, no LocalizationText
  // root) or comes in a format without a reader. lang_key is the language's name,
  // used by the CSV layout only. Never throws.
  static bool TryParse(const std::string& content, TextFormat format, std::shared_ptr<LocalizationText>& result,
                       const std::string& lang_key);
};

}  // namespace content
