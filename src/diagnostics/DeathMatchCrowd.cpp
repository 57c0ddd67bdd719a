#include "diagnostics/DeathMatchCrowd.h"

#include <algorithm>
#include <string>

#include "fighter/RagdollPlayer.h"
#include "match/DirectorHelpers.h"
#include "match/MainScript.h"
#include "match/RankingSystem.h"
#include "match/Spawner.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "state/GameData.h"

namespace rb {

using director::RandomOf;

void DeathMatchCrowd::OnFrame() {
  if (!director_) {
    // A new stage scene is a new match: its bots are counted afresh.
    joined = 0;
    timer_ = 0.0f;
    if (GameObject* o = world().FindWithTag(MainScript::kTag)) director_ = o->GetComponent<MainScript>();
  }
  MainScript* m = director_.Get();
  if (!m || !m->IsSetUp() || m->currentMode != "battle" || m->endGame) return;
  if (kDirectorBots + joined >= bots) return;
  const auto directorBots = std::count_if(m->playersAlive.begin(), m->playersAlive.end(), [](const Ref<RagdollPlayer>& p) {
    return p && !p->isPlayer;
  });
  // The director's own spawn first; a missing one of theirs does not hold the others back.
  if (joined == 0 && directorBots < kDirectorBots && !m->startGame) return;
  timer_ += engine().time().DeltaTime();
  if (timer_ < kJoinSeconds) return;
  timer_ = 0.0f;
  if (Join(*m, kDirectorBots + joined)) joined += 1;
}

bool DeathMatchCrowd::Join(MainScript& m, int k) {
  GameData* g = m.gameData.Get();
  const GameObject* prototype = g ? g->ragdollPlayer.Get() : nullptr;
  if (!prototype) return false;
  // A fighter dropped onto another at an occupied point would tangle both bodies.
  const bool anyFree = std::any_of(m.spawners.begin(), m.spawners.end(), [](const Ref<Spawner>& s) {
    return s && !s->unavailable;
  });
  const Spawner* spawner = anyFree ? m.FindSpawner() : nullptr;
  if (!spawner || spawner->unavailable) return false;
  GameObject& copy = world().Copy(*prototype, spawner->transform().Position(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
  RagdollPlayer* bot = copy.GetComponent<RagdollPlayer>();
  if (!bot) return false;
  m.playersAlive.emplace_back(bot);
  if (RankingSystem* ranking = m.rankSystem.Get()) ranking->playersList.emplace_back(bot);
  bot->skinNo = RandomOf(g->unlockedSkin);
  bot->weaponNo = RandomOf(g->unlockedWeapon);
  bot->botRank = m.GetBotRank();
  bot->team = k + 3;
  bot->username = RandomOf(g->names);
  bot->usernumber = k + 2;
  m.enemiesCount += 1;
  return true;
}

}  // namespace rb
