#include "common/atomic_file.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>
#include <utility>

#include "common/portable.h"

namespace zindle {
namespace {

AtomicWriteProbe& Probe() {
  static AtomicWriteProbe probe;
  return probe;
}

// "<name>.<16 hex digits>.tmp" beside `path`, created empty; an empty path when none could be.
std::filesystem::path NewTemporaryBeside(const std::filesystem::path& path) {
  thread_local std::mt19937_64 random{[] {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
  }()};
  // A name taken already (another writer's temporary, one left behind by a writer that was
  // stopped) is passed over; a folder that refuses new files refuses every name, so a few tries
  // are enough.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::uint64_t n = Probe().name ? Probe().name() : random();
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(n));
    std::filesystem::path temp = path;
    temp += suffix;
    if (CreateNewEmptyFile(temp)) return temp;  // this write's alone
    std::error_code ec;
    if (!std::filesystem::exists(temp, ec)) break;  // not a taken name: the folder refuses
  }
  return {};
}

}  // namespace

std::filesystem::path PathFromUtf8(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

void SetAtomicWriteProbe(AtomicWriteProbe probe) {
  Probe() = std::move(probe);
}

bool FolderTakesNewFiles(const std::filesystem::path& folder) {
  // Every file Zindle keeps is written through a new temporary file beside it.
  const std::filesystem::path temp = NewTemporaryBeside(folder / "Zindle");
  if (temp.empty()) return false;
  std::error_code ignored;
  std::filesystem::remove(temp, ignored);
  return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path temp = NewTemporaryBeside(path);
  if (temp.empty()) return false;
  std::error_code ignored;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) {
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      out.close();
    }
    if (!out || (Probe().written && !Probe().written(temp))) {
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ignored);
    return false;
  }
  return true;
}

}  // namespace zindle
