#!/usr/bin/env bash
# Runs a test, as root, in a network and mount namespace of its own, so that
# nothing it starts (the client, the tunnel service, the engine) can reach the
# machine's network or its runtime state: the namespace has only a loopback
# link, and /run is an empty tmpfs of the namespace's (no /run/corvanta of the
# machine, no system bus of the machine, its own /run/netns). Both go away
# with the test. Without root the test runs as it is: it cannot change the
# machine then.
set -eu
if [ "$(id -u)" != 0 ] || [ -n "${CORVANTA_ISOLATED:-}" ]; then
  exec "$@"
fi
if [ -z "${CORVANTA_ISOLATING:-}" ]; then
  if ! unshare --net --mount --propagation private true 2>/dev/null; then
    echo "isolated.sh: cannot make a network and mount namespace; not running $1" >&2
    exit 1
  fi
  export CORVANTA_ISOLATING=1
  exec unshare --net --mount --propagation private -- "$0" "$@"
fi
unset CORVANTA_ISOLATING
export CORVANTA_ISOLATED=1
mount -t tmpfs -o mode=0755,nosuid,nodev corvanta-test-run /run
ip link set lo up
exec "$@"
