#pragma once
// SystemInfo: what the game may know about the device it runs on. Values are read
// from the system on first use; tests fake another device with the setters. All
// reset at engine start-up.

#include <string>

namespace engine {

class SystemInfo {
 public:
  static int ProcessorCount();
  // Nominal processor frequency in MHz; 0 when the system does not tell.
  static int ProcessorFrequency();
  // Installed memory in MB.
  static int SystemMemorySize();
  // Video memory in MB, as the renderer reports it; 0 until it does.
  static int GraphicsMemorySize();
  // Operating system name and version ("Linux 6.1.0-18-amd64").
  static const std::string& OperatingSystem();
  static const std::string& DeviceModel();
  // An id of this installation: 32 lower-case hexadecimal digits, random on the first
  // run and kept in the data folder. It is never derived from the hardware.
  static const std::string& DeviceUniqueIdentifier();

  static void SetProcessorCount(int count);
  static void SetProcessorFrequency(int megahertz);
  static void SetSystemMemorySize(int megabytes);
  static void SetGraphicsMemorySize(int megabytes);
  static void SetOperatingSystem(std::string name);
  static void SetDeviceModel(std::string model);
};

}  // namespace engine
