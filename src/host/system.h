// The System seam: what Zindle needs from the operating system beside the desktop and its own
// window: the program's folder, the user's number format and code page, and the claims that make
// this the one Zindle of a user session and of its folder. The real Win32 system and the simulated
// one implement it. Texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace zindle {

// The name of the claim one Zindle holds on its user session.
inline constexpr std::string_view kOneZindleClaim = "Zindle.OneAtATime";
// The file in the program's folder whose lock one Zindle holds, from whichever session or logon.
inline constexpr std::string_view kFolderLockName = "Zindle.lock";

class System {
 public:
  virtual ~System() = default;

  // The folder of the program's executable, ending with the path separator.
  virtual std::string ProgramFolder() = 0;
  // A number with `decimals` decimals and digit grouping by the user's regional settings.
  virtual std::string FormatNumber(double value, int decimals, bool grouping) = 0;
  // The character that `code` stands for in the user's single-byte code page (Windows: the ANSI
  // code page), as UTF-8; U+FFFD where the code page has none.
  virtual std::string CodePageChar(unsigned char code) = 0;

  // Claims the user session for this Zindle, whichever folder it runs from, and its folder,
  // whichever session or logon it runs in: false, having changed nothing, when another Zindle
  // holds either. A folder that takes no file cannot be claimed, and then only the session is.
  // The claims last until the program ends.
  virtual bool ClaimOnlyInstance() = 0;
  // Brings the window of the Zindle that holds the claim to the front.
  virtual void ShowOtherInstance() = 0;
};

}  // namespace zindle
