/*
 * Exercises the particle and trail components as scene objects use them. Each test loads a small
 * JSON scene through the fixture, takes the component from its object, runs frames and compares
 * the component's own fields with the effect or trail it owns in the render world. Calls such as
 * Play and Clear show in IsPlaying at once, while fields such as particleCount are read after a
 * frame. Deactivating an object takes its effect or trail out of the world.
 */
#include "ComponentFixture.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace rb {
namespace {

using ParticleSystemTest = test::ComponentFixture;

constexpr const char* kBurst = R"({"name": "Fx", "position": [2, 1, 0], "components": [
    {"type": "ParticleSystem", "duration": 0.3, "burstCount": 10, "lifetimeMin": 0.5, "lifetimeMax": 0.5, "speedMin": 1, "speedMax": 1}]})";

TEST_F(ParticleSystemTest, ABurstPlaysWhenEnabledAndFinishes) {
  Load(kBurst);
  ParticleSystem& ps = *Object("Fx").GetComponent<ParticleSystem>();
  EXPECT_TRUE(ps.IsPlaying());
  EXPECT_TRUE(ps.isPlaying);
  EXPECT_EQ(ps.particleCount, 10);
  // Released at the object.
  const ParticleEffect& effect = *render->World().FindParticleEffect(ps.Id());
  // At speed 1 the tolerance allows 0.05 seconds of travel since release, enough for the first
  // step but not for a particle released at the origin.
  EXPECT_LT(glm::distance(effect.WorldPositionOf(effect.Particles()[0]), glm::vec3(2, 1, 0)), 0.05f);
  // The frames must cover 0.5 seconds, the longer of the 0.3 second cycle and the particles' life.
  Frames(40);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_FALSE(ps.isPlaying);
  EXPECT_EQ(ps.particleCount, 0);

  ps.Play();
  EXPECT_TRUE(ps.IsPlaying());
  Frames(1);
  EXPECT_EQ(ps.particleCount, 10) << "Play bursts again";
}

TEST_F(ParticleSystemTest, StopLetsParticlesDieAndClearRemovesThem) {
  Load(R"({"name": "Fountain", "components": [{"type": "ParticleSystem", "looping": true, "burstCount": 0, "rate": 60,
           "lifetimeMin": 1, "lifetimeMax": 1}]})");
  ParticleSystem& ps = *Object("Fountain").GetComponent<ParticleSystem>();
  Frames(60);
  EXPECT_TRUE(ps.IsPlaying()) << "a looping emitter plays on";
  const int live = ps.particleCount;
  // At 60 a second and one second of life the count settles near 60, so 40 leaves a wide margin.
  EXPECT_GT(live, 40);
  ps.Stop();
  Frames(1);
  EXPECT_TRUE(ps.IsPlaying()) << "stopped, its particles live out their lives";
  // Stopping may let old particles expire but must not add new ones, so the count can only hold or
  // fall.
  EXPECT_LE(ps.particleCount, live);
  ps.Clear();
  EXPECT_FALSE(ps.IsPlaying());
  Frames(1);
  EXPECT_EQ(ps.particleCount, 0);
}

TEST_F(ParticleSystemTest, ParticlesAgeInRealTimeWhileTheGameIsStopped) {
  Load(kBurst);
  ParticleSystem& ps = *Object("Fx").GetComponent<ParticleSystem>();
  // A time scale of 0 halts game time, yet the same 40 frames that finish the burst in the first
  // test must finish it here.
  engine.time().SetTimeScale(0);
  Frames(40);
  EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleSystemTest, AnEffectIsAliveWhileAnyOfItsEmittersIs) {
  Load(R"({"name": "Hit", "components": [{"type": "ParticleSystem", "duration": 0.2, "burstCount": 4, "lifetimeMin": 0.2,
           "lifetimeMax": 0.2}], "children": [{"name": "Smoke", "components": [{"type": "ParticleSystem", "burstCount": 4,
                         "lifetimeMin": 1, "lifetimeMax": 1}]}]})");
  ParticleSystem& flash = *Object("Hit").GetComponent<ParticleSystem>();
  Frames(30);
  EXPECT_FALSE(flash.IsPlaying());
  // Passing false asks about this emitter alone, and the default also takes in child objects. The
  // flash is done after about 0.2 seconds, while the smoke on the child lives for 1 second, so the
  // two answers differ until the later frames have run.
  EXPECT_FALSE(flash.IsAlive(false));
  EXPECT_TRUE(flash.IsAlive()) << "the smoke still drifts";
  Frames(40);
  EXPECT_FALSE(flash.IsAlive());
}

