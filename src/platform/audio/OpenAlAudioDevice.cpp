/*
 * Plays clips through a pool of OpenAL sources that grows on demand and reuses its slots.
 * StartVoice takes a free slot, uploads the clip into a cached buffer and returns an index with a
 * generation; later calls go through Find, which turns down an id once its slot has been released.
 * Update has to run regularly: it frees the slots of sounds that have ended, then deletes buffers
 * whose clip is gone. The context that Open makes current must stay current until Impl is torn
 * down.
 */
#include "platform/audio/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioLog.h"

namespace rb {
namespace {

// OpenAL has one current context per process, so a second device would steal the first's.
std::atomic<bool> g_deviceOpen{false};

struct DeviceCloser {
  void operator()(ALCdevice* device) const { alcCloseDevice(device); }
};
struct ContextDestroyer {
  // A context must not be current while it is destroyed, so it is detached first.
  void operator()(ALCcontext* context) const {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
  }
};

constexpr float kMaxGain = 4.0f;

}  // namespace

struct OpenAlAudioDevice::Impl {
  struct Voice {
    ALuint source = 0;
    // Goes up at each release: an id {3, 1} stops matching once slot 3 moves on to generation 2,
    // even if another sound is playing there.
    uint32_t generation = 1;
    bool active = false;
    bool paused = false;
    bool started = false;  // alSourcePlay was called at least once since the voice began
    ClipPtr clip;
  };
  struct Buffer {
    ALuint buffer = 0;
    // Weak, so the cache does not keep a clip alive; Update deletes the buffer once this has
    // expired and no voice uses it.
    std::weak_ptr<const AudioClip> clip;
    int users = 0;
  };

  std::unique_ptr<ALCdevice, DeviceCloser> device;
  std::unique_ptr<ALCcontext, ContextDestroyer> context;
  bool floatFormat = false;
  bool canDetectDisconnect = false;
  bool reportedDisconnect = false;
  bool reportedFull = false;
  std::size_t maxVoices = 0;
  // Slots are never removed, since ids hold indices into this vector. Growing it can move the
  // elements, so a Voice pointer must not be kept across a call to FreeVoice.
  std::vector<Voice> voices;
  std::unordered_map<uint64_t, Buffer> buffers;

  // The order matters: sources let go of their buffers before those are deleted, both need the
  // current context, and the context goes before its device. The open flag is cleared last, so
  // another Open cannot start while this device is still closing.
  ~Impl() {
    for (Voice& v : voices) {
      if (v.active) Release(v);
      alDeleteSources(1, &v.source);
    }
    for (auto& [id, b] : buffers) alDeleteBuffers(1, &b.buffer);
    context.reset();
    device.reset();
    g_deviceOpen = false;
  }

  Voice* Find(VoiceId id) {
    if (id.IsEmpty() || id.index >= voices.size()) return nullptr;
    Voice& v = voices[id.index];
    return v.active && v.generation == id.generation ? &v : nullptr;
  }

  static ALint State(const Voice& v) {
    // Stopped is the answer if the query fails, so such a voice counts as ended.
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state;
  }

  static bool IsActive(const Voice& v) {
    // A voice started held has never been played, so OpenAL's state says nothing about it yet.
    if (!v.started) return v.active;
    const ALint state = State(v);
    return state == AL_PLAYING || state == AL_PAUSED;
  }

