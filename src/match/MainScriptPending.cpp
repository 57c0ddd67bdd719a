// Director operations not built yet. Each moves out of this file when it is built; the file goes
// when it is empty.
#include "match/MainScript.h"
#include "match/RankingSystem.h"

#include "fighter/RagdollPlayer.h"
#include "match/Spawner.h"

namespace rb {

// With a null spawner CopyFighter returns null before it copies anything, which is why its callers
// test the result.
Spawner* MainScript::FindSpawner() { return nullptr; }
void MainScript::SpawnPlayer() {}
void MainScript::SpawnAlly(int) {}
int MainScript::GetBotRank() { return 0; }
void MainScript::AddAlly() {}
// The lone co_return makes the body a coroutine, so StartRoutine still receives a proper Routine,
// one that ends without waiting.
Routine MainScript::AutoAddAlly() { co_return; }
void MainScript::ForceAutoAddAlly() {}
Routine MainScript::AutoSpawnEnemy() { co_return; }
Routine MainScript::StartCounter() { co_return; }
Routine MainScript::TutorialMode() { co_return; }
Routine MainScript::Mode1() { co_return; }
Routine MainScript::Mode2() { co_return; }
Routine MainScript::Mode3() { co_return; }
Routine MainScript::Mode4() { co_return; }
Routine MainScript::EndGame() { co_return; }
void MainScript::StopMode() {}
void MainScript::MainMenu() {}
void MainScript::ReloadScene() {}
void MainScript::BattleDemo() {}
void MainScript::RespawnPlayer(RagdollPlayer&) {}
void MainScript::Revive() {}
void MainScript::Heal15(RagdollPlayer&) {}
void MainScript::Notification(const std::string&) {}
Routine MainScript::ShakeCamera() { co_return; }
void MainScript::TempTarget() {}
void MainScript::CheckAllyButton() {}
void MainScript::ToggleCamera() {}
void MainScript::OpenInventory() {}
// False tells the caller that the pointer is not over the interface.
bool MainScript::IsPointerOverUIObject() const { return false; }
void MainScript::Jump() {}
void MainScript::Weapon() {}
void MainScript::Pick() {}

void RankingSystem::SortData() {}
void RankingSystem::OnFirstFrame() {}
// Ties each name to a member pointer. The result of f can be called again, which lets the seven
// fields stand in one chain. A new field has to be added to this chain to be visited with the
// others.
void RankingSystem::Reflect(Fields<RankingSystem>& f) {
  using R = RankingSystem;
  f("nameTxt", &R::nameTxt)("scoreTxt", &R::scoreTxt)("playerTeamScore", &R::playerTeamScore)(
      "enemyTeamScore", &R::enemyTeamScore)("currentArray", &R::currentArray)("mainScript", &R::mainScript)(
      "playersList", &R::playersList);
}

}  // namespace rb
