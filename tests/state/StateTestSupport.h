#pragma once
// Shared pieces of the game-state tests: a temporary folder, a log recorder, and a small
// catalogue built in code so each test sees exactly the entries it reasons about.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/GameData.h"
#include "state/SkinMainInfo.h"
#include "state/SpawnBullet.h"
#include "state/StateComponents.h"
#include "state/WeaponMainInfo.h"

namespace rb::test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rb-state-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary folder";
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

/// Records the log lines said while it lives.
class LogRecorder {
 public:
  LogRecorder() {
    id_ = AddLogSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Warning) warnings.emplace_back(line);
      if (level == LogLevel::Error) errors.emplace_back(line);
    });
  }
  ~LogRecorder() { RemoveLogSink(id_); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  /// How many recorded lines of `lines` contain `text`.
  static int Count(const std::vector<std::string>& lines, std::string_view text) {
    int n = 0;
    for (const auto& l : lines) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

  std::vector<std::string> warnings;
  std::vector<std::string> errors;

 private:
  int id_ = 0;
};

/// A template-like object that never runs (as the data loader's prototypes).
inline GameObject& MakePrototype(World& world, const std::string& name) {
  return world.CreateDetached(name, nullptr, kPrototypeScene);
}

inline Ref<GameObject> SkinTemplate(World& world, int health, float immunity, float walkSpeed) {
  GameObject& o = MakePrototype(world, "Skin");
  auto& s = o.AddComponent<SkinMainInfo>();
  s.health = health;
  s.immunity = immunity;
  s.walkSpeed = walkSpeed;
  return Ref<GameObject>(&o);
}

inline Ref<GameObject> WeaponTemplate(World& world, const std::string& name, int damage, int critical, int range) {
  GameObject& o = MakePrototype(world, name);
  auto& w = o.AddComponent<WeaponMainInfo>();
  w.damage = damage;
  w.criticalChance = critical;
  w.rangeType = range;
  return Ref<GameObject>(&o);
}

/// A small, sound catalogue: 3 skins, 3 weapons (0 bare fists), 2 items, stages 0 to 3 of 5 levels
/// (stage 0 has none), 3 quests, with the fixed-size arrays the game expects.
inline void FillSmallCatalogue(World& world, GameData& g) {
  g.skin = {SkinTemplate(world, 100, 1.0f, 6.5f), SkinTemplate(world, 130, 0.8f, 6.5f),
            SkinTemplate(world, 80, 1.2f, 8.0f)};
  g.skinUnlock = {1, 0, 0};
  g.skinAdUnlock = {0, 0, 0};
  g.skinUnlockLvl = {0, 12, 30};
  g.skinUnlockStage = {-1, -1, -1};
  g.skinTab = {1, 1, 2};
  g.skinAndroidOnly = {0, 0, 0};
  g.skinSprites.resize(3);
  g.skinGemCost1.resize(3);
  g.skinGemCost2.resize(3);
  g.skinText.resize(3);

  GameObject& fists = MakePrototype(world, "None");
  g.weapon = {Ref<GameObject>(&fists), WeaponTemplate(world, "Sword", 5, 9, 2), WeaponTemplate(world, "Pistol", 3, 12, 4)};
  g.weapon[2]->AddComponent<SpawnBullet>();
  g.weaponUnlock = {1, 0, 0};
  g.weaponAdUnlock = {0, 0, 0};
  g.weaponUnlockLvl = {0, 5, 20};
  g.weaponUnlockStage = {-1, -1, -1};
  g.weaponTab = {1, 1, 3};
  g.weaponAndroidOnly = {0, 0, 0};
  g.weaponSprites.resize(3);
  g.weaponGemCost1.resize(3);
  g.weaponGemCost2.resize(3);
  g.weaponText.resize(3);

  g.item = {Ref<GameObject>(&MakePrototype(world, "Bomb")), Ref<GameObject>(&MakePrototype(world, "Kit"))};
  g.itemUnlock = {1, 0};
  g.itemAmount = {3, 0};
  g.itemUnlockLvl = {0, 3};
  g.itemUnlockStage = {-1, -1};
  g.itemGemCost1 = {100, 75};
  g.itemGemCost2.resize(2);
  g.itemText = {"boom", "heal"};
  g.itemSprites.resize(2);
  g.itemBtnSprites.resize(2);

  g.stageUnlock = {0, 1, 0, 0};
  g.stageLength = {0, 5, 5, 5};
  g.stageComplete = {0, 0, 0, 0};
  g.stageName = {"Random", "One", "Two", "Three"};
  g.stageSprites.resize(4);

  g.questUnlock = {0, 0, 0};
  g.questType = {"duel", "gang", "zombie"};
  g.questTitle = {"a", "b", "c"};
  g.questRank = {1, 2, 3};
  g.questEnemyCount = {1, 4, 6};
  g.questAllyCount = {0, 2, 2};
  g.questReward1 = {0, 0, 0};
  g.questReward2 = {0, 0, 0};
  g.questUnlockLvl = {0, 0, 5};

  g.teamSkin = {0, 0, 0, 0};
  g.teamWeapon = {0, 0, 0, 0};
  g.questIndex = std::vector<int>(10, 0);
  g.questIndex[0] = -1;
  g.questCompleted = std::vector<int>(10, 0);
  g.playtimeRewardType = std::vector<int>(4, 0);
  g.playtimeRewardNo = std::vector<int>(4, 0);
  g.notification.resize(4);
}

/// Makes a GameData whose fields `fill` sets before its creation call runs (as scene data would).
inline GameData& MakeGameData(Engine& engine, const std::function<void(GameData&)>& fill, const std::string& name = "GameState") {
  World& world = engine.world();
  GameObject& o = world.CreateDetached(name, nullptr, world.CurrentScene());
  o.SetTag(GameData::kTag);
  GameData& g = o.AddComponent<GameData>();
  fill(g);
  world.Activate(o);
  return g;
}

/// A GameData over the small catalogue; `extra` adjusts it before creation.
inline GameData& MakeSmallGameData(Engine& engine, const std::function<void(GameData&)>& extra = nullptr) {
  return MakeGameData(engine, [&](GameData& g) {
    FillSmallCatalogue(engine.world(), g);
    if (extra) extra(g);
  });
}

}  // namespace rb::test
