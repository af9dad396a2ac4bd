#pragma once
// DriveOnTrackEventSender: reports time driven to the quests. Each frame it adds the
// scaled frame time (nothing while the game is paused) and publishes a
// DriveOnTrackEvent once a whole period has gathered, with the whole periods gathered
// so far; the rest carries over to the next frame.
//
// An active-scene change switches it off in the scenes listed in m_disabledScenes and
// on in all others (the scene active when it wakes is not tested). Switching it off
// drops the time gathered.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

namespace quests {

class DriveOnTrackEventSender : public engine::Behaviour {
 public:
  std::vector<std::string> m_disabledScenes;
  float m_sendDelay = 1.0f;

  float AccumulatedTime() const { return m_accumulatedTime; }

  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnActiveSceneChanged(engine::Scene previous, engine::Scene next);

  float m_accumulatedTime = 0.0f;
};

}  // namespace quests
