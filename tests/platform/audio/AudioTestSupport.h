#pragma once
// Helpers shared by the audio tests: capturing the module's messages, scratch files, clips of a
// known length and simple measurements of rendered samples.
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLog.h"

namespace rb::test {

/// Records every message of the audio module while alive (and keeps them off stderr).
class MessageCapture {
 public:
  MessageCapture() {
    previous_ = SetAudioMessageSink([this](AudioMessageLevel level, std::string_view text) {
      messages.push_back(Message{level, std::string(text)});
    });
  }
  ~MessageCapture() { SetAudioMessageSink(std::move(previous_)); }
  MessageCapture(const MessageCapture&) = delete;
  MessageCapture& operator=(const MessageCapture&) = delete;

  struct Message {
    AudioMessageLevel level;
    std::string text;
  };
  std::vector<Message> messages;

  std::size_t Count(AudioMessageLevel level) const {
    std::size_t n = 0;
    for (const Message& m : messages) n += m.level == level ? 1 : 0;
    return n;
  }

 private:
  AudioMessageSink previous_;
};

/// A fresh folder under the system temp dir, removed with everything in it at the end.
class ScratchDir {
 public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "rb_audio_";
    if (info != nullptr) name += std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  /// Writes `text` to `name` inside the folder and returns its path.
  std::filesystem::path Write(const std::string& name, std::string_view text) const {
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    return file;
  }

 private:
  std::filesystem::path path_;
};

/// A clip `seconds` long of a quiet constant signal (only its length matters to playback tests).
inline ClipPtr ClipOfLength(double seconds, const std::string& name = "test") {
  const auto count = static_cast<std::size_t>(std::llround(seconds * AudioClip::kSampleRate));
  return AudioClip::FromFloat(name, std::vector<float>(count, 0.25f));
}

inline float Peak(const std::vector<float>& s) {
  float peak = 0.0f;
  for (const float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

inline double Rms(const std::vector<float>& s, std::size_t begin = 0, std::size_t end = SIZE_MAX) {
  end = std::min(end, s.size());
  if (begin >= end) return 0.0;
  double sum = 0.0;
  for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(end - begin));
}

/// Frequency (Hz) estimated from sign changes between `begin` and `end` samples.
inline double ZeroCrossingFrequency(const std::vector<float>& s, std::size_t begin, std::size_t end) {
  end = std::min(end, s.size());
  int crossings = 0;
  for (std::size_t i = begin + 1; i < end; ++i) {
    if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++crossings;
  }
  const double seconds = static_cast<double>(end - begin) / AudioClip::kSampleRate;
  return crossings / 2.0 / seconds;
}

/// Mean power at `frequency` Hz (Hann-windowed Goertzel over blocks of `block` samples), for
/// comparing spectra. Longer blocks resolve closer frequencies; shorter ones average noise better.
inline double PowerAt(const std::vector<float>& s, double frequency, std::size_t block = 1024) {
  constexpr double kPi = 3.14159265358979323846;
  const double w = 2.0 * kPi * frequency / AudioClip::kSampleRate;
  const double coeff = 2.0 * std::cos(w);
  double total = 0.0;
  std::size_t blocks = 0;
  for (std::size_t start = 0; start + block <= s.size(); start += block, ++blocks) {
    double s1 = 0.0, s2 = 0.0;
    for (std::size_t i = 0; i < block; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / (block - 1));
      const double s0 = s[start + i] * hann + coeff * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    total += s1 * s1 + s2 * s2 - coeff * s1 * s2;
  }
  return blocks == 0 ? 0.0 : total / static_cast<double>(blocks);
}

inline std::vector<float> SamplesOf(const AudioClip& clip) {
  std::vector<float> out(clip.SampleCount());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = clip.SampleAt(i);
  return out;
}

}  // namespace rb::test
