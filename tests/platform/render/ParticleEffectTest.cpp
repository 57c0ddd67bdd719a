/*
 * Runs particle effects on the CPU in fixed steps and checks how many particles live, how they
 * move and when an effect counts as playing. Most tests fill a description, build an effect from
 * it, call Play and then step it through Simulate, since nothing is released until an update. The
 * last test drives effects through a RenderWorld instead, where they share one cap on live
 * particles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderWorld.h"

namespace rb {
namespace {

// Steps an effect like frames at 60 Hz.
void Simulate(ParticleEffect& e, float seconds, int budget = 100000) {
  // Rounding to the nearest frame keeps a float product that lands just under a whole number from
  // losing a frame: 0.3 seconds is 18 frames.
  const long frames = std::lround(seconds * 60.0f);
  for (long i = 0; i < frames; ++i) e.Update(1.0f / 60.0f, budget);
}

ParticleEffectDesc Burst() {
  ParticleEffectDesc d;
  d.burstCount = 30;
  d.duration = 0.2f;
  d.lifetimeMin = 0.5f;
  d.lifetimeMax = 0.5f;
  return d;
}

TEST(ParticleEffect, BurstLivesOutItsLifetimeThenStopsPlaying) {
  ParticleEffect e(Burst());
  EXPECT_FALSE(e.IsPlaying());
  e.Play();
  EXPECT_TRUE(e.IsPlaying());
  Simulate(e, 1.0f / 60.0f);
  EXPECT_EQ(e.Particles().size(), 30u);
  Simulate(e, 0.3f);
  // Now 1 + 18 = 19 frames have run, about 0.32 seconds: past the 0.2 second cycle but short of
  // the 0.5 second lifetime. The next 18 frames bring it to about 0.62 seconds, when both are
  // over.
  EXPECT_FALSE(e.IsEmitting());   // The cycle is over...
  EXPECT_TRUE(e.IsPlaying());     // ...but its particles still live.
  EXPECT_EQ(e.Particles().size(), 30u);
  Simulate(e, 0.3f);
  EXPECT_TRUE(e.Particles().empty());
  EXPECT_FALSE(e.IsPlaying());
}

TEST(ParticleEffect, StopEitherLetsParticlesFinishOrClearsThem) {
  ParticleEffectDesc d = Burst();
  d.looping = true;
  d.rate = 100.0f;
  ParticleEffect e(d);
  e.Play();
  Simulate(e, 0.1f);
  const std::size_t alive = e.Particles().size();
  // The burst alone gives 30, so a higher count proves that the rate of 100 a second adds
  // particles on top of it.
  ASSERT_GT(alive, 30u);
  e.Stop(ParticleStop::Emitting);
  EXPECT_TRUE(e.IsPlaying());
  Simulate(e, 0.1f);
  // The oldest particle is about 0.2 seconds old here, well under its 0.5 seconds, so an unchanged
  // count can only mean that emission stopped.
  EXPECT_EQ(e.Particles().size(), alive);  // Nothing new, nothing died yet.
  e.Stop(ParticleStop::Clear);
  EXPECT_FALSE(e.IsPlaying());
  EXPECT_TRUE(e.Particles().empty());
}

TEST(ParticleEffect, ContinuousEmitterReleasesItsRateAndRepeatsBursts) {
  ParticleEffectDesc d;
  d.looping = true;
  d.duration = 0.5f;
  d.burstCount = 5;
  d.rate = 40.0f;
  // Ten seconds of life outlasts the two simulated, so the live count equals the number released.
  d.lifetimeMin = d.lifetimeMax = 10.0f;
  ParticleEffect e(d);
  e.Play();
  Simulate(e, 2.0f);
  // Four cycles: 4 bursts of 5 and 40 a second for 2 seconds (give or take the last frame).
  EXPECT_NEAR(static_cast<double>(e.Particles().size()), 4 * 5 + 80, 2.0);
  EXPECT_TRUE(e.IsEmitting());
}

TEST(ParticleEffect, MotionFollowsSpeedSpreadAndGravity) {
  ParticleEffectDesc d = Burst();
  d.speedMin = d.speedMax = 4.0f;
  d.spreadDegrees = 0.0f;
  d.direction = {0, 0, 1};
  d.gravity = {0, -10, 0};
  ParticleEffect e(d);
  e.SetPose({1, 2, 3}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // Local +z is world +x.
  e.Play();
  Simulate(e, 0.25f);
  ASSERT_FALSE(e.Particles().empty());
  for (const Particle& p : e.Particles()) {
    EXPECT_NEAR(p.velocity.x, 4.0f, 1e-3f);
    EXPECT_NEAR(p.velocity.z, 0.0f, 1e-3f);
    // Gravity gives about -10 x 0.25 = -2.5, and the bound leaves room for the step size. Along x
    // the particle travels about 4 x 0.25 = 1 from its start at 1, hence the looser 1.5 below.
    EXPECT_LT(p.velocity.y, -2.0f);  // Falling after a quarter second.
    EXPECT_GT(p.position.x, 1.5f);
  }
}

TEST(ParticleEffect, SameSeedSameParticles) {
  ParticleEffectDesc d = Burst();
  d.spreadDegrees = 180.0f;
  d.emitterRadius = 0.5f;
  ParticleEffect a(d);
  ParticleEffect b(d);
  // Set after a and b are built, so c alone gets the new seed.
  d.seed = 99;
  ParticleEffect c(d);
  for (ParticleEffect* e : {&a, &b, &c}) {
    e->Play();
    Simulate(*e, 0.1f);
  }
  ASSERT_EQ(a.Particles().size(), b.Particles().size());
  for (std::size_t i = 0; i < a.Particles().size(); ++i) EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
  EXPECT_NE(a.Particles()[0].position, c.Particles()[0].position);
}

TEST(ParticleEffect, SizeAndColourMoveFromStartToEndOverLife) {
  ParticleEffectDesc d;
  d.sizeStart = 1.0f;
  d.sizeEnd = 0.0f;
  d.colorStart = {1, 1, 1, 1};
  d.colorEnd = {0, 0, 0, 0};
  const ParticleEffect e(d);
  const Particle half{.age = 0.5f, .lifetime = 1.0f};
  EXPECT_FLOAT_EQ(e.SizeOf(half), 0.5f);
  EXPECT_FLOAT_EQ(e.ColorOf(half).a, 0.5f);
  // Age beyond the lifetime holds the end value. Without the clamp, 1 + 3 x (0 - 1) would give a
  // size of -2.
  EXPECT_FLOAT_EQ(e.SizeOf({.age = 3.0f, .lifetime = 1.0f}), 0.0f);
}

TEST(ParticleEffect, BadSettingsFallBackInsteadOfBreakingTheSimulation) {
  ParticleEffectDesc d;
  d.duration = -1.0f;
  d.lifetimeMin = NAN;
  d.speedMax = -5.0f;
  d.direction = {0, 0, 0};
  d.maxParticles = -3;
  ParticleEffect e(d);
  e.Play();
  Simulate(e, 0.5f);
  EXPECT_TRUE(e.Particles().empty());  // No room at all, but no crash and no NaN.
  // The second description keeps the default particle limit, so particles really spawn and their
  // numbers can be checked for NaN.
  ParticleEffectDesc fine;
  fine.lifetimeMin = NAN;
  fine.direction = {NAN, 0, 0};
  ParticleEffect f(fine);
  f.Play();
  Simulate(f, 0.1f);
  ASSERT_FALSE(f.Particles().empty());
  for (const Particle& p : f.Particles()) EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.velocity.y));
}

TEST(ParticleBudget, WorldCapsLiveParticlesAcrossEffects) {
  RenderWorld world;
  ParticleEffectDesc d;
  d.burstCount = 3000;
  d.maxParticles = 4000;
  d.lifetimeMin = d.lifetimeMax = 5.0f;
  std::vector<ParticleEffectId> ids;
  for (int i = 0; i < 4; ++i) {
    ids.push_back(world.CreateParticleEffect(d));
    EXPECT_TRUE(world.Play(ids.back()));
  }
  world.Update(1.0f / 60.0f);
  // Four bursts of 3000 ask for 12000, so reaching the cap exactly relies on the cap being no
  // higher than that.
  EXPECT_EQ(world.LiveParticleCount(), RenderWorld::kMaxLiveParticles);
  EXPECT_TRUE(world.IsPlaying(ids[3]));
  EXPECT_TRUE(world.Destroy(ids[0]));
  EXPECT_FALSE(world.IsPlaying(ids[0]));
  EXPECT_FALSE(world.Play(ids[0]));
  EXPECT_TRUE(world.Play(ids[3]));  // A second burst gets the room the destroyed effect freed.
  world.Update(1.0f / 60.0f);
  EXPECT_EQ(world.LiveParticleCount(), RenderWorld::kMaxLiveParticles);
}

}  // namespace
}  // namespace rb
