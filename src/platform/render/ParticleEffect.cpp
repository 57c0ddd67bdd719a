/*
 * Simulates one emitter on the CPU. Settings are corrected once at construction; each Update then
 * moves and ages the live particles, removes the expired ones and releases new ones from the burst
 * and the rate. Play only arms the burst, so nothing appears until the next Update. Random draws
 * come from a single generator state, so changing their number or order changes the effect a seed
 * gives.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rb {
namespace {

// Longest step simulated at once: a stall of several seconds must not fling particles away.
constexpr float kMaxStep = 0.1f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Each minimum is settled before its maximum, which is then raised to at least that: a lifetime
// range of 2 to 1 becomes 2 to 2. Lifetimes end up above zero, which the division in SizeOf and
// ColorOf relies on.
ParticleEffectDesc Sanitized(ParticleEffectDesc d) {
  const ParticleEffectDesc f;
  const auto nonNegative = [](float v, float def) { return std::isfinite(v) && v >= 0.0f ? v : def; };
  d.duration = d.duration > 0.0f && std::isfinite(d.duration) ? d.duration : f.duration;
  d.burstCount = std::max(d.burstCount, 0);
  d.rate = nonNegative(d.rate, 0.0f);
  d.lifetimeMin = d.lifetimeMin > 0.0f && std::isfinite(d.lifetimeMin) ? d.lifetimeMin : f.lifetimeMin;
  d.lifetimeMax = std::isfinite(d.lifetimeMax) ? std::max(d.lifetimeMax, d.lifetimeMin) : d.lifetimeMin;
  d.speedMin = nonNegative(d.speedMin, f.speedMin);
  d.speedMax = std::isfinite(d.speedMax) ? std::max(d.speedMax, d.speedMin) : d.speedMin;
  d.direction = Finite(d.direction) && glm::length(d.direction) > 1e-6f ? glm::normalize(d.direction) : f.direction;
  d.spreadDegrees = std::isfinite(d.spreadDegrees) ? std::clamp(d.spreadDegrees, 0.0f, 180.0f) : f.spreadDegrees;
  d.emitterRadius = nonNegative(d.emitterRadius, 0.0f);
  d.gravity = Finite(d.gravity) ? d.gravity : glm::vec3(0.0f);
  d.drag = nonNegative(d.drag, 0.0f);
  d.sizeStart = nonNegative(d.sizeStart, f.sizeStart);
  d.sizeEnd = nonNegative(d.sizeEnd, f.sizeEnd);
  d.maxParticles = std::clamp(d.maxParticles, 0, 16384);
  return d;
}

// Any unit vector perpendicular to `n`.
glm::vec3 Perpendicular(const glm::vec3& n) {
  // Crossing with an axis nearly parallel to `n` would give a vector too short to normalize well,
  // so a steep `n` uses x instead of y.
  const glm::vec3 other = std::abs(n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  return glm::normalize(glm::cross(n, other));
}

}  // namespace

// Xorshift can never leave a state of zero, so a zero seed is swapped for a fixed non-zero one.
ParticleEffect::ParticleEffect(const ParticleEffectDesc& desc)
    : desc_(Sanitized(desc)), rng_(desc.seed == 0 ? 0x9E3779B9u : desc.seed) {}

void ParticleEffect::Play() {
  emitting_ = true;
  burstPending_ = true;
  cycleTime_ = 0.0f;
  pendingRate_ = 0.0f;
}

void ParticleEffect::Stop(ParticleStop mode) {
  emitting_ = false;
  burstPending_ = false;
  if (mode == ParticleStop::Clear) particles_.clear();
}

bool ParticleEffect::IsPlaying() const { return emitting_ || !particles_.empty(); }

void ParticleEffect::SetPose(const glm::vec3& position, const glm::quat& rotation) {
  // A rotation of almost no length cannot be normalized, so it is refused too, and the previous
  // pose stays whole.
  if (!Finite(position) || !std::isfinite(rotation.w) || !Finite(glm::vec3(rotation.x, rotation.y, rotation.z)) ||
      glm::length(rotation) < 1e-6f) {
    return;
  }
  position_ = position;
  rotation_ = glm::normalize(rotation);
}

void ParticleEffect::Update(float dt, int& budget) {
  // Written as a negated test so that NaN is refused along with zero and negative steps.
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  dt = std::min(dt, kMaxStep);

  // Move and age first so particles released this step start at the emitter.
  const float keep = std::max(0.0f, 1.0f - desc_.drag * dt);
  // Local particles are turned by the effect's rotation when read, so world gravity is first
  // turned the opposite way to keep its world direction.
  const glm::vec3 gravity = desc_.worldSpace ? desc_.gravity : glm::inverse(rotation_) * desc_.gravity;
  for (Particle& p : particles_) {
    // The new velocity is used for the move that follows. `keep` stops at zero because strong drag
    // would otherwise reverse the motion: drag 20 over 0.1 s gives 1 - 2 = -1.
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!emitting_) return;
  if (burstPending_) {
    burstPending_ = false;
    Emit(desc_.burstCount, budget);
  }
  const float before = cycleTime_;
  cycleTime_ += dt;
  // Only time inside the cycle earns particles: with duration 1, a step from 0.95 to 1.05 counts
  // 0.05 s, which at rate 10 adds half a particle.
  const float emitTime = std::min(cycleTime_, desc_.duration) - std::min(before, desc_.duration);
  pendingRate_ += desc_.rate * emitTime;
  // Whole particles leave now and the fraction is carried over, so low rates still emit at short
  // steps.
  const int due = static_cast<int>(pendingRate_);
  pendingRate_ -= static_cast<float>(due);
  Emit(due, budget);
  if (cycleTime_ >= desc_.duration) {
    if (desc_.looping) {
      // The overshoot carries into the next cycle, whose burst waits for the next Update.
      cycleTime_ = std::fmod(cycleTime_, desc_.duration);
      burstPending_ = true;
    } else {
      emitting_ = false;
    }
  }
}

void ParticleEffect::Emit(int count, int& budget) {
  const int room = desc_.maxParticles - static_cast<int>(particles_.size());
  // The tightest limit wins: 24 asked with 250 of 256 live and a budget of 100 releases 6. The
  // other 18 are dropped, not owed to a later step.
  count = std::min({count, room, budget});
  if (count <= 0) return;
  budget -= count;
  const glm::vec3 axis = desc_.direction;
  const glm::vec3 side = Perpendicular(axis);
  const glm::vec3 side2 = glm::cross(axis, side);
  const float cosSpread = std::cos(glm::radians(desc_.spreadDegrees));
  for (int i = 0; i < count; ++i) {
    // Uniform over the spherical cap: cos θ uniform in [cos spread, 1].
    const float cosT = 1.0f - Random01() * (1.0f - cosSpread);
    // Rounding could push the difference just below zero, and its square root would be NaN.
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = 2.0f * std::numbers::pi_v<float> * Random01();
    const glm::vec3 localDir = axis * cosT + (side * std::cos(phi) + side2 * std::sin(phi)) * sinT;
    const float speed = desc_.speedMin + (desc_.speedMax - desc_.speedMin) * Random01();
    // Uniform inside the sphere: radius ∝ cube root.
    glm::vec3 offset(0.0f);
    // A zero radius skips three draws, so turning the radius on also changes the other random
    // values of a given seed.
    if (desc_.emitterRadius > 0.0f) {
      const float u = 2.0f * Random01() - 1.0f;
      const float a = 2.0f * std::numbers::pi_v<float> * Random01();
      const float s = std::sqrt(std::max(0.0f, 1.0f - u * u));
      offset = glm::vec3(s * std::cos(a), u, s * std::sin(a)) * (desc_.emitterRadius * std::cbrt(Random01()));
    }
    Particle p;
    p.lifetime = desc_.lifetimeMin + (desc_.lifetimeMax - desc_.lifetimeMin) * Random01();
    if (desc_.worldSpace) {
      p.position = position_ + rotation_ * offset;
      p.velocity = rotation_ * localDir * speed;
    } else {
      p.position = offset;
      p.velocity = localDir * speed;
    }
    particles_.push_back(p);
  }
}

float ParticleEffect::Random01() {
  // xorshift32: small, fast and the same on every platform, unlike the standard distributions.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, and dividing by 2^24 gives a value from 0 up to but not
  // including 1.
  return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

float ParticleEffect::SizeOf(const Particle& p) const {
  // With the default sizes, a particle aged 0.4 s of 0.8 s has t = 0.5 and measures 0.25 - 0.2 *
  // 0.5 = 0.15 m.
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return desc_.sizeStart + (desc_.sizeEnd - desc_.sizeStart) * t;
}

RenderColor ParticleEffect::ColorOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return desc_.colorStart + (desc_.colorEnd - desc_.colorStart) * t;
}

glm::vec3 ParticleEffect::WorldPositionOf(const Particle& p) const {
  return desc_.worldSpace ? p.position : position_ + rotation_ * p.position;
}

}  // namespace rb
