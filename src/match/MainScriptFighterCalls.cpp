// What the fighters ask of the director: a spawn point, a new copy of a dead fighter, the kill
// line, the camera shake and a fighter to watch while the user is dead.
#include <algorithm>
#include <vector>

#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "match/RankingSystem.h"
#include "match/Spawner.h"
#include "platform/core/World.h"
#include "platform/system/Random.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "ui/match/GameCanvas.h"
#include "ui/match/LabelAnimation.h"

namespace rb {

namespace {
/// How long the notification line stays up, and the camera shake's rhythm and heights.
constexpr float kNotificationSeconds = 3.0f;
constexpr float kShakeStepSeconds = 0.025f;
constexpr int kShakeRounds = 2;
}  // namespace

Spawner* MainScript::FindSpawner() {
  if (spawners.empty()) return nullptr;
  Random& random = GlobalRandom();
  Spawner* picked = spawners[static_cast<size_t>(random.Range(0, static_cast<int>(spawners.size())))].Get();
  if (picked && !picked->unavailable) return picked;
  Spawner* lastFree = nullptr;
  for (const Ref<Spawner>& s : spawners)
    if (Spawner* p = s.Get(); p && !p->unavailable) lastFree = p;
  if (lastFree) return lastFree;
  if (picked) return picked;
  // Only a removed spawn point was drawn and none is free: any remaining one will do.
  for (const Ref<Spawner>& s : spawners)
    if (Spawner* p = s.Get()) return p;
  return nullptr;
}

void MainScript::RespawnPlayer(RagdollPlayer& rpp) {
  const GameData* data = gameData.Get();
  const GameObject* prototype = data ? data->ragdollPlayer.Get() : nullptr;
  if (!prototype) return;
  const Spawner* spawner = FindSpawner();
  const Vec3 at = spawner ? spawner->transform().Position() : rpp.transform().Position();
  GameObject& copy = world().Copy(*prototype, at, Quat(1.0f, 0.0f, 0.0f, 0.0f));
  copy.SetName(rpp.gameObject().Name());
  RagdollPlayer* fresh = copy.GetComponent<RagdollPlayer>();
  if (!fresh) return;
  fresh->isPlayer = rpp.isPlayer;
  fresh->skinNo = rpp.skinNo;
  fresh->weaponNo = rpp.weaponNo;
  fresh->botRank = rpp.botRank;
  fresh->team = rpp.team;
  fresh->score = rpp.score;
  fresh->killCount = rpp.killCount;
  fresh->username = rpp.username;
  fresh->usernumber = rpp.usernumber;
  playersAlive.emplace_back(fresh);
  if (RankingSystem* ranking = rankSystem.Get()) ranking->playersList.emplace_back(fresh);
  if (fresh->isPlayer) {
    mainRP = fresh;
    camTarget = &copy;
  }
  if (startGame && data->spawnPar) world().Copy(*data->spawnPar.Get(), &copy);
  if (data->selectedMode == 1) endGame = false;
}

void MainScript::Notification(const std::string& txt) {
  Text* label = gameCanvas ? gameCanvas->notificationTxt.Get() : nullptr;
  if (label) {
    label->SetText(txt);
    ReplayLabelAnimation(label);
  }
  notiTimer = kNotificationSeconds;
}

Routine MainScript::ShakeCamera() {
  if (isShaking) co_return;
  isShaking = true;
  const WaitSeconds step{kShakeStepSeconds};
  const Vec3 up(0.0f, 1.0f, 0.0f);
  Random& random = GlobalRandom();
  for (int round = 0; round < kShakeRounds; ++round) {
    shaking = up * static_cast<float>(random.Range(6, 8));
    co_await step;
    shaking = Vec3(0.0f);
    co_await step;
    shaking = up * static_cast<float>(random.Range(-6, -8));
    co_await step;
    shaking = Vec3(0.0f);
    co_await step;
  }
  isShaking = false;
}

void MainScript::TempTarget() {
  std::vector<RagdollPlayer*> alive;
  for (const Ref<RagdollPlayer>& p : playersAlive)
    if (RagdollPlayer* f = p.Get()) alive.push_back(f);
  if (alive.empty()) return;
  Random& random = GlobalRandom();
  if (!tempTarget) {
    camTarget = &alive[static_cast<size_t>(random.Range(0, static_cast<int>(alive.size())))]->gameObject();
    tempTarget = true;
    return;
  }
  if (alive.size() < 2) return;
  // Another fighter than the one watched, each equally likely.
  std::erase_if(alive, [this](const RagdollPlayer* f) { return &f->gameObject() == camTarget.Get(); });
  if (alive.empty()) return;
  camTarget = &alive[static_cast<size_t>(random.Range(0, static_cast<int>(alive.size())))]->gameObject();
}

}  // namespace rb
