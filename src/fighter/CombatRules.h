#pragma once
// The arithmetic and texts of fighting, apart from any scene object: the critical roll, the
// knock-back, the credit a hit earns, the kill messages, the streak words and the counter texts.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/MathTypes.h"

namespace rb {

class Random;

/// A collision slower than this (m/s, relative) hurts nobody.
inline constexpr float kHitSpeedThreshold = 25.0f;
/// A continuing contact whose impulse per second exceeds this is an impact that knocks out.
inline constexpr float kImpactForceThreshold = 850000.0f;
/// Damage of everything that is not a weapon's own: fists, bodies, items, walls, volumes.
inline constexpr int kBluntDamage = 3;
/// Critical chance factors: a body, a punch or a gun swung as a club; an item or another volume.
inline constexpr float kBodyCriticalFactor = 20.0f;
inline constexpr float kItemCriticalFactor = 5.0f;
/// Store tab of the guns.
inline constexpr int kGunTab = 3;
/// Knock-back explosion at the contact: radius (m), base strength, the critical extra, and the
/// most the other body's mass can add.
inline constexpr float kKnockBackRadius = 1.0f;
inline constexpr float kKnockBackBase = 5500.0f;
inline constexpr float kKnockBackCritical = 300.0f;
inline constexpr float kKnockBackMassScale = 5500.0f;
/// Impulse that throws a fist forward at each punch, and the push on held things while attacking.
inline constexpr float kPunchImpulse = 50.0f;
inline constexpr float kUserHoldPush = 400.0f;
inline constexpr float kBotHoldPushMin = 350.0f;
inline constexpr float kBotHoldPushMax = 400.0f;
/// Seconds: a punch's reach, the attacker memory, the streak windows.
inline constexpr float kPunchSeconds = 0.25f;
inline constexpr float kAttackerMemorySeconds = 1.0f;
inline constexpr float kStreakSeconds = 3.0f;
/// Knock-out: its first length (s), the extension per extra knock-out and the count it is not
/// extended past, the dizzy stars' height over the head, the waking time.
inline constexpr int kSleepSeconds = 3;
inline constexpr int kSleepExtension = 2;
inline constexpr int kSleepExtendBelow = 10;
inline constexpr float kDizzyHeight = 0.8f;
inline constexpr float kWakingSeconds = 0.5f;
/// Dragging both hands on one fighter knocks it out past this many times its skin's scale (the
/// summed dragging force of the two hands, each the squared grip force / 1000). Set for what our
/// joint solver reports when a normal-sized fighter (about 110 kg) is held: holding still or
/// walking it ahead stays under 1300; walking off with it in tow reads about 3500 and tops out
/// just under 5000; yanking it round (spinning, tight circles, sharp turns at a run) throws
/// peaks of 6000 to 20000 within a second or two. 10000 was out of reach of most hard drags.
inline constexpr float kDragKnockOutPerScale = 5000.0f;
/// Kill rewards: points to the killer, the free-ally progress of a kill by the user or by another.
inline constexpr int kKillScore = 5;
inline constexpr float kUserKillAllyProgress = 5.0f;
inline constexpr float kOtherKillAllyProgress = 2.5f;
/// One in this many campaign kills drops a health pick-up.
inline constexpr int kHealthDropOdds = 8;

/// The critical odds n: `immunity` × `factor` rounded to the nearest integer, a half to the even
/// neighbour. A hit is critical with chance 1 in n; never for n of 1 or less.
[[nodiscard]] int CriticalOdds(float immunity, float factor);
/// Rolls a critical with odds n (a draw of 0 … n − 1 that equals 1; no draw for n ≤ 1).
[[nodiscard]] bool RollCritical(int n, Random& random);
[[nodiscard]] inline bool RollCritical(float immunity, float factor, Random& random) {
  return RollCritical(CriticalOdds(immunity, factor), random);
}

/// Strength of the knock-back at the contact: the base, what the other body's mass adds (none
/// without a body) and the critical extra.
[[nodiscard]] float KnockBackStrength(bool critical, std::optional<float> otherMass);

/// The contact's force (impulse over the step) and whether it is a knock-out impact.
struct Impact {
  Vec3 force{0.0f};
  bool hard = false;
};
[[nodiscard]] Impact MeasureImpact(const Vec3& impulse, float dt);

/// Points a credited hit of `damage` gives its attacker: half of it, at least 1, at most 100.
[[nodiscard]] int HitCredit(int damage);

/// The knock-out length after one more knock-out while already out: +2 s below 10 s.
[[nodiscard]] int ExtendedSleepCount(int sleepCount);

/// Key to display text (the translation table in the game).
using Translator = std::function<std::string(std::string_view key)>;

/// The hit-streak label: the count before this hit, a space, the translated "COMBO".
[[nodiscard]] std::string ComboLabel(int countBefore, const Translator& t);

/// One side of a kill, as the kill messages see it.
struct KillSide {
  bool isUser = false;
  bool isBoss = false;
  bool isArmy = false;
  int team = 0;
  std::string_view name;
};
/// The kill line for the notification panel; nothing when the mode shows none. `attacker` is
/// empty for a death nobody is credited with. `selectedMode`: 0 tutorial … 4 daily quest.
[[nodiscard]] std::optional<std::string> KillMessage(const KillSide& victim, const KillSide* attacker, int selectedMode,
                                                     const Translator& t);

/// The kill-streak label's colour (0 to 255 each) and translation key for the streak's `kills`
/// (1 and up); `praise` (0 to 4) picks the word of a first kill.
struct StreakWord {
  std::array<int, 4> rgba{255, 255, 255, 255};
  std::string key;
};
[[nodiscard]] StreakWord KillStreakWord(int kills, int praise);
/// Number of praise words a first kill draws from.
inline constexpr int kPraiseCount = 5;

/// "killed / needed" of the campaign and the daily quests.
[[nodiscard]] std::string KillCountText(int killed, int needed);
/// "allies alive + 1 / quest allies + 1" of the daily quests.
[[nodiscard]] std::string WinCountText(int allyCount, int questAllies);

}  // namespace rb
