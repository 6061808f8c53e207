#include "settings/settings_file.h"

#include <fstream>
#include <system_error>

#include "common/atomic_file.h"

namespace zindle {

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
  return WriteFileAtomically(path, {reinterpret_cast<const char*>(codes.Bytes().data()),
                                    static_cast<std::size_t>(kOptionCodeCount)});
}

}  // namespace zindle
