#!/usr/bin/env bash
# Installs what is missing, builds the client and runs it against the
# development backend, with a real WireGuard server behind CONNECT.
#
# Two network namespaces of our own keep everything off the machine's own
# network: the development backend (with its WireGuard server) runs in one,
# the client in the other, joined by a veth pair. Both are removed when the
# client exits. Needs root (namespaces and the tunnel).
set -euo pipefail
cd "$(dirname "$0")/.."

# Say what is missing before installing or building anything.
if [ "$(id -u)" -ne 0 ]; then
  echo "run.sh needs root for its network namespaces and the tunnel: sudo bash scripts/run.sh" >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh needs a display for the window: run it in a desktop session, or as: xvfb-run -a bash scripts/run.sh" >&2
  exit 1
fi

bash scripts/setup.sh

server_ns=corvanta-demo-server
client_ns=corvanta-demo-client
server_ip=10.231.0.1
client_ip=10.231.0.2
wg_name=cvdemo-srv

cmake -S . -B build-demo -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANTA_BUILD_TESTS=OFF \
  -DCORVANTA_BACKEND_BASE_ADDRESS="http://$server_ip:18080" \
  -DCORVANTA_GEOIP_SERVICE_ADDRESS="http://$server_ip:18081" \
  -DCORVANTA_IP_ECHO_SERVICE_ADDRESS="http://$server_ip:18082/" \
  -DCORVANTA_WEBSITE_BASE_ADDRESS="http://$server_ip:18083"
cmake --build build-demo -j "$(nproc)"

server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  # The client's tunnel outlives the client by design; the demo namespace does not.
  ip netns pids "$client_ns" 2>/dev/null | xargs -r kill 2>/dev/null || true
  ip netns del "$client_ns" 2>/dev/null || true
  ip netns del "$server_ns" 2>/dev/null || true
  rm -f "/var/run/wireguard/$wg_name.sock" /var/run/wireguard/corvanta0.sock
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

ip netns exec "$server_ns" build-demo/tools/devserver/corvanta-devserver \
  --backend "$server_ip:18080" --geoip "$server_ip:18081" --echo "$server_ip:18082" --website "$server_ip:18083" \
  --wg-interface "$wg_name" --wg-listen-port 51820 --wg-address 10.66.0.1/24 --wg-endpoint "$server_ip:51820" &
server_pid=$!
for _ in $(seq 50); do
  ip netns exec "$client_ns" bash -c "exec 3<>/dev/tcp/$server_ip/18080" 2>/dev/null && break
  sleep 0.2
done

echo "Sign in with demo@corvanta.test / demo-password"
ip netns exec "$client_ns" build-demo/src/corvanta
