#!/usr/bin/env bash
# Runs a test on a desktop of its own: a private D-Bus session and a private
# X display (Xvfb), so that Qt's xcb platform and its platform tray are used
# without touching the machine's session. The test brings its own tray host.
set -eu
if [ -z "${CORVANTA_IN_DESKTOP_SESSION:-}" ]; then
  export CORVANTA_IN_DESKTOP_SESSION=1
  exec dbus-run-session -- "$0" "$@"
fi
dir=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT
# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x800x24 3>"$dir/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 200); do
  if grep -q . "$dir/display" 2>/dev/null; then break; fi
  sleep 0.05
done
if ! grep -q . "$dir/display"; then
  echo "Xvfb did not start" >&2
  exit 1
fi
mkdir -m 700 "$dir/run"
export DISPLAY=":$(head -n 1 "$dir/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$dir/run"
# The generic desktop: no desktop-specific theme decides about the tray.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME
status=0
"$@" || status=$?
exit "$status"
