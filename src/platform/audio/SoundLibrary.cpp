/*
 * Fills a map of clips from a folder in three stages: list the recipe files, synthesise each in
 * its own task, then collect the results on the calling thread. Only that last stage writes to the
 * map, so the tasks share no library state.
 */
#include "platform/audio/SoundLibrary.h"

#include <algorithm>
#include <future>
#include <system_error>

#include "platform/audio/AudioLog.h"
#include "platform/audio/SoundRecipeLoader.h"

namespace rb {

LibraryLoadReport SoundLibrary::LoadDirectory(const std::filesystem::path& directory) {
  LibraryLoadReport report;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  }
  // A listing that breaks off partway loads nothing, even if some files were already found.
  if (ec) {
    report.errors.push_back(directory.string() + ": cannot list the folder: " + ec.message());
    ReportAudioWarning(report.errors.back());
    return report;
  }
  // Folder order is unspecified; sorting makes warnings and errors come out in the same order each
  // run.
  std::sort(files.begin(), files.end());

  std::vector<std::future<ClipResult>> pending;
  pending.reserve(files.size());
  for (const std::filesystem::path& file : files) {
    const auto load = [file] { return LoadSoundRecipe(file); };
    try {
      pending.push_back(std::async(std::launch::async, load));
    } catch (const std::system_error&) {
      // A deferred task runs inside get() below, on this thread, so the file still loads, only
      // later.
      pending.push_back(std::async(std::launch::deferred, load));  // no thread to spare
    }
  }
  // Both lists were filled in the same order, so result i belongs to file i whichever task
  // finishes first.
  for (std::size_t i = 0; i < files.size(); ++i) {
    ClipResult result = pending[i].get();
    if (result.IsOk()) {
      // "laser.json" becomes "laser", replacing a clip of that name; other clips already in the
      // library stay.
      clips_[files[i].stem().string()] = std::move(result.clip);
      ++report.loaded;
    } else {
      ReportAudioWarning(result.error);
      report.errors.push_back(std::move(result.error));
    }
  }
  return report;
}

void SoundLibrary::Add(const std::string& name, ClipPtr clip) {
  if (clip) {
    clips_[name] = std::move(clip);
  } else {
    clips_.erase(name);
  }
}

ClipPtr SoundLibrary::Find(std::string_view name) const {
  // The map's transparent comparison lets a string_view be looked up without building a string.
  const auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> SoundLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(clips_.size());
  for (const auto& [name, clip] : clips_) names.push_back(name);
  return names;
}

}  // namespace rb