  ALuint BufferFor(const ClipPtr& clip) {
    auto it = buffers.find(clip->Id());
    if (it != buffers.end()) return it->second.buffer;
    ALuint buffer = 0;
    // Clears any older error, so that the checks below speak for the calls made here.
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const auto rate = static_cast<ALsizei>(AudioClip::kSampleRate);
    if (clip->Format() == SampleFormat::Pcm16) {
      const auto pcm = clip->Pcm16Samples();
      alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size_bytes()), rate);
    } else if (floatFormat) {
      const auto samples = clip->FloatSamples();
      alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, samples.data(),
                   static_cast<ALsizei>(samples.size_bytes()), rate);
    } else {
      const auto samples = clip->FloatSamples();
      std::vector<int16_t> pcm(samples.size());
      for (std::size_t i = 0; i < pcm.size(); ++i) {
        // Clamping comes first because 1.2 would scale to about 39320, beyond int16_t. 0.5 becomes
        // 16384 and -1 becomes -32767.
        const float s = std::clamp(samples[i], -1.0f, 1.0f);
        pcm[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
      }
      alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                   static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), rate);
    }
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      return 0;
    }
    // OpenAL keeps its own copy for as long as the clip lives; a song held twice cost megabytes.
    clip->ReleaseSamples();
    buffers.emplace(clip->Id(), Buffer{buffer, clip, 0});
    return buffer;
  }

  static void Apply(const Voice& v, const VoiceParams& p) {
    alSourcef(v.source, AL_GAIN, std::clamp(p.gain, 0.0f, kMaxGain));
    alSourcef(v.source, AL_PITCH, std::max(p.pitch, 0.01f));
    alSourcei(v.source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // Listener-relative, and OpenAL looks down -z where we look down +z.
    alSource3f(v.source, AL_POSITION, p.direction.x, p.direction.y, -p.direction.z);
  }

  // Ends a voice and makes its slot reusable. Detaching the buffer matters because OpenAL refuses
  // to delete one that a source still holds.
  void Release(Voice& v) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    if (v.clip) {
      auto it = buffers.find(v.clip->Id());
      if (it != buffers.end()) --it->second.users;
    }
    v.clip.reset();
    v.active = false;
    v.paused = false;
    v.started = false;
    ++v.generation;
    if (v.generation == 0) v.generation = 1;
  }

  // Looks for an idle slot first and creates a source only when there is none. The slot stays idle
  // until StartVoice marks it active, so a start that fails later leaves it free for the next.
  Voice* FreeVoice() {
    for (Voice& v : voices) {
      if (!v.active) return &v;
    }
    if (voices.size() >= maxVoices) return nullptr;
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
      maxVoices = voices.size();  // the device has no more to give
      return nullptr;
    }
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    // The default maximum is 1, which would cut a gain of 2 down to 1.
    alSourcef(source, AL_MAX_GAIN, kMaxGain);
    Voice& v = voices.emplace_back();
    v.source = source;
    return &v;
  }
};

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(const std::string& deviceName,
                                                           std::string& error) {
  // Impl is created only after the flag is won, because its destructor clears the flag; a refused
  // second Open must leave it set.
  if (g_deviceOpen.exchange(true)) {
    error = "an OpenAL device is already open in this process";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->device.reset(alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str()));
  if (!impl->device) {
    error = deviceName.empty() ? "no default output device"
                               : "cannot open output device '" + deviceName + "'";
    return nullptr;  // Impl's destructor clears the open flag
  }
  impl->context.reset(alcCreateContext(impl->device.get(), nullptr));
  if (!impl->context || alcMakeContextCurrent(impl->context.get()) != ALC_TRUE) {
    error = "cannot create an OpenAL context on the output device";
    return nullptr;
  }
  // We attenuate and blend ourselves (AudioSystem); OpenAL only pans by direction.
  alDistanceModel(AL_NONE);
  alDopplerFactor(0.0f);
  impl->floatFormat = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
  impl->canDetectDisconnect =
      alcIsExtensionPresent(impl->device.get(), "ALC_EXT_disconnect") == ALC_TRUE;
  ALCint monoSources = 0;
  alcGetIntegerv(impl->device.get(), ALC_MONO_SOURCES, 1, &monoSources);
  // If the device reports no count, 256 is just a ceiling: FreeVoice lowers it when OpenAL refuses
  // another source.
  impl->maxVoices = monoSources > 0 ? static_cast<std::size_t>(monoSources) : 256;
  return std::make_unique<OpenAlAudioDevice>(std::move(impl));
}

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlAudioDevice::~OpenAlAudioDevice() = default;

