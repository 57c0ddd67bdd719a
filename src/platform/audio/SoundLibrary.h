#pragma once
// The game's clips by name, synthesised from a folder of recipe files at start-up.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace rb {

/// What a directory load did.
struct [[nodiscard]] LibraryLoadReport {
  std::size_t loaded = 0;
  std::vector<std::string> errors;  ///< one per file that failed, naming the file

  bool IsOk() const { return errors.empty(); }
};

class SoundLibrary {
 public:
  /// Loads every *.json directly inside `directory` (sounds and songs; subfolders such as
  /// instruments/ are left alone), each named by its file stem. A file that fails is skipped and
  /// reported, as a warning and in the report; the others still load. Recipes are synthesised
  /// in parallel.
  LibraryLoadReport LoadDirectory(const std::filesystem::path& directory);

  /// Adds `clip` under `name`, replacing any clip of that name; a null clip removes the name.
  void Add(const std::string& name, ClipPtr clip);
  /// The clip called `name`; null when there is none.
  ClipPtr Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  /// Every name, sorted.
  std::vector<std::string> Names() const;
  std::size_t Size() const { return clips_.size(); }
  void Clear() { clips_.clear(); }

 private:
  std::map<std::string, ClipPtr, std::less<>> clips_;
};

}  // namespace rb
