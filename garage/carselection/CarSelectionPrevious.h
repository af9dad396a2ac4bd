#pragma once
// CarSelectionPrevious: the strip's own button that steps it to the previous car.

#include "engine/core/Ref.h"
#include "garage/carselection/CarSelectionList.h"
#include "garage/ui/buttons/UIButtonBase.h"

namespace garage {

class CarSelectionPrevious : public UIButtonBase {
 public:
  engine::Ref<CarSelectionList> _carSelectionList;

 protected:
  void ButtonPressed() override {
    if (CarSelectionList* list = _carSelectionList.Get()) list->Previous();
  }
};

}  // namespace garage
