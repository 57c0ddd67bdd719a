#pragma once
// The record of every fighter that took part in a match, kept beside the director so it outlives
// the fighters themselves (the dead are destroyed, respawns are new copies): last known state,
// how much of its awake time it stood upright, and its longest stretch of wanting to walk
// without getting anywhere. The executable's report reads it.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class MainScript;
class RagdollPlayer;

class MatchRecord : public Component {
 public:
  static constexpr const char* kTypeName = "MatchRecord";
  /// Tilt of the upper trunk (degrees from vertical) within which a fighter counts as upright.
  static constexpr float kUprightDegrees = 30.0f;
  /// Measured speed at or below which a fighter that wants to walk counts as stuck.
  static constexpr float kStuckSpeed = 0.5f;

  struct Entry {
    Ref<RagdollPlayer> fighter;  ///< the current copy; empty once it is gone
    std::string name;
    int team = 0;
    bool isPlayer = false;
    int usernumber = 0;
    int botRank = 0;
    int score = 0;
    int killCount = 0;
    int weaponNo = 0;
    int health = 0;
    int maxHealth = 0;
    bool isDead = false;
    int awakeSteps = 0;
    int uprightSteps = 0;
    float stuckSeconds = 0.0f;
    float maxStuckSeconds = 0.0f;
  };

  /// Every fighter seen so far, in the order they first appeared.
  const std::vector<Entry>& Entries() const { return entries_; }
  /// The fighters as report rows.
  [[nodiscard]] nlohmann::json FightersJson() const;
  /// Fraction of awake steps upright (1 before any awake step).
  [[nodiscard]] static float UprightFraction(const Entry& e);
  /// Game seconds from the start signal to the end sequence (to now while the match runs; 0
  /// before the start).
  [[nodiscard]] double MatchSeconds() const;

  void OnFrame() override;
  void OnPhysicsStep() override;
  static void Reflect(Fields<MatchRecord>& f) {
    f("fighterCount", &MatchRecord::fighterCount)("maxEnemiesAlive", &MatchRecord::maxEnemiesAlive);
  }

  int fighterCount = 0;
  /// The most fighters of the enemy side (any team but 0) alive at once so far.
  int maxEnemiesAlive = 0;

 private:
  /// The entry of `rp`, made (or taken over from the dead copy it replaces) when new.
  Entry& EntryFor(RagdollPlayer& rp);
  void Observe();
  static void Snapshot(Entry& e, const RagdollPlayer& rp);

  std::vector<Entry> entries_;
  double startedAt_ = -1.0;  ///< game time the match was first seen running; negative before
};

}  // namespace rb
