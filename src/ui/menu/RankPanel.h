#pragma once
// The rank button of the menu (its bar, label and tier picture) and the rank page it opens: the
// level along a bar of ten marks and the three tiers, novice (1 to 49), pro (50 to 99) and
// master (100), the player's own in yellow.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace rb {

class Button;
class GameData;
class ImageGraphic;
class Slider;
class Text;

class PlayerRankButton : public Component {
 public:
  static constexpr const char* kTypeName = "PlayerRankButton";

  Ref<GameData> gameData;
  Ref<Button> rankBtn;
  Ref<Slider> rankSlider;
  Ref<Text> rankTxt;
  Ref<GameObject> rankPanel;
  Ref<ImageGraphic> rankImg;
  std::vector<AssetRef<Sprite>> rankSprites;  ///< one per tier

  void RankInfo();

  void OnFirstFrame() override;
  static void Reflect(Fields<PlayerRankButton>& f);
};

class RankPanel : public Component {
 public:
  static constexpr const char* kTypeName = "RankPanel";

  Ref<GameData> gameData;
  Ref<Slider> rankSlider;  ///< shows the level
  Ref<Text> headerTxt;
  Ref<ImageGraphic> logo1;
  Ref<ImageGraphic> logo2;
  Ref<ImageGraphic> logo3;
  Ref<Text> Text1;
  Ref<Text> Text2;
  Ref<Text> Text3;
  Ref<Text> Text11;
  Ref<Text> Text22;
  Ref<Text> Text33;
  Color yellow1{1.0f, 1.0f, 55.0f / 255.0f, 1.0f};
  Color yellow3{1.0f, 1.0f, 200.0f / 255.0f, 1.0f};
  Color gray{1.0f, 1.0f, 1.0f, 100.0f / 255.0f};
  std::vector<Ref<ImageGraphic>> anchors;  ///< the ten marks along the bar

  /// Each opening shows the level as it is now.
  void OnEnable() override;
  static void Reflect(Fields<RankPanel>& f);
};

}  // namespace rb
