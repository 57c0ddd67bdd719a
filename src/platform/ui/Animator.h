#pragma once
// Plays data-defined clips on its object and the objects below it: the interface's pop-ins,
// counter bumps and pulsing icons, and scene objects such as a fighter's leg-swing driver.
//
// An animator has states, each playing a clip (AnimationClip) at a speed, optionally multiplied
// by a float parameter, and optionally blending toward a second clip by another parameter (the
// weight runs from 0 at blendFrom to 1 at blendTo; the two clips keep the same phase). A state
// whose clip does not loop holds its last frame, or goes on to its `next` state. Enabling the
// animator starts its default state from the beginning; Play or Replay start a state over.
// It applies its values after the per-frame calls, in game time (or real time when
// unscaledTime, for screens shown while the game is paused).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/AnimationClip.h"

namespace rb {

/// A float the game sets (SetFloat) to drive states' speeds and blends.
struct AnimatorParameter {
  std::string name;
  float value = 0.0f;
  static void Reflect(Fields<AnimatorParameter>& f) { f("name", &AnimatorParameter::name)("value", &AnimatorParameter::value); }
};

/// One state: a clip, optionally blended toward a second by a parameter, at a speed.
struct AnimatorState {
  std::string name;
  AssetRef<AnimationClip> clip;
  /// Blended in by `blendParameter` (none when empty).
  AssetRef<AnimationClip> blendClip;
  std::string blendParameter;
  float blendFrom = 0.0f;
  float blendTo = 1.0f;
  float speed = 1.0f;
  /// Multiplies the speed (none when empty).
  std::string speedParameter;
  /// The state to go to when a clip that does not loop ends (stay when empty).
  std::string next;
  static void Reflect(Fields<AnimatorState>& f) {
    f("name", &AnimatorState::name)("clip", &AnimatorState::clip)("blendClip", &AnimatorState::blendClip)(
        "blendParameter", &AnimatorState::blendParameter)("blendFrom", &AnimatorState::blendFrom)(
        "blendTo", &AnimatorState::blendTo)("speed", &AnimatorState::speed)("speedParameter", &AnimatorState::speedParameter)(
        "next", &AnimatorState::next);
  }
};

class Animator : public Component {
 public:
  static constexpr const char* kTypeName = "Animator";

  std::vector<AnimatorState> states;
  /// The state enabling starts (empty: the first).
  std::string defaultState;
  std::vector<AnimatorParameter> parameters;
  /// Runs in real time (screens shown while the game is paused).
  bool unscaledTime = false;

  // ---- Parameters ----
  /// Sets a float parameter; a name the animator lacks is added (and reported once).
  void SetFloat(std::string_view name, float value);
  /// The parameter's value; 0 for a name it lacks.
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // ---- States ----
  /// Starts `state` at `normalizedTime` (0 its beginning, 1 its end); false for an unknown name.
  bool Play(std::string_view state, float normalizedTime = 0.0f);
  /// Starts the current state over from its beginning.
  void Replay();
  /// Starts the default state over.
  void Restart();
  /// The state playing (empty when there is none).
  const std::string& CurrentState() const;
  /// Seconds into the current state.
  float StateTime() const { return time_; }
  /// Share of the current clip played: past 1 once a clip that does not loop has ended.
  float NormalizedTime() const;
  /// Advances by `seconds` and applies the values now (the engine calls it after the per-frame calls).
  void Advance(float seconds);

  void OnEnable() override;
  void OnLateFrame() override;

  static void Reflect(Fields<Animator>& f) {
    f("states", &Animator::states)("defaultState", &Animator::defaultState)("parameters", &Animator::parameters)(
        "unscaledTime", &Animator::unscaledTime);
    f.Op("Replay", &Animator::Replay).Op("Restart", &Animator::Restart);
  }

 private:
  struct Binding {
    const AnimationTrack* track = nullptr;
    Ref<GameObject> object;
    Ref<Component> component;
    float* field = nullptr;
    int fieldWidth = 0;
    bool missing = false;
  };
  struct Value {
    std::size_t binding = 0;
    float values[4] = {0, 0, 0, 0};
    bool set[4] = {false, false, false, false};
  };
  std::size_t Bind(const AnimationTrack& track);
  void Apply();
  void Write(Value& v);
  int StateIndex(std::string_view name) const;

  int state_ = -1;
  float time_ = 0.0f;
  std::vector<Binding> bindings_;
  std::vector<Value> values_;
  std::vector<std::string> reported_;
};

}  // namespace rb
