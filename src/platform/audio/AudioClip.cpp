/*
 * Builds clips in one of two sample formats and reads either back as floats. The factories fill
 * one vector and leave the other empty, and the format tag tells the readers which one holds the
 * data.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <cmath>
#include <utility>

namespace rb {

// Defined in this file alone, so other code cannot make one and must use the factories, while
// make_shared can still reach the public constructor.
struct AudioClip::Token {};

namespace {
// Starts at 1, so no clip gets id 0.
std::atomic<uint64_t> g_nextClipId{1};
}  // namespace

AudioClip::AudioClip(const Token&, std::string name, SampleFormat format, std::vector<float> floats,
                     std::vector<int16_t> pcm16)
    : name_(std::move(name)),
      format_(format),
      floats_(std::move(floats)),
      pcm16_(std::move(pcm16)),
      id_(g_nextClipId.fetch_add(1)) {}

ClipPtr AudioClip::FromFloat(std::string name, std::vector<float> samples) {
  for (float& s : samples) {
    if (!std::isfinite(s)) s = 0.0f;
  }
  return std::make_shared<const AudioClip>(Token{}, std::move(name), SampleFormat::Float32,
                                           std::move(samples), std::vector<int16_t>{});
}

ClipPtr AudioClip::FromPcm16(std::string name, std::vector<int16_t> samples) {
  return std::make_shared<const AudioClip>(Token{}, std::move(name), SampleFormat::Pcm16,
                                           std::vector<float>{}, std::move(samples));
}

std::size_t AudioClip::SampleCount() const {
  return format_ == SampleFormat::Float32 ? floats_.size() : pcm16_.size();
}

float AudioClip::SampleAt(std::size_t index) const {
  if (index >= SampleCount()) return 0.0f;
  if (format_ == SampleFormat::Float32) return floats_[index];
  // Maps -32768 to -1, 16384 to 0.5 and 32767 to just under 1.
  return static_cast<float>(pcm16_[index]) / 32768.0f;
}

}  // namespace rb
