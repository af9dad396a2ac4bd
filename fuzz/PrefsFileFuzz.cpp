// The preference store's file: whatever bytes it holds, opening it never crashes. A
// file that opens takes a save and reopens with it; one that does not is either left
// as it was or moved aside with every byte.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using engine::PlayerPrefs;
  namespace fs = std::filesystem;
  const fs::path folder = fuzz::Scratch() / "prefs";
  const fs::path file = folder / "prefs.db";
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  fuzz::WriteFile(file, data, size);
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  if (PlayerPrefs::Open(file)) {
    if (fs::exists(file.string() + ".corrupt")) FUZZ_CHECK(fuzz::ReadFile(file.string() + ".corrupt") == bytes);
    PlayerPrefs::GetString("PlayerProgress");
    PlayerPrefs::SetInt("probe", 7);
    FUZZ_CHECK(PlayerPrefs::Save());
    PlayerPrefs::Close();
    FUZZ_CHECK(PlayerPrefs::Open(file));
    FUZZ_CHECK(PlayerPrefs::GetInt("probe") == 7);
  } else {
    FUZZ_CHECK(fuzz::ReadFile(file) == bytes || fuzz::ReadFile(file.string() + ".corrupt") == bytes);
  }
  PlayerPrefs::Close();
  return 0;
}
