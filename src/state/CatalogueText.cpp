#include "state/CatalogueText.h"

#include <cmath>
#include <limits>

#include "state/SpawnBullet.h"
#include "state/WeaponMainInfo.h"

namespace rb {

namespace {

// UTF-8 of the star the grades are drawn with.
constexpr std::string_view kStar = "\xE2\x98\x85";

std::string Stars(int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += kStar;
  return s;
}

// " : ★★" for a grade of 1 to 4, " : ???" for anything else.
std::string Grade(int stars) { return stars >= 1 && stars <= 4 ? " : " + Stars(stars) : std::string(" : ???"); }

int DamageStars(int damage) {
  switch (damage) {
    case 3: return 1;
    case 5: return 2;
    case 7: return 3;
    case 9: return 4;
    default: return 0;
  }
}

// A smaller chance factor means more critical hits, hence more stars.
int CriticalStars(int criticalChance) {
  switch (criticalChance) {
    case 3: return 4;
    case 6: return 3;
    case 9: return 2;
    case 12: return 1;
    default: return 0;
  }
}

int FireRateStars(float meanInterval) {
  if (meanInterval > 0.75f) return 1;
  if (meanInterval > 0.5f) return 2;
  if (meanInterval > 0.25f) return 3;
  return 4;
}

// "+30%", "-20%" or "DEF"; `tight` drops the space before the colon, as the health line does
// when it shows a number.
std::string PercentLine(std::string label, int percent, bool tight) {
  if (percent == 0) return label + " : DEF";
  const std::string colon = tight ? ": " : " : ";
  return label + colon + (percent > 0 ? "+" : "") + std::to_string(percent) + "%";
}

}  // namespace

int RoundHalfToEven(double value) {
  if (!std::isfinite(value)) return 0;
  const double r = std::nearbyint(value);  // the default rounding mode goes half to even
  if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

int GemPriceForLevel(int unlockLevel) {
  if (unlockLevel <= 10) return 500;
  if (unlockLevel > 90) return 5000;
  const int tensBegun = (unlockLevel + 9) / 10;  // 11..20 → 2, 21..30 → 3, ...
  return 500 * tensBegun;
}

std::string SkinStatsText(int health, float immunity, float walkSpeed, const TranslateFn& translate) {
  const int d = health - 100;
  const int g = RoundHalfToEven((immunity - 1.0f) * 100.0f);
  const int h = RoundHalfToEven(walkSpeed / 6.5f * 100.0f - 100.0f);
  return PercentLine(translate("HEALTH"), d, true) + "\n" + PercentLine(translate("IMMUNE"), g, false) + "\n" +
         PercentLine(translate("SPEED"), h, false);
}

std::string WeaponStatsText(const WeaponMainInfo* info, bool isGun, const SpawnBullet* gun,
                            const TranslateFn& translate) {
  if (!info) {
    return translate("DAMAGE") + " : " + Stars(1) + "\n" + translate("CRITICAL") + " : " + Stars(1) +
           "\nRANGE : ???";
  }
  std::string text = translate("DAMAGE") + Grade(DamageStars(info->damage)) + "\n" + translate("CRITICAL") +
                     Grade(CriticalStars(info->criticalChance)) + "\n";
  if (isGun && gun) {
    text += "F.RATE" + Grade(FireRateStars((gun->MinSpeed + gun->MaxSpeed) / 2.0f));
  } else {
    text += "RANGE" + Grade(info->rangeType);
  }
  return text;
}

}  // namespace rb
