/*
 * Works out the numbers and texts of a fight from plain arguments and keeps no state between
 * calls. CriticalOdds turns stats into the n that RollCritical draws with, and KnockBackStrength
 * takes the outcome as a flag. The message functions return finished strings built with the
 * caller's Translator, while KillStreakWord returns a key still to be translated.
 */
#include "fighter/CombatRules.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Random.h"

namespace rb {

namespace {

// The separating spaces sit inside these tags, so Join can put names and words side by side
// without adding any.
constexpr std::string_view kRed = "<color=#FF8180> ";
constexpr std::string_view kGreen = "<color=#A0FF80> ";
constexpr std::string_view kClose = " </color>";

// The views may point at temporary strings returned by the translator; these live until the full
// call expression ends, so the result must be an owning string.
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (std::string_view p : parts) s += p;
  return s;
}

}  // namespace

int CriticalOdds(float immunity, float factor) {
  // The product is taken in single precision, as the stats are stored, so 0.1 × 10 is 1 and not
  // a hair under it; only an exact half goes to the even neighbour.
  const float x = immunity * factor;
  // Zero odds mean no critical, so a NaN or infinite stat never reaches the cast below.
  if (!std::isfinite(x)) return 0;
  const double lower = std::floor(static_cast<double>(x));
  // Widening to double keeps the fraction exact for the comparison with a half: 2.5 gives 2, 3.5
  // gives 4 and 2.6 gives 3.
  const double rest = static_cast<double>(x) - lower;
  double n = lower;
  if (rest > 0.5) n = lower + 1.0;
  else if (rest == 0.5) n = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
  // Casting a double outside the int range is undefined, so the value is bounded first.
  return static_cast<int>(std::clamp(n, -1.0e9, 1.0e9));
}

bool RollCritical(int n, Random& random) { return n > 1 && random.Chance(n); }

float KnockBackStrength(bool critical, std::optional<float> otherMass) {
  // The mass share is full from a mass of 1 upwards. A mass of 0.5 adds 2750, making 8250, or 8550
  // with a critical.
  const float m = otherMass ? std::clamp(*otherMass * kKnockBackMassScale, 0.0f, kKnockBackMassScale) : 0.0f;
  return kKnockBackBase + m + (critical ? kKnockBackCritical : 0.0f);
}

Impact MeasureImpact(const Vec3& impulse, float dt) {
  Impact impact;
  // A step that is zero, negative or not finite yields no force and no hard impact instead of a
  // division by it. As an example, 18000 over 0.02 s is 900000 and counts as hard, while 16000
  // gives 800000 and does not.
  if (dt <= 0.0f || !std::isfinite(dt)) return impact;
  impact.force = impulse / dt;
  impact.hard = glm::length(impact.force) > kImpactForceThreshold;
  return impact;
}

// Integer division drops the half: damage 3 earns 1, damage 1 is lifted from 0 to 1, and 300 is
// cut to 100.
int HitCredit(int damage) { return std::clamp(damage / 2, 1, 100); }

int ExtendedSleepCount(int sleepCount) {
  // The limit is tested before adding, so the count can pass it once: 3, 5, 7, 9, 11, and then it
  // stays at 11.
  return sleepCount < kSleepExtendBelow ? sleepCount + kSleepExtension : sleepCount;
}

std::string ComboLabel(int countBefore, const Translator& t) { return std::to_string(countBefore) + " " + t("COMBO"); }

std::optional<std::string> KillMessage(const KillSide& victim, const KillSide* attacker, int selectedMode,
                                       const Translator& t) {
  if (attacker) {
    const KillSide& a = *attacker;
    const bool attackerSoldier = a.isArmy && !a.isBoss;
    const bool victimSoldier = victim.isArmy && !victim.isBoss;
    // The user as victim is tested before the user as attacker, so a fighter credited with its own
    // death reads as a victim.
    if (victim.isUser) {
      if (attackerSoldier) return Join({"YOU", kRed, t("killed by enemy"), kClose});
      return Join({"YOU", kRed, t("killed by"), kClose, a.name});
    }
    if (a.isUser) {
      if (victimSoldier) return Join({"YOU", kGreen, t("killed an enemy"), "</color>"});
      return Join({victim.name, kGreen, t("killed by"), " </color>YOU"});
    }
    // Neither side is the user from here on. A soldier is left unnamed whichever side it is on,
    // but a boss is named even when it carries the army flag.
    if (victim.team != 0) {
      if (victim.isBoss) return Join({victim.name, kGreen, t("killed by"), kClose, a.name});
      if (victimSoldier) return Join({a.name, kGreen, t("killed an enemy"), kClose});
      return Join({victim.name, kRed, t("killed by"), kClose, a.name});
    }
    if (attackerSoldier) return Join({victim.name, kRed, t("killed by enemy"), kClose});
    return Join({victim.name, kRed, t("killed by"), kClose, a.name});
  }
  // Without an attacker the user's death is reported in every mode; the mode decides only for the
  // others.
  if (victim.isUser) return Join({"YOU", kRed, t("got killed"), kClose});
  switch (selectedMode) {
    case 1:
      if (victim.team != 0 && !victim.isBoss) return Join({kGreen, t("Enemy got killed"), kClose});
      if (victim.team != 0) return Join({victim.name, kGreen, t("got killed"), kClose});
      return Join({victim.name, kRed, t("got killed"), kClose});
    case 2:
    case 3:
      return Join({victim.name, kRed, t("got killed"), kClose});
    default:
      return std::nullopt;
  }
}

StreakWord KillStreakWord(int kills, int praise) {
  static constexpr std::array<const char*, kPraiseCount> kPraise{"SPENDID!", "GREAT!", "FANTASTIC!", "AWESOME!",
                                                                 "SUPERB!"};
  // Zero or negative kills are treated as a first kill, and clamping praise keeps the index inside
  // the table.
  if (kills <= 1) return {{255, 235, 0, 255}, kPraise[static_cast<size_t>(std::clamp(praise, 0, kPraiseCount - 1))]};
  if (kills == 2) return {{255, 185, 0, 255}, "DOUBLE KILLS!"};
  if (kills == 3) return {{255, 135, 0, 255}, "TRIPLE KILLS!!"};
  if (kills == 4) return {{255, 85, 0, 255}, "ULTRA KILLS!!!"};
  return {{255, 35, 0, 255}, "RAMPAGE!!!!"};
}

std::string KillCountText(int killed, int needed) { return std::to_string(killed) + " / " + std::to_string(needed); }

std::string WinCountText(int allyCount, int questAllies) {
  return std::to_string(allyCount + 1) + " / " + std::to_string(questAllies + 1);
}

}  // namespace rb
