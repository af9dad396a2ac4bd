// Input settings: the data asset "InputSettings" as the engine's input reads it, then
// a frame of the engine with those settings and every named axis and button asked for.

#include <cstddef>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputSettings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InitEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteFile(fuzz::Scratch() / "assets" / "InputSettings.json", data, size);
  auto settings = engine::Resources::Load<engine::InputSettings>("InputSettings");
  if (!settings) return 0;
  engine::Input::SetSettings(*settings);
  engine::Engine::RunFrame();
  for (const auto& axis : settings->axes) {
    float value = engine::Input::GetAxis(axis.name);
    FUZZ_CHECK(value >= -1e30f && value <= 1e30f);
  }
  for (const auto& button : settings->buttons) engine::Input::GetButton(button.name);
  return 0;
}
