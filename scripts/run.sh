#!/usr/bin/env bash
# Installs what is missing, builds the client and runs it against the
# development backend, with a real WireGuard server behind CONNECT.
#
# Two network namespaces of our own keep everything off the machine's own
# network: the development backend (with its WireGuard server) runs in one,
# the client in the other, joined by a veth pair. Both are removed when the
# client exits. Needs root (namespaces and the tunnel service); started with
# sudo, the window runs as the invoking user and only the tunnel service
# (corvanta-tunneld) runs as root. The service is started by a system bus of
# the demo's own (with polkitd) inside a mount namespace of its own, so that
# the machine's system bus is never touched.
set -euo pipefail
cd "$(dirname "$0")/.."

# Say what is missing before installing or building anything.
if [ "$(id -u)" -ne 0 ]; then
  echo "run.sh needs root for its network namespaces and the tunnel service: sudo bash scripts/run.sh" >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh needs a display for the window: run it in a desktop session, or as: xvfb-run -a bash scripts/run.sh" >&2
  exit 1
fi

server_ns=corvanta-demo-server
client_ns=corvanta-demo-client
server_ip=10.231.0.1
client_ip=10.231.0.2
wg_name=cvdemo-srv

if [ "${CORVANTA_DEMO_MOUNTS:-}" != "private" ]; then
  bash scripts/setup.sh
  cmake -S . -B build-demo -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANTA_BUILD_TESTS=OFF \
    -DCORVANTA_BACKEND_BASE_ADDRESS="http://$server_ip:18080" \
    -DCORVANTA_GEOIP_SERVICE_ADDRESS="http://$server_ip:18081" \
    -DCORVANTA_IP_ECHO_SERVICE_ADDRESS="http://$server_ip:18082/" \
    -DCORVANTA_WEBSITE_BASE_ADDRESS="http://$server_ip:18083"
  cmake --build build-demo -j "$(nproc)"
  # The rest runs in a mount namespace of its own, where /run/dbus and the
  # polkit actions and rules are the demo's.
  CORVANTA_DEMO_MOUNTS=private exec unshare --mount --propagation private bash "$0" "$@"
fi

server_pid=""
polkit_pid=""
demo_dir=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  [ -n "$polkit_pid" ] && kill "$polkit_pid" 2>/dev/null && wait "$polkit_pid" 2>/dev/null || true
  # The client's tunnel outlives the client by design; the demo namespace does
  # not. Its processes include the demo's bus and the tunnel service.
  # The service empties and removes its group of apps that bypass the VPN
  # (on the machine's cgroup hierarchy) as it stops: it is given the time.
  local pids
  pids=$(ip netns pids "$client_ns" 2>/dev/null || true)
  if [ -n "$pids" ]; then
    kill $pids 2>/dev/null || true
    for _ in $(seq 50); do
      [ -z "$(ip netns pids "$client_ns" 2>/dev/null)" ] && break
      sleep 0.1
    done
  fi
  ip netns del "$client_ns" 2>/dev/null || true
  ip netns del "$server_ns" 2>/dev/null || true
  rm -f "/var/run/wireguard/$wg_name.sock" /var/run/wireguard/corvanta0.sock
  if [ -n "$demo_dir" ]; then
    for target in /etc/polkit-1/rules.d /usr/share/polkit-1/actions /run/dbus; do
      umount "$target" 2>/dev/null || true
    done
    rm -rf "$demo_dir"
  fi
  return 0
}
trap cleanup EXIT
cleanup

ip netns add "$server_ns"
ip netns add "$client_ns"
ip link add cvdemo-s netns "$server_ns" type veth peer name cvdemo-c netns "$client_ns"
ip -n "$server_ns" address add "$server_ip/24" dev cvdemo-s
ip -n "$client_ns" address add "$client_ip/24" dev cvdemo-c
for ns in "$server_ns" "$client_ns"; do
  ip -n "$ns" link set lo up
done
ip -n "$server_ns" link set cvdemo-s up
ip -n "$client_ns" link set cvdemo-c up
# The client's only way out is the server namespace.
ip -n "$client_ns" route add default via "$server_ip"
# Echo requests without privilege (the locations' latency), as a Debian
# desktop allows them; a new namespace starts with none allowed.
ip netns exec "$client_ns" sysctl -q -w net.ipv4.ping_group_range="0 2147483647"

ip netns exec "$server_ns" build-demo/tools/devserver/corvanta-devserver \
  --backend "$server_ip:18080" --geoip "$server_ip:18081" --echo "$server_ip:18082" --website "$server_ip:18083" \
  --wg-interface "$wg_name" --wg-listen-port 51820 --wg-address 10.66.0.1/24 --wg-endpoint "$server_ip:51820" &
server_pid=$!
for _ in $(seq 50); do
  ip netns exec "$client_ns" bash -c "exec 3<>/dev/tcp/$server_ip/18080" 2>/dev/null && break
  sleep 0.2
done

