// A folder of a test's own under the system's temporary folder, removed with everything in it when
// the test is done: a program folder for files prepared before start-up, or written by the program.
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace zindle {

class TempFolder {
 public:
  explicit TempFolder(const std::string& purpose) {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("zindle-" + purpose + "-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // As the program takes its folder: UTF-8, ending with the separator.
  std::string Text() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

}  // namespace zindle
