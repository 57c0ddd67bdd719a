// Fighter operations not built yet. Each moves out of this file into the file of its behaviour
// (combat, hands, bot navigation, bot behaviour) when it is built; the file goes when it is empty.
#include "fighter/RagdollPlayer.h"

namespace rb {


Routine RagdollPlayer::Avoid() { co_return; }
void RagdollPlayer::ForceSleep() {}
void RagdollPlayer::ForceEffect(const std::string&) {}
void RagdollPlayer::PickDrop() {}
Vec3 RagdollPlayer::GetRandomLocation() { return pos; }
void RagdollPlayer::FindPath(const std::string&) {}
Routine RagdollPlayer::DestroyThis() { co_return; }
Routine RagdollPlayer::BotCommand() { co_return; }
Routine RagdollPlayer::CheckNearEnemy() { co_return; }
Routine RagdollPlayer::RandomizeEnemyLoc() { co_return; }
Routine RagdollPlayer::Stucked() { co_return; }
Routine RagdollPlayer::ResetAgentPos() { co_return; }
Routine RagdollPlayer::DoublePunch() { co_return; }
Routine RagdollPlayer::SinglePunch(Ref<Rigidbody>) { co_return; }
Routine RagdollPlayer::Effect(std::string) { co_return; }
Routine RagdollPlayer::Sleep() { co_return; }
Routine RagdollPlayer::Idling() { co_return; }
Routine RagdollPlayer::StartPick() { co_return; }
Routine RagdollPlayer::Attack() { co_return; }

}  // namespace rb
