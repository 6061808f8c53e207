#!/usr/bin/env bash
# Every include of the core points down its layers: common, data, settings, host, desktop, then
# rest and play side by side, then app. Prints each include that points up or sideways. And
# nothing under play, desktop or rest writes the status line or the record: they tell what
# happens, and the main window writes it; in the app, only the Reporter writes them. And only the
# platform's message loop handles window messages. And the compiler's, processor's and system's
# own attributes, builtins, pragmas and conditionals appear in src/common/portable.{h,cpp} alone.
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A below=(
  [common]="common" [data]="common data" [settings]="common data settings"
  [host]="common data settings host" [desktop]="common data settings host desktop"
  [rest]="common data settings host desktop rest" [play]="common data settings host desktop play"
  [app]="common data settings host desktop rest play app")
status=0
for module in "${!below[@]}"; do
  allowed=$(tr ' ' '|' <<<"${below[$module]}")
  if grep -rnE '#include "[a-z_]+/' "src/$module" | grep -vE "#include \"($allowed)/"; then
    status=1
  fi
done
if ((status)); then echo "check-layers: the includes above point up the layers" >&2; fi
if grep -rnE 'host/main_view\.h|host/event_log\.h|Label::|ShowIfDifferent|SetBold|SetWindowColours|[.>]Write\(' \
  src/play src/desktop src/rest; then
  echo "check-layers: the lines above write the status line or the record below the app" >&2
  status=1
fi
# In the app, the Reporter alone makes the status line and the record, from the values it is told.
if grep -rnE 'Label::Info|[.>]Write\(' src/app | grep -vE '^src/app/report\.(h|cpp):'; then
  echo "check-layers: the lines above write the status line or the record outside the Reporter" >&2
  status=1
fi
# The message loop never nests: the platform's loop (Win32Ui::Pass, SimUi::Pass) is the only code
# that handles window messages; the core hands control back to it (Ui::ResumeAfter) and never
# handles them itself.
if grep -rnE 'PeekMessage|GetMessage|DispatchMessage|TranslateMessage|WaitMessage|MsgWaitFor' \
  src platform sim | grep -vE '^platform/win32/win32_ui\.cpp:'; then
  echo "check-layers: the lines above handle window messages outside the platform's loop" >&2
  status=1
fi
if grep -rnE 'PumpEvents|WaitForEvents|DispatchDue' src platform sim |
  grep -vE '^sim/sim_ui\.(h|cpp):'; then
  echo "check-layers: the lines above handle events outside the simulated platform's loop" >&2
  status=1
fi
if grep -rnE '__attribute__|__builtin_|\[\[(gnu|clang|msvc)::|#pragma (GCC|clang|warning)|_Pragma|__declspec|__forceinline|(defined\(|#ifn?def )(__GNUC__|__clang__|_MSC_VER|_WIN32|__linux__|__x86_64__|__SSE2__|_M_X64)' \
  src | grep -vE '^src/common/portable\.(h|cpp):'; then
  echo "check-layers: the lines above use the compiler or system outside src/common/portable" >&2
  status=1
fi
exit $status
