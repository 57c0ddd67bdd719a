/*
 * Plays voices on paper only: StartVoice fills a slot, and Update moves each unpaused voice along
 * its clip, wrapping loops and releasing what has ended. Slots are reused, so a VoiceId pairs a
 * slot index with a generation, and every call that takes an id goes through FindIn, which rejects
 * stale ones. Time passes only in Update; without it a voice that isn't stopped stays active.
 */
#include "platform/audio/NullAudioDevice.h"

#include <cmath>

#include "platform/audio/AudioLog.h"

namespace rb {

template <class Self>
auto* NullAudioDevice::FindIn(Self& self, VoiceId voice) {
  using SlotPtr = decltype(&self.slots_[0]);
  // A failed lookup yields null rather than an error, so setters and StopVoice do nothing on an
  // ended voice and VoiceTime reports 0.
  if (voice.IsEmpty() || voice.index >= self.slots_.size()) return SlotPtr{nullptr};
  auto& slot = self.slots_[voice.index];
  return slot.active && slot.generation == voice.generation ? &slot : SlotPtr{nullptr};
}

NullAudioDevice::Slot* NullAudioDevice::Find(VoiceId voice) { return FindIn(*this, voice); }

const NullAudioDevice::Slot* NullAudioDevice::Find(VoiceId voice) const {
  return FindIn(*this, voice);
}

NullAudioDevice::NullAudioDevice(std::size_t maxVoices) : maxVoices_(maxVoices) {}

VoiceId NullAudioDevice::StartVoice(const ClipPtr& clip, const VoiceParams& params, bool paused) {
  if (!clip || clip->SampleCount() == 0) return {};
  Slot* free = nullptr;
  for (Slot& slot : slots_) {
    if (!slot.active) {
      free = &slot;
      break;
    }
  }
  if (free == nullptr) {
    if (slots_.size() >= maxVoices_) {
      if (!reportedFull_) {
        ReportAudioWarning("all voices are in use; further sounds are skipped until one ends");
        reportedFull_ = true;
      }
      return {};
    }
    // Growing the vector may move every slot, so the index is worked out from the data pointer
    // afterwards, and no Slot pointer may be kept across a StartVoice.
    free = &slots_.emplace_back();
  }
  const auto index = static_cast<uint32_t>(free - slots_.data());
  free->active = true;
  free->state = VoiceState{VoiceId{index, free->generation}, clip, params, 0.0, paused};
  return free->state.id;
}

void NullAudioDevice::SetVoiceParams(VoiceId voice, const VoiceParams& params) {
  if (Slot* slot = Find(voice)) slot->state.params = params;
}

void NullAudioDevice::SetVoicePaused(VoiceId voice, bool paused) {
  if (Slot* slot = Find(voice)) slot->state.paused = paused;
}

void NullAudioDevice::StopVoice(VoiceId voice) {
  if (Slot* slot = Find(voice)) Release(*slot);
}

bool NullAudioDevice::IsVoiceActive(VoiceId voice) const { return Find(voice) != nullptr; }

double NullAudioDevice::VoiceTime(VoiceId voice) const {
  const Slot* slot = Find(voice);
  return slot ? slot->state.time : 0.0;
}

std::size_t NullAudioDevice::ActiveVoiceCount() const {
  std::size_t count = 0;
  for (const Slot& slot : slots_) count += slot.active ? 1 : 0;
  return count;
}

void NullAudioDevice::Update(double dt) {
  if (!std::isfinite(dt) || dt <= 0.0) return;
  clock_ += dt;
  for (Slot& slot : slots_) {
    if (!slot.active || slot.state.paused) continue;
    VoiceState& v = slot.state;
    const double length = v.clip->Length();
    v.time += dt * static_cast<double>(v.params.pitch);
    if (v.time < length) continue;
    if (v.params.loop) {
      // Keeps the overshoot, so loops don't drift: a 2 s clip at 1.9 s, advanced 0.1 s at pitch 3,
      // reaches 2.2 s and continues from 0.2 s.
      v.time = std::fmod(v.time, length);
    } else {
      Release(slot);
    }
  }
  // Rearms the warning once a voice is free, so each spell of being full is reported once instead
  // of on every skipped sound.
  if (ActiveVoiceCount() < maxVoices_) reportedFull_ = false;
}

std::vector<NullAudioDevice::VoiceState> NullAudioDevice::ActiveVoices() const {
  std::vector<VoiceState> out;
  for (const Slot& slot : slots_) {
    if (slot.active) out.push_back(slot.state);
  }
  return out;
}

void NullAudioDevice::Release(Slot& slot) {
  slot.active = false;
  // Resetting the state also drops this slot's reference to the clip.
  slot.state = VoiceState{};
  // Ids handed out for the old voice stop matching here. Zero is skipped when the counter wraps,
  // so a live slot never carries it.
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
}

}  // namespace rb
