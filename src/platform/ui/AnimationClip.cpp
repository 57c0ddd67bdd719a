/*
 * Turns an animation's JSON into curves that can be sampled at a time. Load reads the source and
 * hands it to Parse, which checks it track by track, resolves the property text into a target and
 * channel numbers, and splits the keys into one curve per channel. Evaluate samples such a curve
 * and relies on the time order that Parse enforces. Smooth curves also depend on wrapLength, which
 * Parse can fill in only once the clip's length is settled. Parse stops at the first problem and
 * reports it with its file and line.
 */
#include "platform/ui/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"

namespace rb {
namespace {

// Axis and colour names share the same numbers, so "y" and "g" are both 1. Other text, the empty
// text included, gives -1, which Parse reports as an error.
int ChannelOf(const std::string& c) {
  if (c == "x" || c == "r") return 0;
  if (c == "y" || c == "g") return 1;
  if (c == "z" || c == "b") return 2;
  if (c == "w" || c == "a") return 3;
  return -1;
}

// The result holds at least one part, since text without a dot comes back whole, so Parse can read
// parts[0] unchecked. Empty parts are kept: "a..b" gives "a", "" and "b".
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = s.find('.', start);
    parts.push_back(s.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

// Hermite through the neighbouring keys (Catmull-Rom slopes; at the ends flat, or across the
// loop for a curve that wraps).
float Slope(const std::vector<Keyframe>& k, std::size_t i, float wrapLength) {
  const std::size_t n = k.size();
  if (i == 0 || i + 1 >= n) {
    // The seam needs an inner key on both sides, hence at least three keys, and keys that span the
    // whole loop. Otherwise the end stays flat.
    const bool wraps = wrapLength > 0.0f && n >= 3 && k.front().time == 0.0f && std::fabs(k.back().time - wrapLength) < 1e-4f;
    if (!wraps) return 0.0f;
    // The first and last key count as one moment, with k[1] after it and k[n - 2] before it. Keys
    // at 0, 0.2, 0.8 and 1 in a loop of 1 s give dt = 0.2 + (1 - 0.8) = 0.4. Both ends get this
    // same slope, so the speed matches across the wrap.
    const float dt = k[1].time + (wrapLength - k[n - 2].time);
    return dt > 0.0f ? (k[1].value - k[n - 2].value) / dt : 0.0f;
  }
  // Neighbours that share one time would divide by zero, so they give a flat slope instead.
  const float dt = k[i + 1].time - k[i - 1].time;
  return dt > 0.0f ? (k[i + 1].value - k[i - 1].value) / dt : 0.0f;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key later than `time`. The early returns above leave only times between the
  // first and last key, so both i and i + 1 exist. Where two inner keys share a time, the later
  // one becomes `a`, which makes the value jump there.
  const auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const std::size_t i = static_cast<std::size_t>(it - keys.begin()) - 1;
  const Keyframe& a = keys[i];
  const Keyframe& b = keys[i + 1];
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  const float u = (time - a.time) / span;
  switch (interpolation) {
    case CurveInterpolation::Step: return a.value;
    case CurveInterpolation::Linear: return a.value + (b.value - a.value) * u;
    case CurveInterpolation::Smooth: {
      // Slopes are per second while u runs from 0 to 1 over the span, so they are scaled by the
      // span's length.
      const float m0 = Slope(keys, i, wrapLength) * span;
      const float m1 = Slope(keys, i + 1, wrapLength) * span;
      const float u2 = u * u;
      const float u3 = u2 * u;
      // Cubic Hermite weights: u = 0 gives a.value and u = 1 gives b.value. At u = 0.5 the result
      // is half of each value plus (m0 - m1) / 8.
      return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * m1;
    }
  }
  return a.value;
}

// Compares the property as written, so "localScale" and "localScale.x" are different tracks. The
// first match wins, and the pointer lasts only as long as `tracks` is left unchanged.
const AnimationTrack* AnimationClip::Find(const std::string& path, const std::string& property) const {
  for (const AnimationTrack& t : tracks)
    if (t.path == path && t.property == property) return &t;
  return nullptr;
}

// `out` is reset once the root's keys are accepted and then filled track by track, so after a
// failure it may hold part of a clip. Load discards it in that case.
bool AnimationClip::Parse(const JsonSource& source, AnimationClip& out, std::string& error) {
  auto fail = [&](const std::string& pointer, const std::string& message) {
    error = source.file + ":" + std::to_string(source.LineOf(pointer)) + ": " + message;
    return false;
  };
  const Json& root = source.root;
  if (!root.is_object()) return fail("", "expected an animation (a record with \"tracks\")");
  // Unknown keys are errors, so a misspelt "length" is reported instead of quietly falling back to
  // the default.
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (it.key() != "length" && it.key() != "loop" && it.key() != "tracks") return fail("/" + it.key(), it.key() + ": unknown key");
  }
  out = AnimationClip{};
  out.name = source.file;
  if (root.contains("loop")) {
    if (!root["loop"].is_boolean()) return fail("/loop", "loop: expected true or false");
    out.loop = root["loop"].get<bool>();
  }
  if (!root.contains("tracks") || !root["tracks"].is_array()) return fail("/tracks", "tracks: expected a list");
  float lastKey = 0.0f;
  const Json& tracks = root["tracks"];
  for (std::size_t ti = 0; ti < tracks.size(); ++ti) {
    const std::string at = "/tracks/" + std::to_string(ti);
    const Json& t = tracks[ti];
    if (!t.is_object()) return fail(at, "tracks[" + std::to_string(ti) + "]: expected a record");
    for (auto it = t.begin(); it != t.end(); ++it) {
      if (it.key() != "path" && it.key() != "property" && it.key() != "interpolation" && it.key() != "keys") {
        return fail(at + "/" + it.key(), it.key() + ": unknown key");
      }
    }
    AnimationTrack track;
    if (t.contains("path")) {
      if (!t["path"].is_string()) return fail(at + "/path", "path: expected a text");
      track.path = t["path"].get<std::string>();
    }
    if (!t.contains("property") || !t["property"].is_string()) return fail(at + "/property", "property: expected a text");
    track.property = t["property"].get<std::string>();
    const std::vector<std::string> parts = Split(track.property);
    // `width` is the most numbers a key may hold. `channel` stays -1 when the whole property is
    // keyed, otherwise it is the single channel driven.
    int width = 1;
    int channel = -1;
    const std::string& head = parts[0];
    if (head == "localPosition" || head == "localEulerAngles" || head == "localScale") {
      track.target = head == "localPosition" ? TrackTarget::LocalPosition
                     : head == "localScale"  ? TrackTarget::LocalScale
                                             : TrackTarget::LocalEulerAngles;
      width = 3;
      if (parts.size() == 2) channel = ChannelOf(parts[1]);
      // ChannelOf also knows a fourth channel, which these three-part properties lack, so
      // "localScale.w" is refused here.
      if (parts.size() > 2 || (parts.size() == 2 && (channel < 0 || channel > 2))) {
        return fail(at + "/property", "property: \"" + track.property + "\" has no such axis (x, y or z)");
      }
    } else if (head == "active" && parts.size() == 1) {
      track.target = TrackTarget::Active;
      channel = 0;
    } else if (parts.size() >= 2 && parts.size() <= 3) {
      track.componentType = head;
      track.field = parts[1];
      track.target = track.field == "enabled" ? TrackTarget::ComponentEnabled : TrackTarget::ComponentField;
      width = 4;  // the field's real width is checked when bound; keys say how many channels they give
      if (parts.size() == 3 && (channel = ChannelOf(parts[2])) < 0) {
        return fail(at + "/property", "property: \"" + track.property + "\" has no such channel (x y z w or r g b a)");
      }
      // Animator::Write reads the switch from values[0], so its curve has to sit on channel 0.
      if (track.target == TrackTarget::ComponentEnabled) channel = 0;
    } else {
      return fail(at + "/property", "property: \"" + track.property +
                                        "\" is not localPosition, localEulerAngles, localScale, active or Type.field");
    }
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    if (t.contains("interpolation")) {
      const Json& i = t["interpolation"];
      if (i == "Linear") interpolation = CurveInterpolation::Linear;
      else if (i == "Smooth") interpolation = CurveInterpolation::Smooth;
      else if (i == "Step") interpolation = CurveInterpolation::Step;
      else return fail(at + "/interpolation", "interpolation: expected Linear, Smooth or Step");
    }
    if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty()) {
      return fail(at + "/keys", "keys: expected a list of [time, value]");
    }
    const Json& keys = t["keys"];
    std::size_t channels = 0;
    for (std::size_t ki = 0; ki < keys.size(); ++ki) {
      const std::string kat = at + "/keys/" + std::to_string(ki);
      const Json& k = keys[ki];
      if (!k.is_array() || k.size() != 2 || !k[0].is_number()) return fail(kat, "keys[" + std::to_string(ki) + "]: expected [time, value]");
      const float time = k[0].get<float>();
      if (!std::isfinite(time) || time < 0.0f) return fail(kat, "keys[" + std::to_string(ki) + "]: the time must be 0 or more");
      // Keys add their time to all curves of the track, so the first curve speaks for the rest.
      // Equal times are allowed and make a jump.
      if (ki > 0 && time < track.curves.front().keys.back().time) {
        return fail(kat, "keys[" + std::to_string(ki) + "]: keys must be in time order");
      }
      std::vector<float> values;
      const Json& v = k[1];
      Color c(1.0f);
      if (v.is_number()) {
        values.push_back(v.get<float>());
      } else if (v.is_boolean()) {
        // 1 and 0 fall on either side of the 0.5 threshold Animator::Write uses, so "active" can
        // be keyed with true and false.
        values.push_back(v.get<bool>() ? 1.0f : 0.0f);
      } else if (v.is_string() && ReadColor(v, c)) {
        // A colour text always gives four numbers, so it fits only a component field keyed as a
        // whole; the check on the first key refuses it elsewhere.
        values = {c.r, c.g, c.b, c.a};
      } else if (v.is_array() && !v.empty() && v.size() <= 4) {
        for (const Json& e : v) {
          if (!e.is_number()) return fail(kat, "keys[" + std::to_string(ki) + "]: expected numbers");
          values.push_back(e.get<float>());
        }
      } else {
        return fail(kat, "keys[" + std::to_string(ki) + "]: expected a number, a list of numbers or a colour");
      }
      for (const float f : values) {
        if (!std::isfinite(f)) return fail(kat, "keys[" + std::to_string(ki) + "]: values must be finite");
      }
      // The first key fixes how many curves the track has. "Image.color.a" keyed with 1 gets one
      // curve on channel 3; "localScale" keyed with [1, 1, 1] gets three on channels 0, 1 and 2.
      // Two numbers would drive x and y only.
      if (ki == 0) {
        channels = values.size();
        if (channel >= 0 && channels != 1) return fail(kat, "keys: \"" + track.property + "\" takes one number a key");
        if (channel < 0 && static_cast<int>(channels) > width) {
          return fail(kat, "keys: \"" + track.property + "\" takes at most " + std::to_string(width) + " numbers a key");
        }
        for (std::size_t c2 = 0; c2 < channels; ++c2) {
          track.channels.push_back(channel >= 0 ? channel : static_cast<int>(c2));
          track.curves.push_back(AnimationCurve{{}, interpolation});
        }
      } else if (values.size() != channels) {
        return fail(kat, "keys[" + std::to_string(ki) + "]: every key needs " + std::to_string(channels) + " numbers");
      }
      // Turns keys into curves: [0.2, [1.15, 1.15, 1]] adds a keyframe at 0.2 to each of three
      // curves.
      for (std::size_t c2 = 0; c2 < channels; ++c2) track.curves[c2].keys.push_back(Keyframe{time, values[c2]});
      lastKey = std::max(lastKey, time);
    }
    out.tracks.push_back(std::move(track));
  }
  out.length = lastKey;
  // A written length replaces the last key's time. If it is longer, the curves hold their last
  // value until the end.
  if (root.contains("length")) {
    if (!root["length"].is_number() || !(root["length"].get<double>() >= 0.0)) return fail("/length", "length: expected a number of seconds");
    out.length = root["length"].get<float>();
  }
  // Done last because the length is final only here. Slope still checks curve by curve that the
  // keys reach both ends of the loop.
  if (out.loop) {
    for (AnimationTrack& t : out.tracks)
      for (AnimationCurve& c : t.curves) c.wrapLength = out.length;
  }
  return true;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& assetsDir, const std::string& path,
                                                         std::string& error) {
  JsonSource source;
  if (!LoadJsonSource(path + ".json", assetsDir + "/" + path + ".json", source, error)) return nullptr;
  auto clip = std::make_shared<AnimationClip>();
  if (!Parse(source, *clip, error)) return nullptr;
  // Replaces the file name Parse stored with the path the clip was asked for, without its
  // extension.
  clip->name = path;
  return clip;
}

}  // namespace rb
