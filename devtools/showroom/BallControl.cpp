/*
 * Throws the listed balls about when space is pressed or Throw is called, drawing a new direction
 * and strength for each ball.
 */
#include "devtools/showroom/BallControl.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

namespace devtools {
namespace {

// Draws points in a cube and keeps those inside the unit sphere, so no direction is favoured:
// (0.9, 0.9, 0.9) has a square of 2.43 and is drawn again. Points almost at the centre are refused
// because they cannot be normalized reliably.
engine::Vector3 RandomDirection() {
  for (;;) {
    const engine::Vector3 d(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                            engine::Random::Range(-1.0f, 1.0f));
    const float squared = d.SqrMagnitude();
    if (squared > 1e-6f && squared <= 1.0f) return d.Normalized();
  }
}

}  // namespace

void BallControl::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) Throw();
}

void BallControl::Throw() {
  for (const engine::Ref<engine::Rigidbody>& ball : balls) {
    if (!ball) continue;
    const engine::Vector3 d = RandomDirection();
    const auto a = static_cast<float>(engine::Random::Range(10, 30));
    // Dropping y shortens the vector, so a is the highest possible speed: d = (0.6, 0.8, 0) with a
    // = 20 gives a speed of 12.
    ball->SetVelocity(engine::Vector3(d.x * a, 0.0f, d.z * a));
    ball->AddForce(transform()->Up() * static_cast<float>(engine::Random::Range(100, 1000)));
  }
}

}  // namespace devtools
