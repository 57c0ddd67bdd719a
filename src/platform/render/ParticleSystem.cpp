/*
 * Ties a scene component to an effect held by the render world. Enabling creates the effect from
 * the component's fields, Sync carries later field and pose changes over, ReadBack copies the
 * state out again, and disabling or destroying removes it. `id_` is set only where `system_` is
 * known to exist, so the methods that test `id_` need no separate test of the service.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace rb {
namespace {
// A setting added to ParticleEffectDesc must be added here and in BuildDesc, or edits to it will
// not reach a live effect.
bool SameDesc(const ParticleEffectDesc& a, const ParticleEffectDesc& b) {
  return a.duration == b.duration && a.looping == b.looping && a.burstCount == b.burstCount && a.rate == b.rate &&
         a.lifetimeMin == b.lifetimeMin && a.lifetimeMax == b.lifetimeMax && a.speedMin == b.speedMin &&
         a.speedMax == b.speedMax && a.direction == b.direction && a.spreadDegrees == b.spreadDegrees &&
         a.emitterRadius == b.emitterRadius && a.gravity == b.gravity && a.drag == b.drag && a.sizeStart == b.sizeStart &&
         a.sizeEnd == b.sizeEnd && a.colorStart == b.colorStart && a.colorEnd == b.colorEnd && a.blend == b.blend &&
         a.texture == b.texture && a.worldSpace == b.worldSpace && a.maxParticles == b.maxParticles && a.seed == b.seed;
}
}  // namespace

ParticleEffectDesc ParticleSystem::BuildDesc() const {
  ParticleEffectDesc d;
  d.duration = duration;
  d.looping = looping;
  d.burstCount = burstCount;
  d.rate = rate;
  d.lifetimeMin = lifetimeMin;
  d.lifetimeMax = lifetimeMax;
  d.speedMin = speedMin;
  d.speedMax = speedMax;
  d.direction = direction;
  d.spreadDegrees = spread;
  d.emitterRadius = emitterRadius;
  d.gravity = gravity;
  d.drag = drag;
  d.sizeStart = sizeStart;
  d.sizeEnd = sizeEnd;
  d.colorStart = colorStart;
  d.colorEnd = colorEnd;
  d.blend = blend;
  // Reads `system_` without a test, so callers must make sure of it first: OnEnable checks it and
  // Sync checks `id_`.
  d.texture = texture.asset ? system_->TextureFor(texture.asset) : TextureId{};
  d.worldSpace = worldSpace;
  d.maxParticles = maxParticles;
  d.seed = static_cast<std::uint32_t>(seed);
  return d;
}

void ParticleSystem::OnCreate() { system_ = RenderSystem::Of(engine()); }

void ParticleSystem::OnEnable() {
  if (!system_) return;
  // Recorded before Play, whose Sync then finds nothing changed and keeps the effect just made.
  applied_ = BuildDesc();
  id_ = system_->World().CreateParticleEffect(applied_);
  PlaceEffect();
  system_->Attach(*this);
  if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() { Release(); }

void ParticleSystem::OnDestroy() { Release(); }

void ParticleSystem::Release() {
  // Disabling and destroying both come here; the cleared id makes a second call do nothing.
  if (!system_ || !id_.IsSet()) return;
  system_->Detach(*this);
  (void)system_->World().Destroy(id_);
  id_ = {};
  isPlaying = false;
  particleCount = 0;
}

void ParticleSystem::PlaceEffect() {
  const glm::vec3 p = transform().Position();
  const glm::quat q = transform().Rotation();
  // A non-finite transform is skipped, leaving the effect at its last good pose.
  if (IsFinite(p) && IsFinite(q)) (void)system_->World().SetPose(id_, p, q);
}

void ParticleSystem::Play() {
  if (!id_.IsSet() || !IsActiveAndEnabled()) return;
  // Fields or a position changed since the last frame must be in place before the burst is armed.
  Sync();
  (void)system_->World().Play(id_);
  isPlaying = true;
}

void ParticleSystem::Stop() {
  if (!id_.IsSet()) return;
  (void)system_->World().Stop(id_, ParticleStop::Emitting);
  // Live particles may outlast emission, so the world is asked instead of assuming false.
  isPlaying = system_->World().IsPlaying(id_);
}

void ParticleSystem::Clear() {
  if (!id_.IsSet()) return;
  (void)system_->World().Stop(id_, ParticleStop::Clear);
  isPlaying = false;
  particleCount = 0;
}

bool ParticleSystem::IsPlaying() const { return id_.IsSet() && system_->World().IsPlaying(id_); }

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (IsPlaying()) return true;
  if (!withChildren) return false;
  for (const ParticleSystem* child : gameObject().GetComponentsInChildren<ParticleSystem>()) {
    if (child != this && child->IsPlaying()) return true;
  }
  return false;
}

void ParticleSystem::Sync() {
  if (!id_.IsSet()) return;
  const ParticleEffectDesc desc = BuildDesc();
  // `applied_` holds the fields as authored, not the corrected values from the effect's Desc();
  // comparing with those would make an out-of-range field look changed at each call.
  if (!SameDesc(desc, applied_)) {
    // The world keeps an effect's settings for its life, so new settings mean a new effect; one
    // that was emitting starts its cycle again with them.
    RenderWorld& world = system_->World();
    // Must be read before Destroy, while the old id still finds its effect. The replacement starts
    // with no particles, so those alive under the old settings disappear.
    const bool wasEmitting = world.FindParticleEffect(id_) && world.FindParticleEffect(id_)->IsEmitting();
    (void)world.Destroy(id_);
    applied_ = desc;
    id_ = world.CreateParticleEffect(desc);
    PlaceEffect();
    if (wasEmitting) (void)world.Play(id_);
    return;
  }
  PlaceEffect();
}

void ParticleSystem::ReadBack() {
  // Picks up what changed without a call on this component, such as a cycle running out or the
  // last particle dying; with no effect the read-outs fall to false and 0.
  const ParticleEffect* e = id_.IsSet() ? system_->World().FindParticleEffect(id_) : nullptr;
  isPlaying = e && e->IsPlaying();
  particleCount = e ? static_cast<int>(e->Particles().size()) : 0;
}

}  // namespace rb
