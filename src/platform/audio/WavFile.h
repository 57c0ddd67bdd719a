#pragma once
// Writing clips as WAV files, to listen to and measure what the recipes make.
#include <filesystem>
#include <string>

#include "platform/audio/AudioClip.h"

namespace rb {

/// Writes `clip` as a mono 16-bit PCM WAV at 44100 Hz (samples clamped to [-1, 1]). Returns an
/// empty string on success, else what went wrong, naming the file.
[[nodiscard]] std::string WriteWavFile(const AudioClip& clip, const std::filesystem::path& path);

}  // namespace rb
