#pragma once
// Particle bursts and continuous emitters, simulated on the CPU. The simulation is deterministic
// for a given seed and sequence of time steps, so a headless run matches a windowed one.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/RenderTypes.h"

namespace rb {

/// How an effect emits and how its particles move and look.
struct ParticleEffectDesc {
  float duration = 1.0f;        ///< Seconds of one emission cycle.
  bool looping = false;         ///< Repeat the cycle until stopped (a continuous emitter).
  int burstCount = 24;          ///< Particles released at the start of each cycle.
  float rate = 0.0f;            ///< Particles a second released during the cycle.
  float lifetimeMin = 0.5f;     ///< Seconds; each particle draws its lifetime in [min, max].
  float lifetimeMax = 0.9f;
  float speedMin = 2.0f;        ///< Metres a second at release, drawn in [min, max].
  float speedMax = 5.0f;
  glm::vec3 direction{0.0f, 1.0f, 0.0f};  ///< Emission axis in the effect's local frame.
  float spreadDegrees = 35.0f;  ///< Half-angle of the cone around `direction`; 180 is every way.
  float emitterRadius = 0.0f;   ///< Particles start anywhere inside this sphere (metres).
  glm::vec3 gravity{0.0f};      ///< World acceleration in m/s² (for example (0, −9.81, 0)).
  float drag = 0.0f;            ///< Fraction of speed lost a second.
  float sizeStart = 0.25f;      ///< Metres across at birth.
  float sizeEnd = 0.05f;        ///< Metres across at death.
  RenderColor colorStart{1.0f, 0.9f, 0.4f, 1.0f};  ///< sRGB at birth.
  RenderColor colorEnd{1.0f, 0.4f, 0.1f, 0.0f};    ///< sRGB at death: fade to zero alpha.
  BlendMode blend = BlendMode::Transparent;        ///< Transparent or Additive.
  TextureId texture{};          ///< Optional sprite; without one a particle is a soft round dot.
  bool worldSpace = true;       ///< Particles stay where released; false: they move with the effect.
  int maxParticles = 256;       ///< Live particles this effect may hold.
  std::uint32_t seed = 1;       ///< Seed of the effect's random draws.
};

/// One live particle. Position and velocity are in world space, or the effect's local frame when
/// the effect is not `worldSpace`.
struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;       ///< Seconds since release.
  float lifetime = 1.0f;  ///< Seconds it lives.
};

/// How Stop ends an effect.
enum class ParticleStop {
  Emitting,  ///< Stop releasing; live particles finish their lives.
  Clear,     ///< Stop and remove every particle at once.
};

/// One effect: emitter state and its live particles.
class ParticleEffect {
 public:
  /// A stopped effect; bad values in `desc` fall back to the defaults.
  explicit ParticleEffect(const ParticleEffectDesc& desc = {});

  /// Starts a cycle from its beginning (a burst effect bursts again); live particles stay.
  void Play();
  /// Stops emitting, and with ParticleStop::Clear removes the particles too.
  void Stop(ParticleStop mode = ParticleStop::Emitting);
  /// True from Play until emission has ended and the last particle has died.
  [[nodiscard]] bool IsPlaying() const;
  /// True while the effect still releases particles.
  [[nodiscard]] bool IsEmitting() const { return emitting_; }

  /// Places the effect (world position and rotation); non-finite values are ignored.
  void SetPose(const glm::vec3& position, const glm::quat& rotation);
  /// World position of the effect.
  [[nodiscard]] glm::vec3 Position() const { return position_; }
  /// World rotation of the effect.
  [[nodiscard]] glm::quat Rotation() const { return rotation_; }

  /// Advances `dt` seconds. Releases at most `budget` new particles (the world's shared cap) and
  /// lowers `budget` by the number released.
  void Update(float dt, int& budget);

  /// The settings in use (after fallbacks).
  [[nodiscard]] const ParticleEffectDesc& Desc() const { return desc_; }
  /// Live particles, in no particular order.
  [[nodiscard]] std::span<const Particle> Particles() const { return particles_; }

  /// Size in metres and colour (sRGB) of a particle at its current age.
  [[nodiscard]] float SizeOf(const Particle& p) const;
  [[nodiscard]] RenderColor ColorOf(const Particle& p) const;
  /// World position of a particle (applies the effect's pose when not in world space).
  [[nodiscard]] glm::vec3 WorldPositionOf(const Particle& p) const;

 private:
  void Emit(int count, int& budget);
  float Random01();

  ParticleEffectDesc desc_;
  std::vector<Particle> particles_;
  glm::vec3 position_{0.0f};
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  std::uint32_t rng_ = 1;
  float cycleTime_ = 0.0f;
  float pendingRate_ = 0.0f;  ///< Fraction of a particle owed by `rate` between steps.
  bool emitting_ = false;
  bool burstPending_ = false;
};

}  // namespace rb
