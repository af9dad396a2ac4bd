#pragma once
// ParticleSystem: a simple CPU emitter (tyre smoke, dust). While playing it emits
// EmissionRate particles per second of game time from its position, each moving
// at StartSpeed along a random direction within ShapeAngle degrees of its forward
// axis and living StartLifetime seconds; size and colour go linearly from their
// start to their end values over a particle's life. Particles move in world
// space, so they stay behind a moving emitter. They are drawn as camera-facing
// quads with the renderer's material (a soft alpha-blended dot unless set).
//
// Each frame (Update) ages the particles, removes those past their life, moves the
// rest, then emits. The random directions come from the system's own seeded
// generator, so a run is reproducible and other randomness is left alone.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
 public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  ParticleSystem();

  float EmissionRate() const { return emissionRate_; }
  void SetEmissionRate(float perSecond) { emissionRate_ = perSecond < 0.0f ? 0.0f : perSecond; }
  float StartLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
  float StartSpeed() const { return startSpeed_; }
  void SetStartSpeed(float speed) { startSpeed_ = speed; }
  float ShapeAngle() const { return shapeAngle_; }
  void SetShapeAngle(float degrees) { shapeAngle_ = degrees; }
  float StartSize() const { return startSize_; }
  void SetStartSize(float size) { startSize_ = size; }
  float EndSize() const { return endSize_; }
  void SetEndSize(float size) { endSize_ = size; }
  const Color& StartColor() const { return startColor_; }
  void SetStartColor(const Color& color) { startColor_ = color; }
  const Color& EndColor() const { return endColor_; }
  void SetEndColor(const Color& color) { endColor_ = color; }
  // Emission pauses while this many particles live.
  int MaxParticles() const { return maxParticles_; }
  void SetMaxParticles(int count) { maxParticles_ = count < 0 ? 0 : count; }
  // Starts playing before the first update (default true).
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
  void SetRandomSeed(std::uint32_t seed);

  // Starts emitting. Stop ends the emission; living particles run out their life.
  void Play();
  void Stop();
  // Removes every particle at once.
  void Clear();
  bool IsEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  // Emits `count` particles now (up to MaxParticles), playing or not.
  void Emit(int count);

  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  float SizeAt(const Particle& particle) const;
  Color ColorAt(const Particle& particle) const;

  engine::Bounds Bounds() const override;

  void Start() override;
  void Update() override;

 private:
  float NextRandom();  // uniform in [0, 1)
  void Advance(float dt);

  float emissionRate_ = 10.0f;
  float startLifetime_ = 2.0f;
  float startSpeed_ = 1.0f;
  float shapeAngle_ = 25.0f;
  float startSize_ = 0.5f;
  float endSize_ = 1.0f;
  Color startColor_ = Color::White();
  Color endColor_{1.0f, 1.0f, 1.0f, 0.0f};
  int maxParticles_ = 1000;
  bool playOnAwake_ = true;
  bool emitting_ = false;
  double pending_ = 0.0;  // emission owed but not yet a whole particle
  std::uint64_t random_;
  std::vector<Particle> particles_;
};

}  // namespace engine