VoiceId OpenAlAudioDevice::StartVoice(const ClipPtr& clip, const VoiceParams& params, bool paused) {
  if (!clip || clip->SampleCount() == 0) return {};
  Impl::Voice* v = impl_->FreeVoice();
  if (v == nullptr) {
    if (!impl_->reportedFull) {
      ReportAudioWarning("all voices are in use; further sounds are skipped until one ends");
      impl_->reportedFull = true;
    }
    return {};
  }
  const ALuint buffer = impl_->BufferFor(clip);
  if (buffer == 0) {
    ReportAudioWarning("cannot upload clip '" + clip->Name() + "' to the output device");
    return {};
  }
  alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
  ++impl_->buffers[clip->Id()].users;
  // Set before playing, so the first samples do not come out with the settings of the slot's last
  // sound.
  Impl::Apply(*v, params);
  v->active = true;
  v->clip = clip;
  v->paused = paused;
  v->started = !paused;
  if (!paused) alSourcePlay(v->source);
  return VoiceId{static_cast<uint32_t>(v - impl_->voices.data()), v->generation};
}

void OpenAlAudioDevice::SetVoiceParams(VoiceId voice, const VoiceParams& params) {
  if (Impl::Voice* v = impl_->Find(voice)) Impl::Apply(*v, params);
}

void OpenAlAudioDevice::SetVoicePaused(VoiceId voice, bool paused) {
  Impl::Voice* v = impl_->Find(voice);
  // Playing a source that is already playing or has stopped would start it again from the
  // beginning, so unchanged and ended voices are left alone.
  if (v == nullptr || v->paused == paused || !Impl::IsActive(*v)) return;
  v->paused = paused;
  if (paused) {
    alSourcePause(v->source);
  } else {
    alSourcePlay(v->source);  // resumes a paused source, starts an initial one
    v->started = true;
  }
}

void OpenAlAudioDevice::StopVoice(VoiceId voice) {
  if (Impl::Voice* v = impl_->Find(voice)) impl_->Release(*v);
}

bool OpenAlAudioDevice::IsVoiceActive(VoiceId voice) const {
  const Impl::Voice* v = impl_->Find(voice);
  return v != nullptr && Impl::IsActive(*v);
}

// Position within the clip's buffer, so it jumps back when a looping voice wraps. A voice started
// held gives 0 until it is resumed.
double OpenAlAudioDevice::VoiceTime(VoiceId voice) const {
  const Impl::Voice* v = impl_->Find(voice);
  if (v == nullptr || !Impl::IsActive(*v)) return 0.0;
  ALfloat seconds = 0.0f;
  alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

std::size_t OpenAlAudioDevice::ActiveVoiceCount() const {
  std::size_t count = 0;
  for (const Impl::Voice& v : impl_->voices) count += v.active && Impl::IsActive(v) ? 1 : 0;
  return count;
}

void OpenAlAudioDevice::Update(double /*dt*/) {
  for (Impl::Voice& v : impl_->voices) {
    if (v.active && !Impl::IsActive(v)) impl_->Release(v);
  }
  // Runs after the voices are released, because that lowers the user counts and drops their hold
  // on the clips.
  for (auto it = impl_->buffers.begin(); it != impl_->buffers.end();) {
    if (it->second.users <= 0 && it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = impl_->buffers.erase(it);
    } else {
      ++it;
    }
  }
  if (impl_->reportedFull && ActiveVoiceCount() < impl_->maxVoices) impl_->reportedFull = false;
  if (impl_->canDetectDisconnect && !impl_->reportedDisconnect) {
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(impl_->device.get(), ALC_CONNECTED, 1, &connected);
    if (connected != ALC_TRUE) {
      // OpenAL stops every source, so sounds read as ended and the game carries on in silence.
      ReportAudioWarning("the output device was disconnected; sound is off until restart");
      impl_->reportedDisconnect = true;
    }
  }
}

}  // namespace rb
