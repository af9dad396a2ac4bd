// Language text files: a text read in each layout the game reads (JSON, XML, the
// retired CSV), as a download, the text cache or the application's own file hands it
// over. Reading never throws or crashes; a table that reads answers its own keys.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "content/localization/LocalizationText.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InitEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using content::TextFormat;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (TextFormat format : {TextFormat::JsonSingleRoot, TextFormat::XmlSingleRoot, TextFormat::Obsolete}) {
    std::shared_ptr<content::LocalizationText> table;
    const bool read = content::LocalizationText::TryParse(text, format, table, "English");
    FUZZ_CHECK(read == (table != nullptr));
    if (table && !table->data.empty()) FUZZ_CHECK(table->Contains(table->data.front().key));
  }
  return 0;
}
