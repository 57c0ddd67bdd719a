#pragma once
// Baked atlases kept on disk: a distance-field bake of the two faces costs over a second of one
// core, while reading the finished atlas back takes milliseconds. A cache file is named by a
// 64-bit FNV-1a hash of the face files' bytes, the bake settings and the file format, so any
// change to a font or a setting bakes afresh; a file that does not read back whole is ignored.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/FontAtlas.h"

namespace rb {

/// The hash of a bake's input: every face file's bytes (in order) and the settings. Empty when a
/// face file cannot be read (the bake then reports it, and nothing is cached).
[[nodiscard]] std::optional<uint64_t> HashFontBakeInput(std::span<const std::string> facePaths,
                                                        const FontAtlasSettings& settings);

/// `directory`/fontatlas-<hash as 16 hex digits>.bin
[[nodiscard]] std::filesystem::path FontAtlasCacheFile(const std::filesystem::path& directory, uint64_t hash);

/// Writes `atlas` to `file` (creating its folder) through a temporary file renamed into place,
/// so a reader never sees half a file; false when it cannot.
bool WriteFontAtlasCache(const std::filesystem::path& file, uint64_t hash, const FontAtlas& atlas);

/// The atlas in `file`, or nothing when the file is missing, was written for another hash, is
/// truncated or does not hold a sound atlas.
[[nodiscard]] std::optional<FontAtlas> ReadFontAtlasCache(const std::filesystem::path& file, uint64_t hash);

/// $XDG_CACHE_HOME/ragbrawl/fonts, else ~/.cache/ragbrawl/fonts; empty when neither is known.
[[nodiscard]] std::filesystem::path DefaultFontCacheDirectory();

}  // namespace rb
