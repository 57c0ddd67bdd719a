/*
 * Builds clips from ready samples or from a render function kept for later. A deferred clip's
 * Pending block holds the mutex and flag under which FloatSamples fills, and ReleaseSamples
 * empties, the mutable sample vector of a const clip. The count is fixed at creation, so asking
 * for the length renders nothing.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <utility>

namespace rb {

// Complete only in this file, so code elsewhere cannot make the Token that the public constructor
// demands.
struct AudioClip::Token {};

struct AudioClip::Pending {
  std::mutex mutex;
  bool rendered = false;
  // Kept after rendering: samples let go (ReleaseSamples) are rendered again when read.
  std::function<std::vector<float>()> make;
};

namespace {
// Atomic, so clips made on different threads still get distinct ids.
std::atomic<uint64_t> g_nextClipId{1};
}  // namespace

AudioClip::AudioClip(const Token&, std::string name, SampleFormat format, std::vector<float> floats,
                     std::vector<int16_t> pcm16)
    : name_(std::move(name)),
      format_(format),
      floats_(std::move(floats)),
      pcm16_(std::move(pcm16)),
      count_(format_ == SampleFormat::Float32 ? floats_.size() : pcm16_.size()),
      id_(g_nextClipId.fetch_add(1)) {}

AudioClip::~AudioClip() = default;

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

ClipPtr AudioClip::Deferred(std::string name, std::size_t sampleCount, std::function<std::vector<float>()> make) {
  // Held as non-const until the count and render function are set; returning it converts it to a
  // pointer to const.
  auto clip = std::make_shared<AudioClip>(Token{}, std::move(name), SampleFormat::Float32, std::vector<float>{},
                                          std::vector<int16_t>{});
  clip->count_ = sampleCount;
  clip->pending_ = std::make_unique<Pending>();
  clip->pending_->make = std::move(make);
  return clip;
}

std::size_t AudioClip::SampleCount() const { return count_; }

std::span<const float> AudioClip::FloatSamples() const {
  if (pending_) {
    // The lock is held while make runs, so a second reader waits instead of rendering again. For
    // the same reason make must not read this clip's samples.
    const std::lock_guard lock(pending_->mutex);
    if (!pending_->rendered) {
      std::vector<float> samples = pending_->make ? pending_->make() : std::vector<float>{};
      // If make gives 100 samples for a count of 120, the last 20 become silence; SampleAt relies
      // on this to index up to the count.
      samples.resize(count_, 0.0f);
      for (float& s : samples) {
        if (!std::isfinite(s)) s = 0.0f;
      }
      floats_ = std::move(samples);
      pending_->rendered = true;
    }
  }
  return floats_;
}

void AudioClip::ReleaseSamples() const {
  if (!pending_) return;
  const std::lock_guard lock(pending_->mutex);
  // Swapping with an empty vector gives the memory back, whereas clear() would keep the capacity.
  std::vector<float>().swap(floats_);
  pending_->rendered = false;
}

float AudioClip::SampleAt(std::size_t index) const {
  if (index >= SampleCount()) return 0.0f;
  if (format_ == SampleFormat::Float32) return FloatSamples()[index];
  // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
  return static_cast<float>(pcm16_[index]) / 32768.0f;
}

}  // namespace rb
