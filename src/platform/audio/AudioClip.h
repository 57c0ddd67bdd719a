#pragma once
// A clip is immutable mono PCM at 44100 Hz, shared by every source that plays it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace rb {

class AudioClip;
/// Clips are shared and never change once made.
using ClipPtr = std::shared_ptr<const AudioClip>;

/// How a clip stores its samples.
enum class SampleFormat { Pcm16, Float32 };

class AudioClip {
 public:
  /// Every clip plays at this rate (samples per second).
  static constexpr int kSampleRate = 44100;

  /// Makes a float clip; samples are nominally in [-1, 1] and non-finite ones become 0.
  [[nodiscard]] static ClipPtr FromFloat(std::string name, std::vector<float> samples);
  /// Makes a 16-bit clip.
  [[nodiscard]] static ClipPtr FromPcm16(std::string name, std::vector<int16_t> samples);
  /// Makes a float clip of `sampleCount` samples that `make` renders when they are first read, so
  /// a backend that needs only the length (the silent one) never pays for them. Samples `make`
  /// gives past the count are dropped and missing ones are silent; non-finite ones become 0.
  [[nodiscard]] static ClipPtr Deferred(std::string name, std::size_t sampleCount,
                                        std::function<std::vector<float>()> make);

  /// The name given at creation (a recipe's file stem).
  const std::string& Name() const { return name_; }
  /// Length in seconds at pitch 1.
  double Length() const { return static_cast<double>(SampleCount()) / kSampleRate; }
  /// Number of samples (frames; clips are mono).
  std::size_t SampleCount() const;
  SampleFormat Format() const { return format_; }
  /// The float samples; empty for a 16-bit clip. A deferred clip renders them at the first call.
  std::span<const float> FloatSamples() const;
  /// The 16-bit samples; empty for a float clip.
  std::span<const int16_t> Pcm16Samples() const { return pcm16_; }
  /// Frees the samples of a deferred clip, which a later read renders again (nothing for any
  /// other clip): a backend that keeps its own copy (an OpenAL buffer) calls it after the upload.
  /// Spans FloatSamples gave before are then invalid.
  void ReleaseSamples() const;
  /// Sample `index` as a float in [-1, 1] whatever the format; 0 past the end.
  float SampleAt(std::size_t index) const;
  /// Process-unique id (never reused), so backends can cache uploads without keeping clips alive.
  uint64_t Id() const { return id_; }

  struct Token;  // restricts construction to the factories while allowing make_shared
  AudioClip(const Token&, std::string name, SampleFormat format, std::vector<float> floats,
            std::vector<int16_t> pcm16);
  ~AudioClip();

 private:
  struct Pending;

  std::string name_;
  SampleFormat format_ = SampleFormat::Float32;
  // Written by the first read of a deferred clip, and freed by ReleaseSamples (see Pending).
  mutable std::vector<float> floats_;
  std::vector<int16_t> pcm16_;
  std::size_t count_ = 0;
  std::unique_ptr<Pending> pending_;
  uint64_t id_ = 0;
};

}  // namespace rb
