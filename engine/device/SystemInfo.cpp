/*
 * Collects facts about the machine from SDL, uname, the Linux /proc and /sys files and one file in
 * the data folder. Apart from graphics memory, a getter reads its source on the first call and
 * stores the result in the run's state. The setters write to the same fields, so a value set first
 * keeps the system from being asked. The device id is the one fact that is written back, for later
 * runs to load.
 */
#include "engine/device/SystemInfo.h"

#include <sys/utsname.h>

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/RunState.h"

namespace engine {
namespace {

constexpr const char* kDeviceIdFile = "device_id";

// An empty optional means not read yet, so a real answer of 0 is kept and not read again. Graphics
// memory is a plain number because only its setter supplies it.
struct SystemState {
  std::optional<int> processorCount;
  std::optional<int> processorFrequency;
  std::optional<int> systemMemory;
  int graphicsMemory = 0;
  std::optional<std::string> operatingSystem;
  std::optional<std::string> deviceModel;
  std::optional<std::string> deviceId;
};

SystemState& S() { return RunState<SystemState>(); }

// A file that is missing or unreadable gives an empty line, which the callers take as no answer.
std::string FirstLine(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return line;
}

int ReadProcessorFrequency() {
  // The kernel's frequency driver knows the nominal maximum (kHz); without one,
  // the processor table has the current clock.
  auto khz = FirstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
  if (!khz.empty()) {
    try {
      // The file is in kHz: 3600000 gives 3600. Text that is no number throws and falls through to
      // the processor table.
      return static_cast<int>(std::stol(khz) / 1000);
    } catch (const std::exception&) {
    }
  }
  std::ifstream in("/proc/cpuinfo");
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("cpu MHz")) continue;
    auto colon = line.find(':');
    if (colon == std::string::npos) break;
    try {
      // stod skips the space after the colon and the cast drops the fraction, so 2399.998 gives
      // 2399.
      return static_cast<int>(std::stod(line.substr(colon + 1)));
    } catch (const std::exception&) {
      break;
    }
  }
  return 0;
}

std::string ReadOperatingSystem() {
  utsname u{};
  if (uname(&u) != 0) return "Unknown";
  return Str(u.sysname, " ", u.release);
}

std::string ReadDeviceModel() {
  auto vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
  auto product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  if (vendor.empty() && product.empty()) return "Unknown";
  // Avoids naming the vendor twice: Acme with Acme One gives Acme One, and so does Acme with One.
  if (vendor.empty() || product.starts_with(vendor)) return product;
  return product.empty() ? vendor : vendor + " " + product;
}

bool IsDeviceId(const std::string& text) {
  // Capitals are refused too, which matches what NewDeviceId writes.
  return text.size() == 32 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string NewDeviceId() {
  std::random_device device;
  std::ostringstream out;
  out << std::hex;
  for (int i = 0; i < 4; ++i) {
    std::uint32_t word = device();
    // Four words of eight digits make 32. Going digit by digit from the top keeps leading zeros,
    // so 0x1F becomes 0000001f; printing the whole word would shorten the id and IsDeviceId would
    // reject it.
    for (int nibble = 7; nibble >= 0; --nibble) out << ((word >> (4 * nibble)) & 0xFu);
  }
  return out.str();
}

std::string LoadOrCreateDeviceId() {
  auto path = Application::PersistentDataPath() / kDeviceIdFile;
  auto stored = FirstLine(path);
  if (IsDeviceId(stored)) return stored;
  if (!stored.empty()) Debug::LogWarning(Str("The device id in ", path.string(), " is malformed; making a new one"));
  auto id = NewDeviceId();
  // Written beside and renamed over, so a crash never leaves half an id.
  auto temp = path;
  // The temporary file stays in the same folder because a rename cannot cross file systems.
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << id << '\n';
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  // The id is still returned and cached, so it holds for this run, but the next run may make
  // another.
  if (ec) Debug::LogWarning(Str("Cannot keep the device id in ", path.string(), ": ", ec.message()));
  return id;
}

}  // namespace

int SystemInfo::ProcessorCount() {
  auto& s = S();
  if (!s.processorCount) s.processorCount = SDL_GetCPUCount();
  return *s.processorCount;
}

int SystemInfo::ProcessorFrequency() {
  auto& s = S();
  if (!s.processorFrequency) s.processorFrequency = ReadProcessorFrequency();
  return *s.processorFrequency;
}

int SystemInfo::SystemMemorySize() {
  auto& s = S();
  if (!s.systemMemory) s.systemMemory = SDL_GetSystemRAM();
  return *s.systemMemory;
}

int SystemInfo::GraphicsMemorySize() { return S().graphicsMemory; }

const std::string& SystemInfo::OperatingSystem() {
  auto& s = S();
  if (!s.operatingSystem) s.operatingSystem = ReadOperatingSystem();
  return *s.operatingSystem;
}

const std::string& SystemInfo::DeviceModel() {
  auto& s = S();
  if (!s.deviceModel) s.deviceModel = ReadDeviceModel();
  return *s.deviceModel;
}

const std::string& SystemInfo::DeviceUniqueIdentifier() {
  auto& s = S();
  if (!s.deviceId) s.deviceId = LoadOrCreateDeviceId();
  return *s.deviceId;
}

void SystemInfo::SetProcessorCount(int count) { S().processorCount = count; }
void SystemInfo::SetProcessorFrequency(int megahertz) { S().processorFrequency = megahertz; }
void SystemInfo::SetSystemMemorySize(int megabytes) { S().systemMemory = megabytes; }
void SystemInfo::SetGraphicsMemorySize(int megabytes) { S().graphicsMemory = megabytes; }
void SystemInfo::SetOperatingSystem(std::string name) { S().operatingSystem = std::move(name); }
void SystemInfo::SetDeviceModel(std::string model) { S().deviceModel = std::move(model); }

}  // namespace engine
