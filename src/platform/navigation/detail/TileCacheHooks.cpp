/*
 * Supplies the tile cache with its layer codec and its polygon flagging step. The compressor
 * gathers literals until a run of at least three equal bytes appears, then writes both in the form
 * that decompress reads back, so the two must change together. Neither class holds state between
 * calls.
 */
#include "platform/navigation/detail/TileCacheHooks.h"

#include <cstring>

namespace rb::nav_detail {

namespace {

constexpr int kMaxLiteral = 128;
// A run costs two bytes, so repeating a byte twice saves nothing and stays literal. The longest
// run, 130, encodes as 128 + 130 - 3 = 255, the top of a byte.
constexpr int kMinRun = 3;
constexpr int kMaxRun = 130;

}  // namespace

// For 300 bytes this gives 300 + 3 + 1 = 304, the last byte being spare.
int RunLengthCompressor::maxCompressedSize(const int bufferSize) {
  // Worst case is all literals: one control byte per 128 bytes.
  return bufferSize + (bufferSize + kMaxLiteral - 1) / kMaxLiteral + 1;
}

dtStatus RunLengthCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                       const int maxCompressedSize, int* compressedSize) {
  int in = 0;
  int out = 0;
  int literalStart = 0;
  // Writes the waiting bytes up to `end` in chunks: 200 literals become 128 and 72, with control
  // bytes 127 and 71.
  const auto flushLiterals = [&](int end) -> bool {
    while (literalStart < end) {
      const int n = end - literalStart < kMaxLiteral ? end - literalStart : kMaxLiteral;
      if (out + 1 + n > maxCompressedSize) return false;
      compressed[out++] = static_cast<unsigned char>(n - 1);
      std::memcpy(compressed + out, buffer + literalStart, static_cast<size_t>(n));
      out += n;
      literalStart += n;
    }
    return true;
  };
  while (in < bufferSize) {
    int run = 1;
    while (in + run < bufferSize && run < kMaxRun && buffer[in + run] == buffer[in]) ++run;
    if (run >= kMinRun) {
      // Waiting literals go out first to keep the input order. AAAAAB becomes 130, A, 0, B.
      if (!flushLiterals(in) || out + 2 > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
      compressed[out++] = static_cast<unsigned char>(128 + run - kMinRun);
      compressed[out++] = buffer[in];
      in += run;
      literalStart = in;
    } else {
      in += run;
    }
  }
  if (!flushLiterals(bufferSize)) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  *compressedSize = out;
  return DT_SUCCESS;
}

dtStatus RunLengthCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                         unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
  int in = 0;
  int out = 0;
  while (in < compressedSize) {
    const int control = compressed[in++];
    if (control < 128) {
      const int n = control + 1;
      // Lengths are checked before each copy, so truncated or oversized data fails without
      // overrunning either buffer. `bufferSize` is then left unset.
      if (in + n > compressedSize || out + n > maxBufferSize) return DT_FAILURE | DT_INVALID_PARAM;
      std::memcpy(buffer + out, compressed + in, static_cast<size_t>(n));
      in += n;
      out += n;
    } else {
      const int n = control - 128 + kMinRun;
      if (in >= compressedSize || out + n > maxBufferSize) return DT_FAILURE | DT_INVALID_PARAM;
      std::memset(buffer + out, compressed[in++], static_cast<size_t>(n));
      out += n;
    }
  }
  *bufferSize = out;
  return DT_SUCCESS;
}

// Other areas get no flags, so a query filter that includes kWalkableFlag passes them over.
void WalkableFlagsProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i)
    polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? kWalkableFlag : 0;
}

}  // namespace rb::nav_detail
