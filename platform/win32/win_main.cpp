// Zindle.exe: the real desktop and window around the same Main that the simulated platform runs.
#include "app/main_window.h"
#include "platform/win32/crash_record.h"
#include "platform/win32/win32_api.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_system.h"
#include "platform/win32/win32_ui.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  zindle::win32::InstallCrashRecord();  // before anything else can go wrong
  zindle::win32::Win32Desktop desktop;
  zindle::win32::Win32Ui ui(instance);
  ui.CountTimeIn(&desktop.Account());
  zindle::win32::Win32System system;
  zindle::Main main(ui, desktop, system);
  main.ClaimSession();
  if (!ui.Create(main)) return 1;
  main.OnLoad();  // sizes and places the window before anyone sees it
  ui.Show(showCommand);
  return ui.RunMessageLoop();
}
