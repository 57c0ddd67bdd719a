#pragma once
// A particle effect on a scene object: bursts at the start of each cycle and a continuous rate
// during it, with speed, spread, gravity, drag, and size and colour over each particle's life.
// It emits from its object's position along the object's rotation of `direction`. Particles age
// with the real frame time, so effects finish while the game is paused.
#include "platform/core/ComponentRegistry.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderFieldTypes.h"
#include "platform/ui/Sprite.h"

namespace rb {

class RenderSystem;

class ParticleSystem : public Component {
 public:
  static constexpr const char* kTypeName = "ParticleSystem";

  // ---- Emission ----
  float duration = 1;            ///< Seconds of one cycle.
  bool looping = false;          ///< Repeat cycles until stopped (a continuous emitter).
  int burstCount = 24;           ///< Particles released at the start of each cycle.
  float rate = 0;                ///< Particles a second during the cycle.
  bool playOnEnable = true;      ///< Play whenever the component is enabled (a copied effect bursts).
  // ---- Each particle ----
  float lifetimeMin = 0.5f;      ///< Seconds; drawn in [min, max].
  float lifetimeMax = 0.9f;
  float speedMin = 2;            ///< Metres a second at release, drawn in [min, max].
  float speedMax = 5;
  Vec3 direction{0, 1, 0};       ///< Emission axis in the object's frame.
  float spread = 35;             ///< Half-angle in degrees of the cone round `direction`; 180 every way.
  float emitterRadius = 0;       ///< Metres; particles start anywhere inside this sphere.
  Vec3 gravity{0, 0, 0};         ///< World acceleration in m/s² ((0, −9.81, 0) falls like a body).
  float drag = 0;                ///< Fraction of speed lost a second.
  float sizeStart = 0.25f;       ///< Metres across at birth.
  float sizeEnd = 0.05f;         ///< Metres across at death.
  Color colorStart{1, 0.9f, 0.4f, 1};  ///< sRGB and alpha at birth.
  Color colorEnd{1, 0.4f, 0.1f, 0};    ///< At death.
  BlendMode blend = BlendMode::Transparent;  ///< Transparent or Additive.
  AssetRef<Sprite> texture;      ///< Optional sprite; without one a particle is a soft round dot.
  bool worldSpace = true;        ///< Particles stay where released; false: they move with the object.
  int maxParticles = 256;
  int seed = 1;                  ///< Seed of the effect's random draws (the same seed, the same effect).
  // ---- Read-outs, refreshed each frame (writing them does nothing) ----
  bool isPlaying = false;        ///< See IsPlaying().
  int particleCount = 0;         ///< Live particles.

  /// Starts a cycle from its beginning (a burst effect bursts again), from where the object is
  /// now; live particles stay. Nothing while the component is not active and enabled.
  void Play();
  /// Stops emitting; live particles finish their lives.
  void Stop();
  /// Stops emitting and removes every particle at once.
  void Clear();
  /// True from Play until emission has ended and the last particle has died.
  [[nodiscard]] bool IsPlaying() const;
  /// IsPlaying of this effect or, with `withChildren`, of any ParticleSystem below its object
  /// (an effect made of several emitters is alive while any of them is).
  [[nodiscard]] bool IsAlive(bool withChildren = true) const;

  /// The world effect; empty while disabled or without a render service.
  [[nodiscard]] ParticleEffectId Id() const { return id_; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// Places the effect at the object and applies changed fields (the render service calls it
  /// each frame before particles advance).
  void Sync();
  /// Refreshes the read-outs after the world advanced.
  void ReadBack();

  static void Reflect(Fields<ParticleSystem>& f) {
    f("duration", &ParticleSystem::duration)("looping", &ParticleSystem::looping)("burstCount", &ParticleSystem::burstCount)(
        "rate", &ParticleSystem::rate)("playOnEnable", &ParticleSystem::playOnEnable)(
        "lifetimeMin", &ParticleSystem::lifetimeMin)("lifetimeMax", &ParticleSystem::lifetimeMax)(
        "speedMin", &ParticleSystem::speedMin)("speedMax", &ParticleSystem::speedMax)(
        "direction", &ParticleSystem::direction)("spread", &ParticleSystem::spread)(
        "emitterRadius", &ParticleSystem::emitterRadius)("gravity", &ParticleSystem::gravity)("drag", &ParticleSystem::drag)(
        "sizeStart", &ParticleSystem::sizeStart)("sizeEnd", &ParticleSystem::sizeEnd)(
        "colorStart", &ParticleSystem::colorStart)("colorEnd", &ParticleSystem::colorEnd)("blend", &ParticleSystem::blend)(
        "texture", &ParticleSystem::texture)("worldSpace", &ParticleSystem::worldSpace)(
        "maxParticles", &ParticleSystem::maxParticles)("seed", &ParticleSystem::seed)(
        "isPlaying", &ParticleSystem::isPlaying)("particleCount", &ParticleSystem::particleCount);
    f.Op("Play", &ParticleSystem::Play).Op("Stop", &ParticleSystem::Stop).Op("Clear", &ParticleSystem::Clear);
  }

 private:
  [[nodiscard]] ParticleEffectDesc BuildDesc() const;
  void Release();
  void PlaceEffect();

  RenderSystem* system_ = nullptr;
  ParticleEffectId id_{};
  ParticleEffectDesc applied_;
};

}  // namespace rb
