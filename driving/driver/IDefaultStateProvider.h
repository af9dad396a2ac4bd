#pragma once
// IDefaultStateProvider: a part of the driver figure whose physics switches between
// the animated ("default") settings and the ragdoll ("new") ones.

namespace driving {

class IDefaultStateProvider {
 public:
  virtual ~IDefaultStateProvider() = default;
  // Takes the part's current settings as its animated ones.
  virtual void UpdateDefaultState() = 0;
  virtual void ApplyDefaultState() = 0;
  virtual void ApplyNewState() = 0;
};

}  // namespace driving
