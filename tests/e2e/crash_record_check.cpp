// An unhandled C++ exception left to the crash record: installs the record first thing, as
// Zindle.exe does, then throws a std::runtime_error that no catch takes. With the argument
// "noexcept" the exception leaves a function that may not throw instead, so that std::terminate is
// called before the search for a catch reaches the top. Writes Zindle.log and Zindle.dmp beside
// itself and ends as the system ends a crashed program.
#include <cwchar>
#include <stdexcept>

#include "platform/win32/crash_record.h"

namespace {

[[gnu::noinline]] void Throw() {
  throw std::runtime_error("nobody catches this");
}

[[gnu::noinline]] void MayNotThrow() noexcept {
  Throw();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  zindle::win32::InstallCrashRecord();
  if (argc > 1 && std::wcscmp(argv[1], L"noexcept") == 0) {
    MayNotThrow();
  } else {
    Throw();
  }
  return 0;
}
