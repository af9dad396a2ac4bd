#pragma once
// What the fuzz targets share: a scratch folder of the process's own (in memory where
// the machine has one), quiet logging, and a check that stops the run like a crash.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace fuzz {

inline const std::filesystem::path& Scratch() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::filesystem::path f = base / ("laneshift-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(f);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Scratch(), ignored);
    });
    return f;
  }();
  return folder;
}

// Logs go to the listeners only: the readers log every refusal, thousands a second.
inline void Quiet() { engine::Debug::SetConsoleOutput(false); }

// A quiet headless engine on the scratch folder's data and assets folders.
inline void InitEngine() {
  Quiet();
  engine::EngineConfig config;
  config.headless = true;
  config.quiet = true;
  config.dataPath = Scratch() / "data";
  config.assetsPath = Scratch() / "assets";
  std::filesystem::create_directories(config.assetsPath);
  engine::Engine::Init(config);
}

inline void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A broken promise of the reader: reported and ended like a crash, so libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                       \
  do {                                                                              \
    if (!(condition)) {                                                             \
      std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      std::abort();                                                                 \
    }                                                                               \
  } while (false)

}  // namespace fuzz
