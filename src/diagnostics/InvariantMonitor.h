#pragma once
// Watches a running match every physics step for what must never happen, however long the game
// runs: a non-finite transform, a fighter or loose body fallen below the arena (other than into
// water, where it drowns or is cleared away), a fighter that lives on in water, a living fighter
// that cannot stay upright, a match where nobody lands a hit for a minute while enemies live, an
// error in the log. The soak run reads its verdict after each match. Balance is judged over the
// steps a fighter is awake and not locked in a grip with another fighter.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

namespace rb {

class RagdollPlayer;

class InvariantMonitor : public EngineSystem {
 public:
  explicit InvariantMonitor(Engine& engine);
  ~InvariantMonitor() override;
  InvariantMonitor(const InvariantMonitor&) = delete;
  InvariantMonitor& operator=(const InvariantMonitor&) = delete;

  /// Starts watching a new match (after its scene has loaded): the kill plane is taken from the
  /// scene's static colliders, the counters start again.
  void BeginMatch(const std::string& label);

  struct Verdict {
    std::string label;
    int64_t steps = 0;
    double seconds = 0.0;              ///< game time watched
    int fighters = 0;                  ///< fighters seen in the match
    int deaths = 0;
    int hits = 0;                      ///< health losses seen
    double longestHitlessSeconds = 0;  ///< while the match ran and enemies lived
    double lowestUpright = 1.0;        ///< the worst fighter's upright share of its awake, free steps
    int errorsLogged = 0;
    std::vector<std::string> broken;   ///< one line per broken invariant (first of each kind)
  };
  /// What the match has shown so far.
  [[nodiscard]] Verdict Current() const;

  // Limits (public so tests can use the same figures).
  static constexpr double kStuckSeconds = 60.0;
  static constexpr double kMinUpright = 0.95;
  /// 30 s: in a shorter life two hard hits that throw a fighter down for 0.7 s already make 5 %,
  /// which says nothing about its balance (soak seeds broke on 12 s lives at 93-95 %).
  static constexpr int kMinAwakeSteps = 1500;
  static constexpr float kUprightDegrees = 30.0f;
  static constexpr float kBelowArena = 10.0f;  ///< metres below the lowest solid static collider
  /// A fighter in water is handed a fatal hit at once; one still alive there this long is wrong.
  static constexpr double kWaterLifeSeconds = 2.0;

  void SimulateStep(float fixedDt) override;

 private:
  struct FighterRecord {
    Ref<RagdollPlayer> fighter;
    int64_t awakeSteps = 0;
    int64_t uprightSteps = 0;
    int lastHealth = 0;
    bool dead = false;
    double inWaterSeconds = 0.0;
    std::string name;
  };
  void Break(const std::string& kind, const std::string& line);
  bool InWater(const Vec3& p) const;

  Engine& engine_;
  int sink_ = -1;
  int errorsAtStart_ = 0;
  float killPlane_ = -1e9f;
  struct Box {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
  };
  std::vector<Box> water_;  // the bounds of the match's water volumes
  Verdict verdict_;
  double hitless_ = 0.0;
  std::vector<FighterRecord> fighters_;  // every fighter of the match, the dead included
  std::map<std::string, bool> brokenKinds_;
};

}  // namespace rb
