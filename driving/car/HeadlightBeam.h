#pragma once
// HeadlightBeam: the pool of light the player car's headlights throw on the road, a
// flat glow in front of the car drawn additively, warm near the lamps and fading to
// nothing at the sides and at the beam's end. It shows while the headlights' light
// is on (at night, and while the horn flashes them) and reaches as far as the light
// does, up to kMaxLength.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
class Mesh;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace driving {

class HeadlightBeam : public engine::Behaviour {
 public:
  static constexpr float kMaxLength = 30.0f;
  // The mesh's own length; the object is scaled along z to the light's reach.
  static constexpr float kLength = 19.0f;

  engine::Ref<engine::Light> m_light;
  engine::Ref<engine::MeshRenderer> m_renderer;

  // The beam under `parent` (on the road, below the car's front at `front`), following `light`.
  static HeadlightBeam* Build(engine::Transform* parent, float front, engine::Light* light);
  // The glow's mesh: a fan from the lamps, with vertex colours as its brightness.
  static std::shared_ptr<engine::Mesh> BeamMesh();

  void LateUpdate() override;
};

}  // namespace driving
