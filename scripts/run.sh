#!/usr/bin/env bash
# Installs what is missing, builds the client and runs it against the
# development backend on loopback.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)"

build/tools/devserver/corvanta-devserver \
  --backend 127.0.0.1:18080 --geoip 127.0.0.1:18081 --echo 127.0.0.1:18082 --website 127.0.0.1:18083 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
build/src/corvanta
