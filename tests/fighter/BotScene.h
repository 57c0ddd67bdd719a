#pragma once
// A fight scene for bots: the combat scene, optionally walled in with a navigation mesh so bots
// can chase each other, and bots placed with a rank, a team and a weapon.
#include <string>
#include <vector>

#include "CombatScene.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"

namespace rb::fighter_test {

class BotScene : public CombatScene {
 public:
  /// Half the side of the walled square the bots fight in (m).
  static constexpr float kArenaHalf = 15.0f;

  /// The weapons after bare fists: catalogue numbers 1, 2, ... with their store tabs.
  void Weapons(const std::vector<std::string>& templates, const std::vector<int>& tabs) {
    for (const std::string& t : templates) data->weapon.push_back(Template(t));
    for (const int tab : tabs) data->weaponTab.push_back(tab);
  }

  /// Four walls around the floor's middle and a navigation mesh baked from them.
  void Walls() {
    const float h = kArenaHalf;
    Box("WallN", Vec3(0, 1.5f, h + 0.5f), Vec3(2 * h + 2, 3, 1));
    Box("WallS", Vec3(0, 1.5f, -h - 0.5f), Vec3(2 * h + 2, 3, 1));
    Box("WallE", Vec3(h + 0.5f, 1.5f, 0), Vec3(1, 3, 2 * h + 2));
    Box("WallW", Vec3(-h - 0.5f, 1.5f, 0), Vec3(1, 3, 2 * h + 2));
    InstallNavigation(engine);
    engine.world().CreateObject("Stage").AddComponent<NavMeshSurface>();
  }

  /// A bot of `team` and `rank` standing at `feet`, after its first frame.
  RagdollPlayer& Bot(Vec3 feet, int team, int rank, int weaponNo = 0, int health = 0) {
    RagdollPlayer& rp = Spawn(0, feet, false, health, weaponNo);
    rp.team = team;
    rp.botRank = rank;
    mainScript->playersAlive.emplace_back(&rp);
    Steps(1);
    return rp;
  }
};

}  // namespace rb::fighter_test
