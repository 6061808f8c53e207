#!/usr/bin/env bash
# Every include of the core points down its layers: common, data, settings, host, desktop, then
# rest and play side by side, then app. Prints each include that points up or sideways.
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
exit $status
