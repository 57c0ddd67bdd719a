/*
 * Makes a uniquely named folder under the system's temporary directory, hands out paths inside it,
 * and clears it away without throwing.
 */
#pragma once
// A fresh folder for one test, removed with everything in it when the test ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace rb::test {

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp overwrites the six X's in this buffer, so path_ is taken after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "rb-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary folder";
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code error;
    // Removal can fail in a folder the test has made unwritable, so the owner's rights come back
    // first.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace rb::test
