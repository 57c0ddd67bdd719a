#pragma once
// What a bot knows of the other fighters and how it picks whom to go for: its enemy list, target
// choice, the crowd around it and around its target, and retaliation. Kept apart from the bot's
// routine so any fighter steered by the bots' rules (the user's autopilot too) asks the same
// questions; the routine only adds its waits between them.
#include <vector>

#include "platform/core/GameObject.h"

namespace rb {

class Random;
class RagdollPlayer;

class BotSenses {
 public:
  /// Fighters of other teams, as `playersAlive` held them when the list was last built.
  std::vector<Ref<RagdollPlayer>> enemies;
  /// The size of `playersAlive` then.
  int playersCount = 0;
  /// Fighters near the target, and near this bot.
  int nearbyPlayers = 0;
  int nearbyPlayers2 = 0;

  /// What the crowd check asks of the bot's body.
  struct CrowdResponse {
    bool crowded = false;
    bool findFarPath = false;  ///< look for a destination far away (no search running)
    bool startAvoid = false;   ///< start backing away (not already)
    bool waitFrame = false;
  };

  /// Rebuilds `enemies` from `alive` (every fighter of another team, in order) when its size
  /// changed. False when there is no enemy.
  bool RefreshEnemies(const RagdollPlayer& self, const std::vector<Ref<RagdollPlayer>>& alive);
  /// Both counts back to 0.
  void ClearCounts();
  /// A new target only when there is none or it is dead: up to five random enemies are tried
  /// and the first closer than a draw of 15 to 19 is taken; failing that, any random one.
  void ChooseTarget(RagdollPlayer& self, Random& random) const;
  /// Counts the awake bots (not the user's fighter, not this bot) within 5 of the target and of
  /// this bot, into the two counts.
  void CountCrowd(const RagdollPlayer& self, const std::vector<Ref<RagdollPlayer>>& alive);
  /// A target with at least a draw of 2 to 5 fighters around it is swapped for a random enemy
  /// (not while attacking).
  void LeaveCrowdedTarget(RagdollPlayer& self, Random& random) const;
  /// Not crowded (fewer than a draw of 2 to 5 near the bot): a far target (beyond 15) is swapped
  /// for one closer than a draw of 5 to 9, when not avoiding or attacking. Crowded: the bot asks
  /// to back away and takes a target farther than a draw of 10 to 14.
  CrowdResponse CheckCrowd(RagdollPlayer& self, Random& random) const;
  /// An enemy within a draw of 5 to 9 that attacks this bot (or is the user's fighter and attacks)
  /// becomes the target and stops the bot's avoiding. False when no scan was made (no enemies,
  /// or the bot attacks or sleeps).
  bool Retaliate(RagdollPlayer& self, Random& random) const;

 private:
  /// Up to five tries of a random existing enemy that `accept` takes (drawing its own bound).
  template <class Accept>
  RagdollPlayer* TryEnemies(Random& random, Accept accept) const;
};

/// Distance between two fighters' roots.
[[nodiscard]] float RootDistance(const RagdollPlayer& a, const RagdollPlayer& b);

}  // namespace rb
