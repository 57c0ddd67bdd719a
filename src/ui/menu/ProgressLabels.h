#pragma once
// The small labels the menus and the result screens put on their texts and bars: the player's
// level, the level-progress bar (where level-ups happen: a full bar becomes the next level) and
// a currency count. Each finds the game state by its tag on its first frame and reads it directly.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class Animator;
class GameData;
class Slider;
class Text;

/// "LVL n" on its own label; a change of level replays its animation and plays the level-up chime.
class PlayerLvlTxt : public Component {
 public:
  static constexpr const char* kTypeName = "PlayerLvlTxt";

  Ref<GameData> gameData;
  bool doneAwake = false;
  Ref<Text> txt;
  Ref<Animator> anim;

  /// "LVL " and the level in decimal.
  [[nodiscard]] static std::string LevelText(int level);

  void OnFirstFrame() override;
  void OnFrame() override;
  static void Reflect(Fields<PlayerLvlTxt>& f);
};

/// The level-progress bar (0 to 100): a bar shown past 99 becomes the next level, up to level 100.
class PlayerLvlProgressSlider : public Component {
 public:
  static constexpr const char* kTypeName = "PlayerLvlProgressSlider";
  static constexpr int kTopLevel = 100;
  /// The bar's shown value past which the level rises.
  static constexpr float kLevelUpAt = 99.0f;

  Ref<GameData> gameData;
  Ref<Slider> slider;

  void OnFirstFrame() override;
  void OnFrame() override;
  static void Reflect(Fields<PlayerLvlProgressSlider>& f);
};

/// The gem or the gold count of the game state on its own label (exactly one flag is set).
class GemValue : public Component {
 public:
  static constexpr const char* kTypeName = "GemValue";

  Ref<GameData> gameData;
  bool goldCount = false;
  bool gemCount = false;
  Ref<Text> txt;

  void OnFirstFrame() override;
  void OnFrame() override;
  static void Reflect(Fields<GemValue>& f);
};

}  // namespace rb
