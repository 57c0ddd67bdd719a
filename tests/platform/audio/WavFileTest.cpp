/*
 * Checks the WAV writer by reading its output back as raw bytes. One test writes a six-sample clip
 * into a scratch directory, loads the file whole, and compares header fields and samples at fixed
 * offsets through two small little-endian readers. The other asks for a path that cannot be opened
 * and looks for that path in the returned error.
 */
#include "platform/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "AudioTestSupport.h"

namespace rb {
namespace {

uint32_t Read32(const std::vector<char>& b, std::size_t at) {
  uint32_t v = 0;
  // Goes from the highest byte down, so the byte at the lowest address ends up lowest. The
  // unsigned cast keeps a negative char from sign-extending over the other bytes.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

int16_t Read16(const std::vector<char>& b, std::size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

TEST(WavFile, WritesMono16BitPcmThatReadsBack) {
  const test::ScratchDir dir;
  const ClipPtr clip = AudioClip::FromFloat("ramp", {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f});
  const auto path = dir.Path() / "ramp.wav";
  ASSERT_EQ(WriteWavFile(*clip, path), "");

  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_EQ(bytes.size(), 44u + 6u * 2u);
  EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
  EXPECT_EQ(Read32(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(Read16(bytes, 22), 1);        // channels
  EXPECT_EQ(Read32(bytes, 24), 44100u);   // rate
  EXPECT_EQ(Read16(bytes, 34), 16);       // bits
  EXPECT_EQ(Read32(bytes, 40), 12u);      // data bytes
  const int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767};  // clamped past full scale
  // The tolerance of 1 allows either rounding: 0.5 times 32767 is 16383.5, so 16383 and 16384 both
  // pass.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(Read16(bytes, 44 + 2 * i), expected[i], 1);
}

TEST(WavFile, UnwritablePathIsNamed) {
  const ClipPtr clip = test::ClipOfLength(0.01);
  const std::string error = WriteWavFile(*clip, "/nonexistent/dir/out.wav");
  EXPECT_NE(error.find("/nonexistent/dir/out.wav"), std::string::npos);
}

}  // namespace
}  // namespace rb
