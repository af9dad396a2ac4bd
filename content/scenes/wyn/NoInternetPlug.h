#pragma once
// NoInternetPlug: shows its picture over a part of a screen while the device has no
// network (mobile data counts as online), looking once a second while it is enabled.
// While offline a tap on it stays on it: it becomes the selected object. With
// forAssetBundlesOnly it works only in projects with bundle storage.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace content::wyn {

class NoInternetPlug : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  engine::Ref<engine::GameObject> plug;
  bool forAssetBundlesOnly = false;
  engine::RoutineHandle action;

  void OnEnable() override;
  void OnDisable() override;
  void Refresh();
  void OnPointerDown(engine::PointerEventData& data) override;
};

}  // namespace content::wyn
