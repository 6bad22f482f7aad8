#!/usr/bin/env bash
# Runs a test inside a private D-Bus session with an unlocked keyring daemon,
# so that the protected store talks to a real Secret Service.
set -eu
if [ -z "${CORVANTA_IN_KEYRING_SESSION:-}" ]; then
  export CORVANTA_IN_KEYRING_SESSION=1
  exec dbus-run-session -- "$0" "$@"
fi
home=$(mktemp -d)
keyring_pid=""
cleanup() {
  if [ -n "$keyring_pid" ] && [ "$keyring_pid" -gt 0 ] 2>/dev/null; then kill "$keyring_pid" 2>/dev/null || true; fi
  rm -rf "$home"
}
trap cleanup EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# A throwaway password unlocks (and creates) the login keyring of this session.
eval "$(printf 'throwaway-test-password' | gnome-keyring-daemon --unlock --components=secrets)"
keyring_pid="${GNOME_KEYRING_PID:-$(pgrep -n -u "$(id -u)" gnome-keyring-d || true)}"
status=0
"$@" || status=$?
exit "$status"
