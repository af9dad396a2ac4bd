/*
 * Simulates particles on the CPU in one vector that Update advances by the frame's game time.
 * Emission goes through a fractional account, pending_, which turns a rate into whole particles
 * and passes them to Emit; Emit draws directions from the private generator and stops at the
 * particle limit. Size and colour are not stored but worked out from a particle's age when asked
 * for.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr std::uint64_t kDefaultSeed = 0x2545F4914F6CDD1DULL;

// A soft round dot, white with alpha falling off towards the rim.
const std::shared_ptr<Texture2D>& SoftDot() {
  // Built on first use and shared by every system; each system still gets its own material around
  // it.
  static const std::shared_ptr<Texture2D> dot = [] {
    constexpr int n = 64;
    auto tex = std::make_shared<Texture2D>(n, n);
    tex->SetName("ParticleDot");
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        // Samples at pixel centres, mapped to -1..1: x = 0 gives -0.984 and x = 63 gives 0.984, so
        // the dot is symmetric.
        float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f, dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
        float fade = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
        tex->SetPixel(x, y, Color32(255, 255, 255, static_cast<std::uint8_t>(std::lround(fade * fade * 255.0f))));
      }
    }
    tex->Apply();
    return tex;
  }();
  return dot;
}

}  // namespace

ParticleSystem::ParticleSystem() : random_(kDefaultSeed) {
  auto material = std::make_shared<engine::Material>("Unlit");
  material->SetName("Particles");
  material->SetMainTexture(SoftDot());
  material->SetBlend(BlendMode::AlphaBlend);
  SetSharedMaterial(std::move(material));
}

// Restarts the sequence; seed 0 gives the same one as a new system.
void ParticleSystem::SetRandomSeed(std::uint32_t seed) { random_ = kDefaultSeed ^ seed; }

float ParticleSystem::NextRandom() {
  // splitmix64: 24 high bits make a float in [0, 1).
  std::uint64_t z = (random_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  // 16777216 is 2^24, and a float holds every 24-bit integer exactly, so the result cannot round
  // up to 1.
  return static_cast<float>(z >> 40) / 16777216.0f;
}

void ParticleSystem::Play() { emitting_ = true; }

void ParticleSystem::Stop() {
  emitting_ = false;
  // Drops the owed fraction so that a later Play starts from nothing.
  pending_ = 0.0;
}

void ParticleSystem::Clear() {
  particles_.clear();
  pending_ = 0.0;
}

void ParticleSystem::Emit(int count) {
  const Vector3 origin = transform()->Position();
  const Quaternion rotation = transform()->Rotation();
  const float spread = Mathf::Clamp(shapeAngle_, 0.0f, 180.0f) * Mathf::Deg2Rad();
  for (int i = 0; i < count && ParticleCount() < maxParticles_; ++i) {
    // theta tilts away from the local z axis and phi turns around it. theta is uniform in angle,
    // so directions crowd towards the axis.
    float theta = spread * NextRandom(), phi = 2.0f * Mathf::PI() * NextRandom();
    Vector3 local{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
    particles_.push_back({origin, rotation * local * startSpeed_, 0.0f, startLifetime_});
  }
}

float ParticleSystem::SizeAt(const Particle& p) const {
  return Mathf::Lerp(startSize_, endSize_, p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f);
}

Color ParticleSystem::ColorAt(const Particle& p) const {
  return Color::Lerp(startColor_, endColor_, p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f);
}

engine::Bounds ParticleSystem::Bounds() const {
  if (particles_.empty()) return engine::Bounds(transform()->Position(), Vector3::Zero());
  Vector3 min = particles_.front().position, max = min;
  for (auto& p : particles_) {
    min = Vector3::Min(min, p.position);
    max = Vector3::Max(max, p.position);
  }
  engine::Bounds b;
  b.SetMinMax(min, max);
  // The box so far covers only the centres; the larger of the two sizes bounds every interpolated
  // size.
  b.Expand(std::max(startSize_, endSize_));
  return b;
}

void ParticleSystem::Start() {
  if (playOnAwake_) Play();
}

void ParticleSystem::Update() { Advance(Time::DeltaTime()); }

void ParticleSystem::Advance(float dt) {
  for (auto& p : particles_) p.age += dt;
  // Expired particles go before the move and the emission, which frees their places under the
  // limit in the same step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  for (auto& p : particles_) p.position += p.velocity * dt;
  if (!emitting_) return;
  // At 10 per second and steps of 0.016 s, each step adds 0.16; the seventh reaches 1.12, emits
  // one particle and keeps 0.12.
  pending_ += static_cast<double>(emissionRate_) * static_cast<double>(dt);
  auto whole = static_cast<int>(std::floor(pending_));
  // Taken off before Emit, so particles refused at the limit are not owed later.
  pending_ -= whole;
  Emit(whole);
}

}  // namespace engine
