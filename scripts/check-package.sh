#!/usr/bin/env bash
# Checks a built Debian package of the client: its file list, its control
# fields and maintainer scripts, the desktop entry, the AppStream metadata,
# and lintian (no errors).
#   bash scripts/check-package.sh build-package/corvanta_<version>_amd64.deb
set -euo pipefail
deb=${1:?usage: check-package.sh PACKAGE.deb}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|' > "$work/files"
id=com.corvanta.corvantavpn
for path in /usr/bin/corvanta /usr/share/man/man1/corvanta.1.gz /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
            /usr/share/doc/corvanta/copyright /usr/share/doc/corvanta/changelog.gz; do
  grep -qx "$path" "$work/files" || fail "missing $path"
done
# The tunnel service with its activation, bus policy, units and polkit action.
for path in /usr/libexec/corvanta-tunneld /usr/share/man/man8/corvanta-tunneld.8.gz /usr/lib/systemd/system/corvanta-tunneld.service \
            /usr/lib/systemd/system/corvanta-wireguard-go@.service \
            /usr/lib/systemd/system/corvanta-startup-block.service /usr/lib/systemd/system/sysinit.target.wants/corvanta-startup-block.service \
            /usr/share/dbus-1/system.d/$id.Tunnel.conf /usr/share/dbus-1/system-services/$id.Tunnel.service \
            /usr/share/polkit-1/actions/$id.policy; do
  grep -qx "$path" "$work/files" || fail "missing $path"
done
for size in 16 22 24 32 48 64 128 256 512; do
  grep -qx "/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" "$work/files" || fail "missing the ${size}x${size} icon"
done
# Development tools and tests stay out of the package.
if grep -E 'devserver|artwork|/test_|bench' "$work/files"; then fail "development files in the package"; fi

dpkg-deb --field "$deb" > "$work/control"
field() { sed -n "s/^$1: //p" "$work/control"; }
[ "$(field Package)" = corvanta ] || fail "Package is '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Version)" ] || fail "no Version"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
# qt6-base-abi: the tray uses Qt's private GUI API, which holds for one Qt release only.
# libnftables1 and libsecret-1-0 are loaded at run time, so no library link names them.
for dep in wireguard-tools wireguard-go polkitd dbus libnftables1 libsecret-1-0 libqt6quick6 qt6-base-abi libc6 qml6-module-qtquick-controls; do
  grep -q "$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
# On Linux the client does not use QtWidgets.
! grep -q libqt6widgets6 <<<"$depends" || fail "Depends names libqt6widgets6: $depends"
grep -q qt6-wayland <<<"$(field Recommends)" || fail "Recommends lacks qt6-wayland"

# Before removal the service stops and its block goes; a purge removes its state.
dpkg-deb --control "$deb" "$work/scripts"
for script in postinst prerm postrm; do
  if [ -x "$work/scripts/$script" ]; then
    sh -n "$work/scripts/$script" || fail "$script does not parse"
  else
    fail "no executable $script"
  fi
done

dpkg-deb -x "$deb" "$work/root"
echo "== desktop-file-validate"
desktop-file-validate "$work/root/usr/share/applications/$id.desktop" || fail "desktop entry"
echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml" || fail "AppStream metadata"
echo "== lintian"
lintian --fail-on error --tag-display-limit 0 --display-info "$deb" || fail "lintian reports errors"

if [ "$failed" -ne 0 ]; then
  echo "package check failed: $deb" >&2
  exit 1
fi
echo "package check passed: $deb"
cat "$work/control"
