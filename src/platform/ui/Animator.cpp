/*
 * Plays the clips of named states on a game object and its descendants. Enabling starts the
 * default state; after that each late frame goes through Advance, which moves time_ and may pass
 * on to the next state, and Apply, which samples the tracks into values_ before Write puts them on
 * their targets. Bind remembers what a track drives, so names are looked up again only when the
 * target has gone. Parameters feed in as a state's speed factor and as the weight between its two
 * clips.
 */
#include "platform/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace rb {
namespace {

// Types are told apart by the address of their TypeInfo. 0 means the type cannot be animated,
// which Bind reports.
int WidthOf(const TypeInfo* type) {
  if (type == &TypeOf<float>()) return 1;
  if (type == &TypeOf<Vec2>()) return 2;
  if (type == &TypeOf<Vec3>()) return 3;
  if (type == &TypeOf<Vec4>()) return 4;
  return 0;
}

// Folds the running time into the clip. In a loop of 2 s, 5 becomes 1 and -0.5 becomes 1.5, since
// fmod keeps the sign. A clip without length gives 0, which also keeps fmod from dividing by zero.
float ClipTime(const AnimationClip& clip, float time) {
  if (clip.length <= 0.0f) return 0.0f;
  if (clip.loop) {
    const float t = std::fmod(time, clip.length);
    return t < 0.0f ? t + clip.length : t;
  }
  return std::clamp(time, 0.0f, clip.length);
}

}  // namespace

int Animator::StateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Animator::HasParameter(std::string_view name) const {
  return std::any_of(parameters.begin(), parameters.end(), [&](const AnimatorParameter& p) { return p.name == name; });
}

void Animator::SetFloat(std::string_view name, float value) {
  for (AnimatorParameter& p : parameters) {
    if (p.name == name) {
      p.value = value;
      return;
    }
  }
  // An unknown name is added, so the value still takes effect. reported_ remembers the name
  // separately and limits the warning to one per name.
  const std::string key(name);
  if (std::find(reported_.begin(), reported_.end(), key) == reported_.end()) {
    reported_.push_back(key);
    LogWarning("ui", ObjectPathName(gameObject()) + ": the animator has no parameter \"" + key + "\"; adding it");
  }
  parameters.push_back(AnimatorParameter{key, value});
}

float Animator::GetFloat(std::string_view name) const {
  for (const AnimatorParameter& p : parameters)
    if (p.name == name) return p.value;
  // An unknown parameter reads as 0 without a warning, so a state whose speedParameter was never
  // set stands still.
  return 0.0f;
}

const std::string& Animator::CurrentState() const {
  // The function returns a reference, so the empty name needs storage that outlives the call.
  static const std::string none;
  return state_ >= 0 && state_ < static_cast<int>(states.size()) ? states[static_cast<std::size_t>(state_)].name : none;
}

float Animator::NormalizedTime() const {
  if (state_ < 0 || state_ >= static_cast<int>(states.size())) return 0.0f;
  const AnimationClip* clip = states[static_cast<std::size_t>(state_)].clip.Get();
  if (!clip || clip->length <= 0.0f) return 0.0f;
  // Not folded or clamped: a 2 s loop gives 2.5 after 5 s.
  return time_ / clip->length;
}

// An unknown state leaves the current one playing. A known one is applied at once, so its pose
// does not wait for the next frame.
bool Animator::Play(std::string_view state, float normalizedTime) {
  const int i = StateIndex(state);
  if (i < 0) {
    LogWarning("ui", ObjectPathName(gameObject()) + ": the animator has no state \"" + std::string(state) + "\"");
    return false;
  }
  state_ = i;
  const AnimationClip* clip = states[static_cast<std::size_t>(i)].clip.Get();
  // The start is a fraction of the main clip: 0.5 of a 0.4 s clip starts at 0.2 s. Negative
  // fractions start at 0.
  time_ = clip ? std::max(0.0f, normalizedTime) * clip->length : 0.0f;
  Apply();
  return true;
}

void Animator::Replay() {
  if (state_ >= 0 && state_ < static_cast<int>(states.size())) Play(states[static_cast<std::size_t>(state_)].name);
  else Restart();
}

