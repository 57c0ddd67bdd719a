#pragma once
// The red badge on the rewards button: how many rewards wait to be collected (the daily reward,
// a ready playtime reward, and a daily-task count the scene may give).
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace rb {

class Animator;
class GameData;
class Text;

class MiniNotiIcon : public Component {
 public:
  static constexpr const char* kTypeName = "MiniNotiIcon";

  Ref<GameObject> miniNotiIcon;  ///< the badge; its first child holds the count
  bool isDailyReward = false;
  bool isPlaytimeReward = false;
  bool isDailyTask = false;
  int dailyRewardVal = 0;
  int playtimeRewardVal = 0;
  int dailyTaskVal = 0;  ///< never computed: the scene's value counts as it is
  Ref<Text> miniNotiTxt;
  Ref<GameData> gameData;

  void OnCreate() override;
  void OnFrame() override;
  static void Reflect(Fields<MiniNotiIcon>& f);
};

/// Makes the rewards button breathe while its badge counts something.
class RewardIcon : public Component {
 public:
  static constexpr const char* kTypeName = "RewardIcon";
  static constexpr float kCheckSeconds = 3.0f;

  Ref<MiniNotiIcon> miniNotiIcon;
  Ref<Animator> anim;

  void OnCreate() override;
  void OnEnable() override;
  static void Reflect(Fields<RewardIcon>& f);

 private:
  Routine Watch();
};

/// A reward button behind a lock that opens by itself on day 1.
class CampaignRewardBtn : public Component {
 public:
  static constexpr const char* kTypeName = "CampaignRewardBtn";

  int day = 0;
  Ref<GameObject> locker;  ///< child 1: the lock cover
  // Declared for the scene's reward table; the game reads only day and locker.
  bool freeGem = false;
  int gemCount = 0;
  bool freeGold = false;
  int goldCount = 0;
  bool freeSkin = false;
  int skinIndex = 0;
  bool freeWeapon = false;
  int weaponIndex = 0;

  void OnCreate() override;
  static void Reflect(Fields<CampaignRewardBtn>& f);

 private:
  Routine Open();
};

}  // namespace rb