TEST_F(ParticleSystemTest, PlayOnEnableOffWaitsAndInactiveSystemsIgnorePlay) {
  Load(R"({"name": "Fx", "components": [{"type": "ParticleSystem", "playOnEnable": false}]})");
  ParticleSystem& ps = *Object("Fx").GetComponent<ParticleSystem>();
  EXPECT_FALSE(ps.IsPlaying());
  Object("Fx").SetActive(false);
  ps.Play();
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_EQ(render->World().ParticleEffects().Size(), 0u) << "an inactive system holds no effect";
  Object("Fx").SetActive(true);
  // With playOnEnable off, activating the object does not start it, and the Play made while
  // inactive was not remembered.
  ps.Play();
  EXPECT_TRUE(ps.IsPlaying());
}

TEST_F(ParticleSystemTest, ChangedSettingsTakeEffectAndAnEmittingSystemKeepsPlaying) {
  Load(R"({"name": "Fountain", "components": [{"type": "ParticleSystem", "looping": true, "burstCount": 0, "rate": 30,
           "colorStart": "#FF0000"}]})");
  ParticleSystem& ps = *Object("Fountain").GetComponent<ParticleSystem>();
  ps.colorStart = Color(0, 0, 1, 1);
  ps.rate = 120;
  Frames(30);
  // Looked up after the frames have run, because new settings replace the effect and a pointer
  // taken earlier could refer to the old one.
  const ParticleEffect& effect = *render->World().FindParticleEffect(ps.Id());
  EXPECT_EQ(effect.Desc().colorStart, Color(0, 0, 1, 1));
  EXPECT_FLOAT_EQ(effect.Desc().rate, 120.0f);
  EXPECT_TRUE(effect.IsEmitting());
  EXPECT_EQ(render->World().ParticleEffects().Size(), 1u) << "the old effect is gone";
}

TEST_F(ParticleSystemTest, ATrailRecordsItsObjectsPathUntilCleared) {
  Load(R"({"name": "Blade", "components": [{"type": "TrailRenderer", "time": 2, "minVertexDistance": 0.1}]})");
  GameObject& blade = Object("Blade");
  TrailRenderer& trail = *blade.GetComponent<TrailRenderer>();
  for (int i = 1; i <= 10; ++i) {
    blade.transform().SetPosition({0.5f * static_cast<float>(i), 0, 0});
    Frames(1);
  }
  // Each step of 0.5 exceeds the minimum spacing of 0.1, so ten moves should leave about ten
  // points; one fewer is accepted.
  EXPECT_GE(trail.pointCount, 9);
  const Trail& recorded = *render->World().FindTrail(trail.Id());
  EXPECT_NEAR(glm::distance(recorded.Head(), glm::vec3(5, 0, 0)), 0.0f, 1e-5f);
  EXPECT_LT(recorded.Points().front().position.x, 1.1f) << "oldest first";

  trail.Clear();
  // Clear empties the world's trail directly, with no frame in between.
  EXPECT_EQ(render->World().FindTrail(trail.Id())->Points().size(), 0u);
  trail.emitting = false;
  blade.transform().SetPosition({9, 0, 0});
  Frames(1);
  EXPECT_EQ(trail.pointCount, 0) << "a trail that is not emitting records nothing";

  trail.time = 0.1f;
  trail.emitting = true;
  blade.transform().SetPosition({10, 0, 0});
  Frames(1);
  // The changed time reaches the world's trail during the frame, not at the assignment.
  EXPECT_FLOAT_EQ(render->World().FindTrail(trail.Id())->Desc().time, 0.1f);
  blade.SetActive(false);
  EXPECT_EQ(render->World().Trails().Size(), 0u);
}

}  // namespace
}  // namespace rb
