#pragma once
// A fighter's floating label on the match's indicator canvas (MainScript.indicatorCanvas). On
// screen it hangs over the fighter's head with its name, health bar (marks for health above 100),
// score and icons; off screen it slides to the nearest edge and becomes a small icon whose arrow
// points at the fighter, also when the fighter is behind the camera. In a death match the leader's
// label turns cyan and wears a crown. The parts are re-arranged only when the state changes
// ("inscreen", "offscreen", "other": no usable place this frame). The fighter hides the label and
// keeps it with its body when it dies. Arithmetic in OffscreenIndicatorRules.
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class MainScript;
class PlayerTxt;
class RagdollPlayer;
class SceneCamera;
class Text;

class OffscreenIndicator : public Component {
 public:
  static constexpr const char* kTypeName = "OffscreenIndicator";

  Ref<RagdollPlayer> rp;          ///< the fighter (set in the fighter template)
  Ref<MainScript> mainScript;     ///< found on the first frame by the tag "_MainScript"
  float m_edgeBuffer = 40.0f;     ///< screen pixels kept between the label and each edge
  /// Each frame, a guide line from the camera to the label's anchor for the developer overlay
  /// (GuideLines); the game's picture never shows it.
  bool ShowDebugLines = false;
  Ref<Text> mTextPrefab;          ///< the label template (it carries a PlayerTxt)
  std::string Username;           ///< copied from the fighter on the first frame
  int Usernumber = -1;            ///< the fighter's number, −1 when it has none
  Ref<Text> m_Text;               ///< the label made from mTextPrefab
  bool m_outOfScreen = false;
  Ref<PlayerTxt> playerTxt;
  bool PointTarget = true;        ///< turn the arrow towards the fighter while off screen
  Color defColor{1.0f, 1.0f, 1.0f, 1.0f};  ///< the fighter's side colour for the icon
  /// Height of the label's anchor above the fighter, metres; the fighter sets it from its scale.
  float newPosY = 3.0f;
  std::string stats;              ///< "inscreen", "offscreen", "other"; empty before the first frame

  void OnFirstFrame() override;
  void OnFrame() override;

  static void Reflect(Fields<OffscreenIndicator>& f);

 private:
  /// Bar size, colours and score picture, once the label exists.
  void PrepareLabel(const RagdollPlayer& fighter, int mode);
  void EnterOther(PlayerTxt& parts);
  void EnterOffscreen(PlayerTxt& parts, const RagdollPlayer& fighter);
  void EnterInscreen(PlayerTxt& parts, const RagdollPlayer& fighter);
  void TurnArrow(PlayerTxt& parts, const SceneCamera& camera);
  void MarkLeader(PlayerTxt& parts, const RagdollPlayer& fighter);
  void ShowHealth(PlayerTxt& parts, const RagdollPlayer& fighter);
  void ShowScore(PlayerTxt& parts, const RagdollPlayer& fighter);
  int SelectedMode() const;

  int shownHealth_ = -1;
  bool prepared_ = false;
};

}  // namespace rb