void Animator::Restart() {
  if (states.empty()) return;
  Play(defaultState.empty() ? states.front().name : defaultState);
}

// Returns an index, not a pointer, because bindings_ may move as it grows. Bindings are keyed by
// the track's address. One marked missing is returned as it is, so its lookup and warning are not
// repeated.
std::size_t Animator::Bind(const AnimationTrack& track) {
  std::size_t slot = bindings_.size();
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    const Binding& b = bindings_[i];
    if (b.track != &track) continue;
    // Bound again when what it drove has gone (a child replaced, a component removed).
    const bool gone = !b.missing && (!b.object.Get() || ((track.target == TrackTarget::ComponentField ||
                                                            track.target == TrackTarget::ComponentEnabled) &&
                                                           !b.component.Get()));
    if (!gone) return i;
    slot = i;
    break;
  }
  Binding b;
  b.track = &track;
  auto missing = [&](const std::string& why) {
    b.missing = true;
    LogWarning("ui", ObjectPathName(gameObject()) + ": animation track \"" + track.property + "\": " + why);
  };
  GameObject* o = track.path.empty() ? &gameObject() : gameObject().FindChild(track.path);
  if (!o) {
    missing("no object at \"" + track.path + "\"");
  } else {
    b.object.Reset(o);
    if (track.target == TrackTarget::ComponentField || track.target == TrackTarget::ComponentEnabled) {
      Component* c = o->FindComponentByTypeName(track.componentType);
      if (!c) {
        missing("\"" + o->Name() + "\" has no " + track.componentType);
      } else {
        b.component.Reset(c);
        if (track.target == TrackTarget::ComponentField) {
          const FieldInfo* fi = c->Type().fields->Find(track.field);
          const int width = fi ? WidthOf(fi->type) : 0;
          if (!fi) missing(track.componentType + " has no field " + track.field);
          else if (width == 0) missing(track.componentType + "." + track.field + " is not a number or a vector");
          else {
            // Points straight into the component, so it is valid only while the component lives.
            // Write checks the component's handle before using it.
            b.field = static_cast<float*>(fi->access(c->Type().FieldOwner(*c)));
            b.fieldWidth = width;
          }
        }
      }
    }
  }
  // A renewed binding takes over its old slot, so the indices of other bindings stay the same.
  if (slot < bindings_.size()) {
    bindings_[slot] = b;
    return slot;
  }
  bindings_.push_back(b);
  return bindings_.size() - 1;
}

void Animator::Write(Value& v) {
  Binding& b = bindings_[v.binding];
  if (b.missing) return;
  GameObject* o = b.object.Get();
  if (!o) return;
  Transform& t = o->transform();
  // Channels without a curve keep the object's present value, so a track on "localPosition.x"
  // leaves y and z to others.
  auto merge = [&](Vec3 current) {
    for (int c = 0; c < 3; ++c)
      if (v.set[c]) current[c] = v.values[c];
    return current;
  };
  switch (b.track->target) {
    case TrackTarget::LocalPosition: t.SetLocalPosition(merge(t.LocalPosition())); break;
    case TrackTarget::LocalScale: t.SetLocalScale(merge(t.LocalScale())); break;
    case TrackTarget::LocalEulerAngles: {
      // With all three angles keyed, nothing of the current rotation survives the merge, so it is
      // not read back.
      const bool all = v.set[0] && v.set[1] && v.set[2];
      t.SetLocalEulerAngles(merge(all ? Vec3(0.0f) : t.LocalEulerAngles()));
      break;
    }
    case TrackTarget::Active: {
      const bool on = v.values[0] > 0.5f;
      // Set only on a change, so a track holding one value does not switch the object again on
      // each frame.
      if (o->ActiveSelf() != on) o->SetActive(on);
      break;
    }
    case TrackTarget::ComponentEnabled: {
      Component* c = b.component.Get();
      const bool on = v.values[0] > 0.5f;
      if (c && c->Enabled() != on) c->SetEnabled(on);
      break;
    }
    case TrackTarget::ComponentField:
      if (!b.component.Get() || !b.field) break;
      // The field's own width is the limit, so a four-number key on a Vec3 field writes three and
      // drops the fourth.
      for (int c = 0; c < b.fieldWidth; ++c)
        if (v.set[c]) b.field[c] = v.values[c];
      break;
  }
}