# The demo's system bus: the project's D-Bus policy and polkit action, and
# the tunnel service activated by the bus inside the client's namespace.
demo_dir=$(mktemp -d /tmp/corvanta-demo.XXXXXX)
mkdir -p "$demo_dir/run" "$demo_dir/services" "$demo_dir/actions" "$demo_dir/rules"
tunneld="$PWD/build-demo/src/tunneld/corvanta-tunneld"
sed -e "s|@SERVICES@|$demo_dir/services|" -e "s|@POLICY@|$PWD/dist/linux/com.corvanta.corvantavpn.Tunnel.conf|" \
  scripts/private-system-bus.conf.in > "$demo_dir/bus.conf"
printf '[D-BUS Service]\nName=com.corvanta.corvantavpn.Tunnel\nExec=/usr/bin/env PATH=/usr/sbin:/usr/bin:/sbin:/bin %s\nUser=root\n' \
  "$tunneld" > "$demo_dir/services/com.corvanta.corvantavpn.Tunnel.service"
cp dist/linux/com.corvanta.corvantavpn.policy "$demo_dir/actions/"
desktop_user="${SUDO_USER:-}"
[ "$desktop_user" = "root" ] && desktop_user=""
if [ -n "$desktop_user" ]; then
  # A user of an active local session may by the action's defaults; where
  # there is no login session (a container, a remote shell) the demo grants
  # the invoking user the same.
  sed -e "s|@USER@|$desktop_user|" scripts/demo-polkit.rules.in > "$demo_dir/rules/50-corvanta-demo.rules"
fi
chmod -R a+rX "$demo_dir"
mkdir -p /run/dbus
mount --bind "$demo_dir/run" /run/dbus
mount --bind "$demo_dir/actions" /usr/share/polkit-1/actions
mount --bind "$demo_dir/rules" /etc/polkit-1/rules.d

ip netns exec "$client_ns" dbus-daemon --config-file="$demo_dir/bus.conf" --nofork --nopidfile --nosyslog &
bus_pid=$!
for _ in $(seq 50); do
  [ -S /run/dbus/system_bus_socket ] && break
  sleep 0.1
done
# `ip netns exec` gave the bus (and the service it starts) a /sys of the
# namespace's own, without the cgroup mounts; apps that bypass the VPN need
# the machine's cgroup v2 hierarchy, so it goes back where the machine has it,
# in the bus's mount namespace alone.
cgroup2_mount=$(findmnt -n -t cgroup2 -o TARGET | head -n 1 || true)
if [ -n "$cgroup2_mount" ]; then
  nsenter --mount="/proc/$bus_pid/ns/mnt" sh -c \
    'mount -t tmpfs cgroups /sys/fs/cgroup && mkdir -p "$0" && mount -t cgroup2 cgroup2 "$0"' "$cgroup2_mount" ||
    echo "run.sh: the demo's tunnel service cannot see cgroup v2; apps cannot bypass the VPN in this run" >&2
fi
/usr/lib/polkit-1/polkitd --no-debug >/dev/null &
polkit_pid=$!
sleep 1

# What the window needs of the desktop session, for a user of id $1 and
# group $2: the session's runtime folder, and a Wayland display only where its
# socket is there. Without a login session (a container, a remote shell)
# /run/user/<id> does not exist: the window gets a private runtime folder of
# the demo's instead, and goes to the X display.
session_environment() {
  local runtime="${XDG_RUNTIME_DIR:-/run/user/$1}"
  if [ ! -d "$runtime" ] || [ "$(stat -c %u "$runtime")" != "$1" ]; then
    runtime="$demo_dir/runtime-$1"
    install -d -m 700 -o "$1" -g "$2" "$runtime"
  fi
  echo "XDG_RUNTIME_DIR=$runtime"
  local wayland="${WAYLAND_DISPLAY:-}"
  if [ -n "$wayland" ]; then
    case "$wayland" in
      /*) [ -S "$wayland" ] && echo "WAYLAND_DISPLAY=$wayland" ;;
      *) [ -S "$runtime/$wayland" ] && echo "WAYLAND_DISPLAY=$wayland" ;;
    esac
  fi
  [ -n "${DISPLAY:-}" ] && echo "DISPLAY=$DISPLAY"
  [ -n "${QT_QPA_PLATFORM:-}" ] && echo "QT_QPA_PLATFORM=$QT_QPA_PLATFORM"
  return 0
}

echo "Sign in with demo@corvanta.test / demo-password"
if [ -n "$desktop_user" ]; then
  # The window as the desktop user, on the user's display; only the tunnel
  # service runs as root.
  user_home=$(getent passwd "$desktop_user" | cut -d: -f6)
  user_id=$(id -u "$desktop_user")
  group_id=$(id -g "$desktop_user")
  mapfile -t session < <(session_environment "$user_id" "$group_id")
  ip netns exec "$client_ns" setpriv --reuid="$user_id" --regid="$group_id" --init-groups \
    env -i HOME="$user_home" USER="$desktop_user" LOGNAME="$desktop_user" PATH=/usr/bin:/bin \
    XAUTHORITY="${XAUTHORITY:-$user_home/.Xauthority}" "${session[@]}" \
    "$PWD/build-demo/src/corvanta"
else
  mapfile -t session < <(session_environment 0 0)
  unset WAYLAND_DISPLAY XDG_RUNTIME_DIR
  ip netns exec "$client_ns" env "${session[@]}" build-demo/src/corvanta
fi
