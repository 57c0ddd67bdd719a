#pragma once
// The campaign's death screen, offered once per level after the user's first defeat: ten seconds
// counted in real time with the match stopped, in which the user may come back once, for a
// rewarded advert or for one gold, or give up (the end screen follows).
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace rb {

class Animator;
class Button;
class MainScript;
class Text;

class DeathCanvas : public Component {
 public:
  static constexpr const char* kTypeName = "DeathCanvas";
  static constexpr int kCountFrom = 10;
  /// The count at which the give-up button appears.
  static constexpr int kGiveUpShownAt = 6;

  Ref<MainScript> mainScript;
  Ref<Button> reviveButton;   ///< come back for a rewarded advert
  Ref<Button> reviveButton2;  ///< come back for one gold
  Ref<Button> endButton;      ///< give up
  Ref<Text> CountTxt;
  Ref<Animator> CountTxtAnim;

  /// Advert revive: asks for a rewarded advert ("revive"); its claim revives the user.
  void Revive();
  /// Gold revive: one gold, then the match goes on.
  void Revive2();
  /// Gives up: time runs again and the end screen follows.
  void End();

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  static void Reflect(Fields<DeathCanvas>& f);

 private:
  Routine Count();
};

}  // namespace rb
