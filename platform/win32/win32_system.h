// The real system: the program's folder from the executable's path, the user's regional settings
// and ANSI code page, a named mutex of the user session that lets one Zindle run at a time in it,
// and the lock of a file in the program's folder that lets one Zindle use the folder at a time.
#pragma once

#include <string>

#include "host/system.h"
#include "platform/win32/win32_api.h"

namespace zindle::win32 {

class Win32System : public System {
 public:
  Win32System() = default;
  ~Win32System() override;
  Win32System(const Win32System&) = delete;
  Win32System& operator=(const Win32System&) = delete;

  std::string ProgramFolder() override;
  std::string FormatNumber(double value, int decimals, bool grouping) override;
  std::string CodePageChar(unsigned char code) override;
  bool ClaimOnlyInstance() override;
  void ShowOtherInstance() override;

 private:
  // Locks Zindle.lock in the program's folder: false when another Zindle holds its lock.
  bool ClaimFolder();

  HANDLE claim_ = nullptr;
  HANDLE folderLock_ = INVALID_HANDLE_VALUE;
};

}  // namespace zindle::win32
