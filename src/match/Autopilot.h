#pragma once
// Plays the user's side of a match by itself (the executable's --autopilot): the user's fighter is
// steered by the rules of a rank-4 bot, but only through the user's two sticks and the pick button,
// as a thumb would, with paths of its own on the navigation mesh. It answers each
// once-only question by its first button after a second of real time, and lets go of everything
// once a result screen of the match is up, pressing the screen's first way on (next, retry, next
// game) a second of real time after it appears; the next match it plays afresh.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

#include "fighter/BotSenses.h"

namespace rb {

class Joystick;
class MainScript;
class RagdollPlayer;

/// The stick value (x right, y up, length 1) that makes a fighter seen by a camera of rotation
/// `cameraRotation` walk or aim along the ground direction `worldDir`; zero for no direction.
[[nodiscard]] Vec2 StickFor(const Vec3& worldDir, const Quat& cameraRotation);

class Autopilot : public Component {
 public:
  static constexpr const char* kTypeName = "Autopilot";
  /// The bot rank whose rules steer the fighter.
  static constexpr int kRank = 4;
  /// Real seconds a question panel stays before its first button is pressed.
  static constexpr float kAnswerSeconds = 1.0f;
  /// Closer than this to its target the fighter stops walking and only fights (m).
  static constexpr float kCloseEnough = 1.6f;

  bool stopped = false;              ///< a result screen of this match is up: hands off
  int questionsAnswered = 0;
  int attacksStarted = 0;
  int screensPassed = 0;             ///< result screens left by their way-on button

  void OnFrame() override;
  static void Reflect(Fields<Autopilot>& f);

 private:
  MainScript* Director();
  /// Takes up the match of a stage scene once one is loaded (the pilot outlives scenes).
  void FindMatch();
  void BeginMatch();
  /// Presses the first button of an open question panel once it has been up for a second.
  void AnswerQuestions(float realDt);
  /// Presses the result screen's first way on once it has been up for a second of real time.
  void PassScreen(float realDt);
  /// The rank-4 senses: enemies, target, crowd, retaliation; starts attacks in reach.
  Routine Senses();
  /// One attack of the bots' rules, played on the attack stick.
  Routine Attack();
  void Walk(RagdollPlayer& user);
  /// A bot's random pick-or-drop act, played on the pick button.
  void PickOrDrop(RagdollPlayer& user, float dt);
  void HoldStick(Joystick* stick, Vec2 value);
  void ReleaseSticks();
  RagdollPlayer* User();

  Ref<MainScript> director_;
  BotSenses senses_;
  float questionTimer_ = 0.0f;
  float screenTimer_ = 0.0f;
  float actTimer_ = 0.0f;
  bool attacking_ = false;
  bool sensesRunning_ = false;
  Vec3 aimWorld_{0.0f};   ///< where the attack stick points, in world space (zero: released)
  Vec3 wanderTo_{0.0f};
  bool hasWander_ = false;
};

}  // namespace rb