void Animator::Apply() {
  if (state_ < 0 || state_ >= static_cast<int>(states.size())) return;
  const AnimatorState& st = states[static_cast<std::size_t>(state_)];
  const AnimationClip* a = st.clip.Get();
  if (!a) return;
  const AnimationClip* b = st.blendParameter.empty() ? nullptr : st.blendClip.Get();
  float weight = 0.0f;
  if (b) {
    const float p = GetFloat(st.blendParameter);
    // With blendFrom 1 and blendTo 3, a parameter of 1.5 gives a weight of 0.25. Equal bounds
    // would divide by zero, so they act as a switch at blendTo.
    weight = st.blendTo != st.blendFrom ? std::clamp((p - st.blendFrom) / (st.blendTo - st.blendFrom), 0.0f, 1.0f)
                                        : (p >= st.blendTo ? 1.0f : 0.0f);
  }
  const float ta = ClipTime(*a, time_);
  // Both clips keep the same phase, so a walk and a run blend step for step.
  const float phase = a->length > 0.0f ? ta / a->length : 0.0f;
  // For example, 0.25 s into a 1 s clip puts a 0.6 s blend clip at 0.15 s.
  const float tb = b ? ClipTime(*b, phase * b->length) : 0.0f;
  values_.clear();
  // The returned reference holds only until the next add, which may move values_. The loop below
  // finishes blending a value before it adds another.
  auto add = [&](const AnimationTrack& track, float time) -> Value& {
    Value v;
    v.binding = Bind(track);
    for (std::size_t c = 0; c < track.curves.size(); ++c) {
      const int ch = track.channels[c];
      v.values[ch] = track.curves[c].Evaluate(time);
      v.set[ch] = true;
    }
    values_.push_back(v);
    return values_.back();
  };
  for (const AnimationTrack& track : a->tracks) {
    Value& v = add(track, ta);
    if (!b || weight <= 0.0f) continue;
    if (const AnimationTrack* other = b->Find(track.path, track.property)) {
      for (std::size_t c = 0; c < other->curves.size(); ++c) {
        const int ch = other->channels[c];
        const float vb = other->curves[c].Evaluate(tb);
        // With 2 from the main clip, 6 from the blend clip and a weight of 0.25, the result is 3.
        // A channel only the blend clip drives takes its value in full.
        v.values[ch] = v.set[ch] ? v.values[ch] + (vb - v.values[ch]) * weight : vb;
        v.set[ch] = true;
      }
    }
  }
  if (b && weight > 0.0f) {
    // Tracks found only in the blend clip have nothing to mix with, so they are written
    // unweighted.
    for (const AnimationTrack& track : b->tracks) {
      if (!a->Find(track.path, track.property)) add(track, tb);
    }
  }
  // Written in list order after all sampling. Where "localScale" and "localScale.x" both occur,
  // the later one decides x.
  for (Value& v : values_) Write(v);
}

void Animator::Advance(float seconds) {
  if (state_ < 0 || state_ >= static_cast<int>(states.size())) return;
  const AnimatorState& st = states[static_cast<std::size_t>(state_)];
  const float speed = st.speed * (st.speedParameter.empty() ? 1.0f : GetFloat(st.speedParameter));
  // A single NaN or infinity would stay in time_ for good, so such a step is skipped.
  if (std::isfinite(seconds) && std::isfinite(speed)) time_ += seconds * speed;
  const AnimationClip* clip = st.clip.Get();
  // Only a clip that does not loop can end. A state that names itself as next holds its last pose.
  if (clip && !clip->loop && time_ >= clip->length && !st.next.empty() && st.next != st.name) {
    const std::string next = st.next;
    // Play has already applied the new state. If it finds no such state, the current one is
    // applied below and holds its end.
    if (Play(next)) return;
  }
  Apply();
}

// Being enabled again starts the default state afresh; the earlier state and time are not resumed.
void Animator::OnEnable() { Restart(); }

void Animator::OnLateFrame() {
  const Time& t = engine().time();
  // This picks only the clock; the state's own speed is applied on top in Advance.
  Advance(unscaledTime ? t.UnscaledDeltaTime() : t.DeltaTime());
}

}  // namespace rb
