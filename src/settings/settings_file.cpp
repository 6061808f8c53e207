#include "settings/settings_file.h"

#include <fstream>
#include <system_error>

namespace zindle {

std::filesystem::path PathFromUtf8(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

OptionCodes LoadSettings(const std::string& folder) {
  const std::filesystem::path path = PathFromUtf8(folder + std::string(kSettingsFileName));
  OptionCodes codes;
  {
    // Opening for appending creates the file, empty, when it does not exist.
    std::ofstream touch(path, std::ios::binary | std::ios::app);
  }
  std::error_code ec;
  const auto length = std::filesystem::file_size(path, ec);
  if (!ec && length == kOptionCodeCount) {
    std::ifstream in(path, std::ios::binary);
    auto& bytes = codes.Bytes();
    in.read(reinterpret_cast<char*>(bytes.data()), kOptionCodeCount);
    if (in.gcount() != kOptionCodeCount) codes = OptionCodes{};
  }
  codes.BringIntoRange();
  return codes;
}

bool SaveSettings(const std::string& folder, const OptionCodes& codes) {
  const std::filesystem::path path = PathFromUtf8(folder + std::string(kSettingsFileName));
  std::filesystem::path temp = path;
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(codes.Bytes().data()), kOptionCodeCount);
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return false;
  }
  return true;
}

}  // namespace zindle
