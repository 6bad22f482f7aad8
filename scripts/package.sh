#!/usr/bin/env bash
# Builds the Debian package of the client (release build, no tests) and
# checks it. The package lands in build-package/; install it with
#   sudo apt install ./build-package/corvanta_<version>_amd64.deb
# Extra arguments go to the CMake configuration (e.g. the service addresses).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The prefix the package installs to, so that the files naming installed
# paths (the tunnel service's activation file and unit) name the right ones.
# The maintainer scripts (dist/debian/) stop the service and lift its block
# before removal, and a purge removes what it keeps.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANTA_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  "-DCPACK_DEBIAN_PACKAGE_CONTROL_EXTRA=$PWD/dist/debian/postinst;$PWD/dist/debian/prerm;$PWD/dist/debian/postrm" \
  -DCPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION=ON "$@"
cmake --build build-package -j "$(nproc)"
rm -f build-package/*.deb
(cd build-package && cpack -G DEB)
bash scripts/check-package.sh build-package/*.deb
