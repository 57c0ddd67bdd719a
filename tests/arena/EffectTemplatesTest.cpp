/*
 * Loads effect templates from the assets folder, copies them into a live engine and runs it at 60
 * frames a second to see how they behave over time. One-shot effects must burst, deactivate
 * themselves and replay when reactivated; lasting ones must stay active. The trail is tested by
 * moving its parent, and the indicator by its first renderer. Particles are counted for the whole
 * render world, and two of the tests also require that nothing new was logged as a warning or
 * error.
 */
#include <gtest/gtest.h>

#include "arena/ArenaComponents.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TrailRenderer.h"
#include "weapons/WeaponsComponents.h"

namespace rb {
namespace {

// The shipped effect templates, copied as the game copies them.
class EffectTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRenderComponents();
    RegisterAudioComponents();
    RegisterPhysicsComponents();  // the health pick-up's trigger
    RegisterArenaComponents();
    RegisterWeaponsComponents();  // the critical burst's floating mark
    render = &InstallRenderSystem(engine, RB_ASSETS_DIR);
    // The blood effects splash audibly; here into silence.
    InstallAudioEngine(engine, RB_ASSETS_DIR, AudioBackend::Silent);
    // Taken last, so that anything logged during the setup above is not held against a template.
    errorsBefore = LoggedErrorCount() + LoggedWarningCount();
  }
  // A reference must be returned even when the template fails to load, so the failure is recorded
  // and an empty object stands in. ASSERT_NE would not compile here, since it returns void.
  GameObject& Copy(const std::string& path) {
    std::string error;
    GameObject* prototype = loader.Template(path, error);
    EXPECT_NE(prototype, nullptr) << error;
    if (!prototype) return engine.world().CreateObject("missing");
    return engine.world().Copy(*prototype, glm::vec3(1, 1, 1), glm::quat(1, 0, 0, 0));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
  }
  // Adding a half rounds to the nearest frame instead of truncating: 0.1 s gives 6 frames and 3 s
  // gives 180.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  // Must be declared before loader, whose initialiser calls engine.world().
  Engine engine;
  DataLoader loader{engine.world(), RB_ASSETS_DIR};
  RenderSystem* render = nullptr;
  int errorsBefore = 0;
};

TEST_F(EffectTemplates, HitAndBurstEffectsPlayOnceAndPutThemselvesAway) {
  for (const char* path : {"templates/effects/explosion", "templates/effects/critical_explosion", "templates/effects/spawn_par",
                           "templates/effects/heal_par", "templates/effects/blood_spill", "templates/effects/blood_splash"}) {
    GameObject& fx = Copy(path);
    Seconds(0.1f);
    EXPECT_TRUE(fx.ActiveSelf()) << path;
    EXPECT_GT(render->World().LiveParticleCount(), 0) << path << " bursts as soon as it is made";
    Seconds(3.0f);
    EXPECT_FALSE(fx.ActiveSelf()) << path << " is put away when it has played";
    EXPECT_EQ(render->World().LiveParticleCount(), 0) << path;
    // The next hit activates it again and it plays from the start.
    fx.SetActive(true);
    Seconds(0.1f);
    EXPECT_GT(render->World().LiveParticleCount(), 0) << path << " plays again";
    Seconds(3.0f);
    EXPECT_FALSE(fx.ActiveSelf()) << path;
    // The particle count is not limited to one object, so this copy is removed and a frame run
    // before the next path is measured.
    engine.world().Destroy(fx);
    Frames(1);
  }
  EXPECT_EQ(LoggedErrorCount() + LoggedWarningCount(), errorsBefore);
}

TEST_F(EffectTemplates, LastingEffectsStayUntilTheGameHidesThem) {
  GameObject& dizzy = Copy("templates/effects/dizzy");
  GameObject& health = Copy("templates/effects/health_item");
  // Longer than the 3.1 s after which the one-shot effects above must be gone.
  Seconds(4.0f);
  EXPECT_TRUE(dizzy.ActiveSelf());
  EXPECT_TRUE(health.ActiveSelf());
  EXPECT_EQ(dizzy.GetComponentsInChildren<MeshRenderer>().size(), 3u) << "three stars";
  EXPECT_TRUE(dizzy.GetComponent<ParticleSystem>()->IsPlaying()) << "twinkling";
  EXPECT_GE(health.GetComponentsInChildren<MeshRenderer>().size(), 3u) << "a crate and a cross";
  EXPECT_TRUE(health.GetComponentInChildren<ParticleSystem>()->IsPlaying()) << "glowing";
  EXPECT_EQ(LoggedErrorCount() + LoggedWarningCount(), errorsBefore);
}

TEST_F(EffectTemplates, TheWeaponTrailFollowsItsParentAndTheIndicatorHasADisc) {
  GameObject& fist = engine.world().CreateObject("Fist");
  std::string error;
  GameObject* trailTemplate = loader.Template("templates/effects/trail", error);
  ASSERT_NE(trailTemplate, nullptr) << error;
  engine.world().Copy(*trailTemplate, &fist);
  TrailRenderer* streak = fist.GetComponentInChildren<TrailRenderer>();
  ASSERT_NE(streak, nullptr);
  // The parent is moved 0.1 along x before each frame, from 0 to 1.1, so the trail has a path to
  // record; the copy itself is never moved directly.
  for (int i = 0; i < 12; ++i) {
    fist.transform().SetPosition({0.1f * static_cast<float>(i), 1, 0});
    Frames(1);
  }
  EXPECT_GE(streak->pointCount, 3) << "a swing leaves a streak";

  GameObject& marker = Copy("templates/effects/item_indicator");
  Seconds(0.1f);
  const MeshRenderer* disc = marker.GetComponentInChildren<MeshRenderer>();
  ASSERT_NE(disc, nullptr);
  EXPECT_EQ(disc->gameObject().Name(), "Ring") << "the inventory tints the first renderer it finds";
  EXPECT_EQ(disc->shadowMode, ShadowMode::Off);
}

}  // namespace
}  // namespace rb
