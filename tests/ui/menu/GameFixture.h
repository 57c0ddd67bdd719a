#pragma once
// A headless engine set up as the executable sets itself up (every component type, physics,
// navigation, interface, silent audio), with an in-memory preferences store and a throwaway
// navigation cache, so the shipped scenes under assets/ load exactly as in the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/system/AppServices.h"
#include "state/GameData.h"

namespace rb::menu_test {

inline void ForEachObject(World& world, const std::function<void(GameObject&)>& fn) {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    fn(o);
    for (GameObject* c : o.Children()) walk(*c);
  };
  for (GameObject* root : world.Roots()) walk(*root);
}

inline GameObject* FindNamed(World& world, const std::string& name) {
  GameObject* found = nullptr;
  ForEachObject(world, [&](GameObject& o) {
    if (!found && o.Name() == name) found = &o;
  });
  return found;
}

inline int CountTagged(World& world, const std::string& tag) {
  int n = 0;
  ForEachObject(world, [&](GameObject& o) { n += o.CompareTag(tag) ? 1 : 0; });
  return n;
}

class GameFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    const std::string cache = (std::filesystem::temp_directory_path() / "rb-menu-test-cache").string();
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    std::string error;
    ASSERT_TRUE(loader.Install(error)) << error;
    GameServicesConfig config;
    config.assetsDir = RB_ASSETS_DIR;
    config.headless = true;
    ASSERT_TRUE(services.Install(engine, loader, config, error)) << error;
    engine.SetService(&store);
    services.Seed(7);
  }

  bool Load(const std::string& scene) {
    std::string error;
    const bool ok = engine.world().LoadSceneNow(scene, error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.RunFrame(kFrame);
      services.EndFrame();
    }
  }

  /// Runs frames until `done` holds or `seconds` of frames have passed; true when it held.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  /// A player who has played before: past the introduction pages, on today's date, no rating
  /// prompt due, and the items a new profile opens at once already open (each would bring a
  /// notice of its own).
  void SeedReturningPlayer() {
    ASSERT_TRUE(store.SetInt("hasPlayed", 1));
    ASSERT_TRUE(store.SetInt("aboutSent", 2));
    ASSERT_TRUE(store.SetText("date", AppServices::TodayShortDate()));
    ASSERT_TRUE(store.SetInt("feedbackSent", 10));
    // What every save holds: the starting skin and the bare fists are owned.
    ASSERT_TRUE(store.SetInt("skinUnlock0", 1));
    ASSERT_TRUE(store.SetInt("weaponUnlock0", 1));
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(store.SetInt("itemUnlock" + std::to_string(i), 1));
  }

  /// The component `T` of the first object named `name`; null when there is none.
  template <class T>
  T* On(const std::string& name) {
    GameObject* o = FindNamed(engine.world(), name);
    return o ? o->GetComponent<T>() : nullptr;
  }

  GameData* State() {
    GameObject* o = engine.world().FindWithTag(GameData::kTag);
    return o ? o->GetComponent<GameData>() : nullptr;
  }

  Engine engine;
  DataLoader loader{engine.world(), RB_ASSETS_DIR};
  GameServices services;
  PreferencesStore store = PreferencesStore::OpenInMemory();
};

}  // namespace rb::menu_test
