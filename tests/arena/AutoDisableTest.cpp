#include <gtest/gtest.h>

#include "arena/ArenaComponents.h"
#include "arena/AutoDisable.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace rb {
namespace {

class AutoDisableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRenderComponents();
    RegisterArenaComponents();
    InstallRenderSystem(engine, RB_ASSETS_DIR);
  }
  void Load(const std::string& objects) {
    std::string error;
    ASSERT_TRUE(loader.LoadSceneText("scenes/Fx.json", "{\"objects\": [" + objects + "]}", error)) << error;
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) engine.RunFrame(1.0f / 60.0f);
  }
  GameObject& Object(const char* name) { return *engine.world().FindByName(name); }

  Engine engine;
  DataLoader loader{engine.world(), RB_ASSETS_DIR};
};

TEST_F(AutoDisableTest, AFinishedEffectPutsItselfAwayAndPlaysAgainWhenReactivated) {
  // A quick flash on the root and slower smoke below it: the effect lasts as long as the smoke.
  Load(R"({"name": "Hit", "components": [
             {"type": "ParticleSystem", "duration": 0.1, "burstCount": 6, "lifetimeMin": 0.2, "lifetimeMax": 0.2},
             {"type": "AutoDisable"}],
           "children": [{"name": "Smoke", "components": [
             {"type": "ParticleSystem", "duration": 0.1, "burstCount": 6, "lifetimeMin": 0.8, "lifetimeMax": 0.8}]}]})");
  GameObject& hit = Object("Hit");
  const AutoDisable& auto_ = *hit.GetComponent<AutoDisable>();
  Seconds(0.5f);
  EXPECT_TRUE(hit.ActiveSelf()) << "the smoke still drifts";
  EXPECT_EQ(auto_.ps.Get(), hit.GetComponent<ParticleSystem>());
  Seconds(0.5f);
  EXPECT_FALSE(hit.ActiveSelf());

  // The next hit activates it again: it bursts from the start and puts itself away again.
  hit.SetActive(true);
  EXPECT_TRUE(hit.GetComponent<ParticleSystem>()->IsPlaying());
  Seconds(0.5f);
  EXPECT_TRUE(hit.ActiveSelf());
  Seconds(0.5f);
  EXPECT_FALSE(hit.ActiveSelf());
}

TEST_F(AutoDisableTest, AnObjectWithoutAParticleEffectStaysActive) {
  // The effect on a child does not count: AutoDisable watches its own object's effect.
  Load(R"({"name": "Marker", "components": [{"type": "AutoDisable"}], "children": [{"name": "Fx", "components": [
             {"type": "ParticleSystem", "duration": 0.1, "burstCount": 2, "lifetimeMin": 0.1, "lifetimeMax": 0.1}]}]})");
  Seconds(1.0f);
  EXPECT_TRUE(Object("Marker").ActiveSelf());
  EXPECT_EQ(Object("Marker").GetComponent<AutoDisable>()->ps.Get(), nullptr);
}

}  // namespace
}  // namespace rb
