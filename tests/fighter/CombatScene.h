#pragma once
// A fighter scene set up for fights: the real translation table, the display labels the fighters
// write, the effect templates, and helpers to deliver a hit through the hit contract.
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "FighterScene.h"
#include "platform/ui/Text.h"
#include "state/I18n.h"

namespace rb::fighter_test {

class CombatScene : public FighterScene {
 public:
  static constexpr int kSecond = 50;  // frames of kDt

  CombatScene() {
    I18n::SetResourceReader([](std::string_view path) -> std::optional<std::string> {
      std::ifstream in(std::string(RB_ASSETS_DIR) + "/Resources/" + std::string(path) + ".txt");
      if (!in) return std::nullopt;
      std::stringstream s;
      s << in.rdbuf();
      return s.str();
    });
    I18n::LoadLanguage();
    Catalogue({"templates/skins/skin0"});
    data->selectedMode = 1;
    // The effects are looks; plain stand-ins show where and when they appear.
    data->explosion = &Prototype("Explosion");
    data->criticalExplosion = &Prototype("CriticalExplosion");
    data->dizzy = &Prototype("Dizzy");
    canvas->combatComboTxt = &Label("CombatCombo");
    canvas->killsComboTxt = &Label("KillsCombo");
    canvas->killCountTxt = &Label("KillCount");
    canvas->winCountTxt = &Label("WinCount");
    canvas->notificationTxt = &Label("Notification");
  }

  GameObject& Prototype(const std::string& name) {
    return engine.world().CreateDetached(name, nullptr, kPrototypeScene);
  }

  Text& Label(const std::string& name) {
    GameObject& o = engine.world().CreateObject(name, &canvas->gameObject());
    return o.AddComponent<Text>();
  }

  /// A fighter of `team` standing at `feet`, after its first frame.
  RagdollPlayer& Fighter(Vec3 feet, int team, bool isPlayer = false, int health = 0) {
    RagdollPlayer& rp = Spawn(0, feet, isPlayer, health);
    rp.team = team;
    rp.isIdling = true;
    mainScript->playersAlive.emplace_back(&rp);
    Steps(1);
    return rp;
  }

  /// Delivers a hit the way any damaging component does.
  static void Hit(RagdollPlayer& victim, int damage, RagdollPlayer* by, bool critical = false) {
    victim.attackedDamage = damage;
    victim.hitPosition = victim.transform().Position();
    victim.attackedBy = by;
    victim.isCritical = critical;
    victim.isHit = true;
  }

  static float RootMass(const RagdollPlayer& rp) { return rp.rb ? rp.rb->mass : -1.0f; }
};

}  // namespace rb::fighter_test
