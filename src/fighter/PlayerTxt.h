#pragma once
// The parts of a fighter's floating label, all set in the label template
// (assets/templates/ui/player_label.json); OffscreenIndicator shows and hides them.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace rb {

class PlayerTxt : public Component {
 public:
  static constexpr const char* kTypeName = "PlayerTxt";

  Ref<Slider> healthBar;
  Ref<ImageGraphic> healthBarFill;
  Ref<Text> healthBarText;  ///< the extra-health marks over the bar
  Ref<ImageGraphic> CrownIcon;
  Ref<Text> BossText;
  Ref<GameObject> scorePanel;
  Ref<GameObject> iconPanel;
  Ref<Text> UsernumberTxt;
  Ref<ImageGraphic> UsernumberAllyIcon;
  Ref<ImageGraphic> UsernumberIcon;   ///< the off-screen icon
  Ref<ImageGraphic> UsernumberArrow;  ///< the off-screen icon's arrow, turned towards the fighter
  Ref<Text> scoreTxt;
  Ref<ImageGraphic> scoreImage;
  AssetRef<Sprite> mode2Sprite;  ///< score picture in death match
  AssetRef<Sprite> mode3Sprite;  ///< score picture in team battle

  static void Reflect(Fields<PlayerTxt>& f) {
    using P = PlayerTxt;
    f("healthBar", &P::healthBar)("healthBarFill", &P::healthBarFill)("healthBarText", &P::healthBarText)(
        "CrownIcon", &P::CrownIcon)("BossText", &P::BossText)("scorePanel", &P::scorePanel)("iconPanel", &P::iconPanel)(
        "UsernumberTxt", &P::UsernumberTxt)("UsernumberAllyIcon", &P::UsernumberAllyIcon)(
        "UsernumberIcon", &P::UsernumberIcon)("UsernumberArrow", &P::UsernumberArrow)("scoreTxt", &P::scoreTxt)(
        "scoreImage", &P::scoreImage)("mode2Sprite", &P::mode2Sprite)("mode3Sprite", &P::mode3Sprite);
  }
};

}  // namespace rb
