// The simulated system: the program's folder as the test gives it, English regional settings,
// Windows-1252, the claims of the Zindles that run in one simulated user session, and the locks
// of the folders they run from.
#pragma once

#include <map>
#include <string>

#include "host/system.h"
#include "sim/sim_ui.h"

namespace zindle::sim {

// A user session: which Zindle holds it, by its window.
struct SimSession {
  SimUi* holder = nullptr;
};

// The folders of the machine, seen from every session and logon on it: which Zindle holds each
// one's lock (Zindle.lock), by its window.
struct SimFolderLocks {
  std::map<std::string, const SimUi*> holders;
};

class SimSystem : public System {
 public:
  // `session` is shared by the Zindles that run together in one user session, `folders` by those
  // of one machine; `ui` is this Zindle's window.
  SimSystem(std::string programFolder, SimSession& session, SimFolderLocks& folders, SimUi& ui)
      : programFolder_(std::move(programFolder)), session_(session), folders_(folders), ui_(ui) {}
  ~SimSystem() override;
  SimSystem(const SimSystem&) = delete;
  SimSystem& operator=(const SimSystem&) = delete;

  std::string ProgramFolder() override { return programFolder_; }
  // English regional settings: "," groups thousands, "." is the decimal point.
  std::string FormatNumber(double value, int decimals, bool grouping) override;
  // Windows-1252, the code page of English and Western European Windows.
  std::string CodePageChar(unsigned char code) override;
  bool ClaimOnlyInstance() override;
  void ShowOtherInstance() override;

 private:
  std::string programFolder_;
  SimSession& session_;
  SimFolderLocks& folders_;
  SimUi& ui_;
};

}  // namespace zindle::sim
