#pragma once
// The store's numbers and stats texts, derived from a catalogue entry's stats record: prices by
// unlock level, and the health / immune / speed and damage / critical / range (or fire-rate)
// lines with their star grades.
#include <functional>
#include <string>
#include <string_view>

namespace rb {

class WeaponMainInfo;
class SpawnBullet;

/// Looks up the display text of a key (the translation table in the game, anything in tests).
using TranslateFn = std::function<std::string(std::string_view key)>;

/// The nearest integer, a half going to the even neighbour (2.5 → 2, 3.5 → 4, −2.5 → −2).
/// Values beyond the int range are clamped to it; a non-finite value gives 0.
[[nodiscard]] int RoundHalfToEven(double value);

/// Gem price of a skin or weapon that unlocks at `unlockLevel`: 500 up to level 10, then 500 more
/// for each further ten levels begun, at most 5000 (above level 90).
[[nodiscard]] int GemPriceForLevel(int unlockLevel);
/// The gold price that goes with a gem price: a twentieth of it, without the remainder.
[[nodiscard]] inline int GoldPriceForGems(int gems) { return gems / 20; }

/// The three stats lines of a skin, joined by "\n": health against the standard 100, immunity
/// against 1.0 and walk speed against 6.5, each in percent (or "DEF" when equal).
[[nodiscard]] std::string SkinStatsText(int health, float immunity, float walkSpeed, const TranslateFn& translate);

/// The three stats lines of a weapon, joined by "\n". `info` null means bare fists (one star for
/// damage and critical, range unknown). A gun (`isGun`) grades its fire rate from the mean of
/// its shot intervals instead of its range; a gun without `gun` is graded by range.
[[nodiscard]] std::string WeaponStatsText(const WeaponMainInfo* info, bool isGun, const SpawnBullet* gun,
                                          const TranslateFn& translate);

}  // namespace rb
