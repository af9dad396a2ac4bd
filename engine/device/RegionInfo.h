#pragma once
// RegionInfo: the device's region settings the game follows: whether the region
// measures in metric units (speeds in km/h) or imperial ones (mph). Read from the
// system's locale (LC_ALL, LC_MEASUREMENT, LANG: the United States, Liberia and
// Myanmar measure imperially, every other region and a locale without a region in
// metric); tests fake another region with the setter. Reset at engine start-up.

namespace engine {

class RegionInfo {
 public:
  static bool IsMetric();
  static void SetIsMetric(bool metric);
};

}  // namespace engine
