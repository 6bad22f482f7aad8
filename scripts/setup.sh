#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the tests and the demo need.
# Idempotent: only packages that are missing are installed.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git
  # Qt 6.4
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-httpserver-dev qt6-websockets-dev
  # translations: lupdate/lrelease and their CMake functions, Qt's own
  # translations, the country names' catalogues and msgfmt for the desktop files
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n iso-codes gettext
  # the tray through Qt's platform tray and menu (private Qt GUI headers)
  qt6-base-private-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-templates qml6-module-qtquick-window qml6-module-qtqml-workerscript
  qml6-module-qttest qml6-module-qtqml qml6-module-qtquick-shapes
  # coroutines and the protected store
  # the X server's direct rendering decides how the window is drawn
  libxcb1-dev
  qcoro-qt6-dev qtkeychain-qt6-dev libsecret-1-0 gnome-keyring dbus dbus-x11
  # WireGuard and networking
  wireguard-tools wireguard-go iproute2 iputils-ping
  # wg-quick of the tunnel benchmark marks its packets with nftables
  nftables libnftables-dev libmnl-dev
  # the tunnel service: polkit decides, the tests check the installed files
  # (systemd-analyze, xmllint) and run the client as another user (setpriv)
  polkitd systemd libxml2-utils util-linux
  # the tunnel service's own object on the system bus (sd-bus)
  libsystemd-dev
  # tests and pictures
  xvfb xauth openssl iso-flags-png-320x240 fonts-dejavu-core
  # a wall clock that races, for the session clock test
  libfaketime
  # the test machine on Debian's own kernel (scripts/vm-tests.sh)
  qemu-system-x86 busybox-static
  # the fuzz targets (tests/fuzz/): clang with libFuzzer
  clang-14 libclang-rt-14-dev
  # the Debian package and its checks; the window on Wayland desktops
  dpkg-dev fakeroot file lintian desktop-file-utils appstream qt6-wayland
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
