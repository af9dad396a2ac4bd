#pragma once
// CarSelectionNext: the strip's own button that steps it to the next car.

#include "engine/core/Ref.h"
#include "garage/carselection/CarSelectionList.h"
#include "garage/ui/buttons/UIButtonBase.h"

namespace garage {

class CarSelectionNext : public UIButtonBase {
 public:
  engine::Ref<CarSelectionList> _carSelectionList;

 protected:
  void ButtonPressed() override {
    if (CarSelectionList* list = _carSelectionList.Get()) list->Next();
  }
};

}  // namespace garage
