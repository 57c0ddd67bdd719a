/*
 * Readies the match director on creation and publishes its state and operations by name. The game
 * data is looked up before the setup runs, so the setup can use it.
 */
#include "match/MainScript.h"

#include "fighter/RagdollPlayer.h"
#include "match/CampaignData.h"
#include "match/RankingSystem.h"
#include "match/Spawner.h"
#include "platform/core/World.h"
#include "platform/render/SceneCamera.h"
#include "state/GameData.h"
#include "ui/match/GameCanvas.h"

namespace rb {

void MainScript::OnCreate() {
  // A reference that is already set wins; the tag search only fills an empty one.
  if (!gameData) {
    if (GameObject* o = world().FindWithTag(GameData::kTag)) gameData = o->GetComponent<GameData>();
  }
  // Reached even when the search found nothing, so gameData can still be null in here.
  SetUp();
}

void MainScript::Reflect(Fields<MainScript>& f) {
  using M = MainScript;
  // Each key is a string of its own: renaming a member does not rename its key, and changing a key
  // breaks whatever refers to the old one. Autopilot reads gameCanvas, mainRP, playersAlive,
  // startGame and mainCamera straight from the members.
  f("gameData", &M::gameData)("gameCanvas", &M::gameCanvas)("rankSystem", &M::rankSystem)("rankCanvas", &M::rankCanvas)(
      "indicatorCanvas", &M::indicatorCanvas)("campaignData", &M::campaignData)("currentMode", &M::currentMode)(
      "mainRP", &M::mainRP)("mainPlayerRank", &M::mainPlayerRank)("playersAlive", &M::playersAlive)(
      "spawners", &M::spawners)("startGame", &M::startGame)("endGame", &M::endGame)("win", &M::win)(
      "stopRankData", &M::stopRankData)("camTarget", &M::camTarget)("mainCamera", &M::mainCamera)(
      "camera1", &M::camera1)("camera2", &M::camera2)("combatCombo", &M::combatCombo)("killsCombo", &M::killsCombo)(
      "combatComboCounter", &M::combatComboCounter)("killsComboCounter", &M::killsComboCounter)(
      "timerMinute", &M::timerMinute)("timerSecond", &M::timerSecond)("notiTimer", &M::notiTimer)(
      "playerScore", &M::playerScore)("playerDeathCount", &M::playerDeathCount)("haveRevived", &M::haveRevived)(
      "stageLength", &M::stageLength)("isBossMode", &M::isBossMode)("enemiesCount", &M::enemiesCount)(
      "allyCount", &M::allyCount)("enemySpawnCount", &M::enemySpawnCount)("enemyDeathCount", &M::enemyDeathCount)(
      "stopMode", &M::stopMode)("tempTarget", &M::tempTarget)("shaking", &M::shaking)("isShaking", &M::isShaking)(
      "freeAlly", &M::freeAlly)("freeAllyCounter", &M::freeAllyCounter)("loadDemo", &M::loadDemo)(
      "questStarsTxt", &M::questStarsTxt);
  // Operations are bound by member pointer under the method's own name, so they can be reached by
  // that name without a compiled call.
  f.Op("StopMode", &M::StopMode);
  f.Op("SpawnAdvertAlly", &M::SpawnAdvertAlly);
  f.Op("MainMenu", &M::MainMenu);
  f.Op("ReloadScene", &M::ReloadScene);
  f.Op("BattleDemo", &M::BattleDemo);
  f.Op("Revive", &M::Revive);
  f.Op("CheckAllyButton", &M::CheckAllyButton);
  f.Op("ToggleCamera", &M::ToggleCamera);
  f.Op("OpenInventory", &M::OpenInventory);
  f.Op("Jump", &M::Jump);
  // Autopilot also calls this method directly, when its fighter has a weapon and both hands are
  // empty and able to grab, so a change to it affects the pilot too.
  f.Op("Weapon", &M::Weapon);
  f.Op("Pick", &M::Pick);
  f.Op("AddAlly", &M::AddAlly);
  f.Op("ForceAutoAddAlly", &M::ForceAutoAddAlly);
  f.Op("TempTarget", &M::TempTarget);
  f.Op("SpawnAlly", &M::SpawnAlly).Op("RespawnPlayer", &M::RespawnPlayer).Op("Heal15", &M::Heal15);
  f.Op("Notification", &M::Notification);
}

}  // namespace rb
