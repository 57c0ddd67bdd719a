/*
 * Chooses a locked entry purely from the advert's serial and the current unlocks, so nothing is
 * remembered between calls and equal inputs give the same showcase. ChooseShowcase collects the
 * locked indexes of each kind, picks a kind and an entry, and hands that index to the matching
 * builder. The builders read parallel vectors through At, so a vector that is too short yields a
 * fallback.
 */
#include "ads/HouseShowcase.h"

#include <array>
#include <vector>

namespace rb {

namespace {

template <class T>
T At(const std::vector<T>& v, size_t i, T fallback = {}) {
  return i < v.size() ? v[i] : fallback;
}

std::string TemplateName(const std::vector<Ref<GameObject>>& templates, size_t i) {
  const GameObject* t = i < templates.size() ? templates[i].Get() : nullptr;
  return t ? t->Name() : std::string();
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The first matching condition wins: adverts, then stage, then level. With no adverts, stage -1
// and unlock level 5, a level 3 player reads "REACH LEVEL 5" and a level 5 player is sent to the
// store.
std::string HowToUnlock(int adCount, int unlockLvl, int unlockStage, int playerLvl) {
  if (adCount == 1) return "WATCH AN ADVERT IN THE STORE TO UNLOCK IT";
  if (adCount > 1) return "WATCH " + std::to_string(adCount) + " ADVERTS IN THE STORE TO UNLOCK IT";
  if (unlockStage >= 0) return "FINISH CAMPAIGN STAGE " + std::to_string(unlockStage) + " TO UNLOCK IT";
  if (playerLvl < unlockLvl) return "REACH LEVEL " + std::to_string(unlockLvl) + " TO UNLOCK IT";
  return "GET IT IN THE STORE NOW";
}

std::vector<size_t> Locked(const std::vector<int>& unlock, const std::vector<Ref<GameObject>>& templates) {
  std::vector<size_t> out;
  for (size_t i = 0; i < unlock.size(); ++i) {
    const std::string name = TemplateName(templates, i);
    if (unlock[i] == 0 && !name.empty() && name != "None") out.push_back(i);
  }
  return out;
}

Showcase Skin(const GameData& g, size_t i) {
  // The stage falls back to -1, since 0 would count as a stage requirement.
  return {"NEW SKIN", Upper(TemplateName(g.skin, i)),
          HowToUnlock(At(g.skinAdUnlock, i), At(g.skinUnlockLvl, i), At(g.skinUnlockStage, i, -1), g.playerLvl),
          At(g.skinSprites, i)};
}

Showcase Weapon(const GameData& g, size_t i) {
  return {"NEW WEAPON", Upper(TemplateName(g.weapon, i)),
          HowToUnlock(At(g.weaponAdUnlock, i), At(g.weaponUnlockLvl, i), At(g.weaponUnlockStage, i, -1), g.playerLvl),
          At(g.weaponSprites, i)};
}

Showcase Stage(const GameData& g, size_t i) {
  // Callers pass i of at least 2, so the unsigned subtraction cannot wrap; entry 2 names campaign
  // stage 1.
  return {"NEW ARENA", Upper(At(g.stageName, i)),
          "FINISH CAMPAIGN STAGE " + std::to_string(i - 1) + " TO PLAY HERE", At(g.stageSprites, i)};
}

}  // namespace

Showcase ChooseShowcase(const GameData& g, int serial) {
  std::vector<size_t> stages;
  for (size_t i = 2; i < g.stageUnlock.size(); ++i)  // 0 is the random arena, 1 is always open
    if (g.stageUnlock[i] == 0) stages.push_back(i);
  const std::array<std::vector<size_t>, 3> kinds{Locked(g.skinUnlock, g.skin), Locked(g.weaponUnlock, g.weapon), stages};
  const int n = serial < 0 ? 0 : serial;
  for (int k = 0; k < 3; ++k) {
    const int kind = (n + k) % 3;
    const std::vector<size_t>& entries = kinds[kind];
    if (entries.empty()) continue;
    // Serial 7 starts at kind 1 (weapons) with step 2: three locked weapons give the third, two
    // give the first again.
    const size_t i = entries[static_cast<size_t>(n / 3) % entries.size()];
    if (kind == 0) return Skin(g, i);
    if (kind == 1) return Weapon(g, i);
    return Stage(g, i);
  }
  return {"", "RAGBRAWL", "EVERYTHING IS UNLOCKED: THANK YOU FOR PLAYING!", {}};
}

}  // namespace rb
