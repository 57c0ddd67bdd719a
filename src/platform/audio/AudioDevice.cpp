/*
 * Picks the output backend: silence on request, otherwise OpenAL with silence as the fallback.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioLog.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlAudioDevice.h"

namespace rb {

std::unique_ptr<AudioDevice> OpenAudioDevice(const AudioDeviceOptions& options) {
  // Asking for silence gives no warning; the one below is for a failed open.
  if (options.backend == AudioBackend::Silent) {
    return std::make_unique<NullAudioDevice>(options.maxVoices);
  }
  std::string error;
  if (auto device = OpenAlAudioDevice::Open(options.deviceName, error)) return device;
  ReportAudioWarning("sound is off: " + error + "; the game runs on in silence");
  return std::make_unique<NullAudioDevice>(options.maxVoices);
}

}  // namespace rb
