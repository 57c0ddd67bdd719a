#pragma once
// A data-defined animation: keyframed curves on properties of an object and its children, read
// from assets/animations/<name>.json ("animations/pop_in"):
//   { "length": 0.35, "loop": false,
//     "tracks": [
//       { "path": "", "property": "localScale", "interpolation": "Smooth",
//         "keys": [[0, [0.4, 0.4, 1]], [0.2, [1.15, 1.15, 1]], [0.35, [1, 1, 1]]] },
//       { "path": "Icon", "property": "Image.color.a", "keys": [[0, 0], [0.15, 1]] } ] }
// `path` names a descendant of the animated object ("" or absent: the object itself), as
// GameObject::FindChild takes it. Properties: localPosition, localEulerAngles (degrees),
// localScale, each whole (keys of 3 numbers) or one axis (".x", ".y", ".z"); "active" (on above
// 0.5); and any number or vector field of a component, "Type.field" or "Type.field.<channel>"
// (x y z w or r g b a; colours may be keyed as "#RRGGBBAA"), plus "Type.enabled". Interpolation
// is Linear (default), Smooth (eased through each key) or Step. The length defaults to the last key.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/JsonSource.h"

namespace rb {

enum class CurveInterpolation { Linear, Smooth, Step };

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
};

/// One channel's keys, sorted by time.
struct AnimationCurve {
  std::vector<Keyframe> keys;
  CurveInterpolation interpolation = CurveInterpolation::Linear;
  /// For a looping clip of this length whose keys run from 0 to it: Smooth curves take their end
  /// slopes across the loop, so the motion does not hesitate where it wraps (0: flat ends).
  float wrapLength = 0.0f;
  /// The value at `time` seconds: the first key's before it, the last key's after it.
  float Evaluate(float time) const;
};

/// What a track drives.
enum class TrackTarget { LocalPosition, LocalEulerAngles, LocalScale, Active, ComponentField, ComponentEnabled };

struct AnimationTrack {
  std::string path;
  /// As written ("Image.color.a").
  std::string property;
  TrackTarget target = TrackTarget::LocalPosition;
  /// ComponentField / ComponentEnabled: the component's registered type and the field's name.
  std::string componentType;
  std::string field;
  /// The channels (0..3) of the property the curves drive, one curve each.
  std::vector<int> channels;
  std::vector<AnimationCurve> curves;
};

class AnimationClip {
 public:
  std::string name;
  /// Seconds.
  float length = 0.0f;
  bool loop = false;
  std::vector<AnimationTrack> tracks;

  /// Reads a clip; false with `error` naming the file and line.
  [[nodiscard]] static bool Parse(const JsonSource& source, AnimationClip& out, std::string& error);
  /// Reads assets/<path>.json from `assetsDir`.
  [[nodiscard]] static std::shared_ptr<const AnimationClip> Load(const std::string& assetsDir, const std::string& path,
                                                                 std::string& error);
  /// The track driving `path` / `property`, or null.
  const AnimationTrack* Find(const std::string& path, const std::string& property) const;
};

}  // namespace rb
