/*
 * Builds the whole WAV file in memory, a 44-byte header followed by the samples, and then writes
 * it in one go. The Put helpers append fields in file order, so their sequence is the layout.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace rb {
namespace {

// Low byte first, as WAV requires, whatever the machine's own byte order.
void Put16(std::vector<char>& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::vector<char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::string WriteWavFile(const AudioClip& clip, const std::filesystem::path& path) {
  const auto frames = static_cast<uint32_t>(clip.SampleCount());
  const uint32_t dataBytes = frames * 2;
  std::vector<char> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  // Counts what follows this field: the 44-byte header less its first 8 bytes, plus the samples.
  Put32(bytes, 36 + dataBytes);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  Put32(bytes, 16);
  Put16(bytes, 1);  // PCM
  Put16(bytes, 1);  // mono
  Put32(bytes, AudioClip::kSampleRate);
  Put32(bytes, AudioClip::kSampleRate * 2);
  Put16(bytes, 2);
  Put16(bytes, 16);
  PutTag(bytes, "data");
  Put32(bytes, dataBytes);
  for (uint32_t i = 0; i < frames; ++i) {
    const float s = std::clamp(clip.SampleAt(i), -1.0f, 1.0f);
    // Scaling by 32767 keeps both +1 and -1 within 16 bits.
    const auto v = static_cast<int16_t>(std::lround(s * 32767.0f));
    Put16(bytes, static_cast<uint16_t>(v));
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return path.string() + ": cannot create the file";
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) return path.string() + ": cannot write the file";
  return {};
}

}  // namespace rb
