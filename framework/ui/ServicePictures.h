#pragma once
// ServicePictures: the pictures of the framework's service panels, drawn in code by
// name: "Nointernet" (a struck-through signal) and "LoadingRing" (an open ring for
// progress indicators). An unknown name answers null.

#include <memory>
#include <string_view>

#include "engine/ui/Sprite.h"

namespace framework {

class ServicePictures {
 public:
  static constexpr const char* kNoInternet = "Nointernet";
  static constexpr const char* kLoadingRing = "LoadingRing";

  static std::shared_ptr<engine::Sprite> Load(std::string_view name);
};

}  // namespace framework
