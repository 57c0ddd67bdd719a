#pragma once
// How the arena's props find the fighter behind a collider, and the tally of what they did to
// fighters (read by the match report).
#include <map>
#include <string>

namespace rb {

class Collider;
class GameObject;
class RagdollPlayer;

/// The fighter whose body `collider` belongs to, when the collider's own object is tagged as a
/// fighter's body ("Player"); null otherwise.
RagdollPlayer* FighterOfBody(const Collider& collider);
/// The fighter at the root of `collider`'s hierarchy, when that root is tagged "Player".
RagdollPlayer* FighterAtRoot(const Collider& collider);

/// Knock-outs and deaths each kind of hazard caused since the counts were last cleared.
struct HazardCount {
  int knockOuts = 0;
  int deaths = 0;
};
class HazardTally {
 public:
  static HazardTally& Get();
  void KnockOut(const std::string& hazard) { counts_[hazard].knockOuts += 1; }
  void Death(const std::string& hazard) { counts_[hazard].deaths += 1; }
  const std::map<std::string, HazardCount>& Counts() const { return counts_; }
  void Clear() { counts_.clear(); }

 private:
  std::map<std::string, HazardCount> counts_;
};

/// Knocks `fighter` out with its own routine, counting it for `hazard` when it was awake.
void KnockOutBy(RagdollPlayer& fighter, const std::string& hazard);

}  // namespace rb
