#!/usr/bin/env bash
# Installs the Debian packages that attribox needs, and only those that are missing:
#   tools/install-deps.sh run    what building and running the program needs
#   tools/install-deps.sh test   that and what the tests need (the default)
# It says in one line what it installs; apt's own output is shown only when it fails.
set -euo pipefail

# Building and running the program. Qt's CMake files look for libxkbcommon's and say so
# when it is missing; fonts-liberation stands in for the forms' Windows faces; dosattrib
# reaches shares through Samba's client library.
run_packages=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-qpa-plugins libxcb1-dev libxkbcommon-dev
  fonts-liberation libsmbclient-dev
)

# The unit, fuzz and end-to-end tests, the benchmarks and the packaging checks; the Windows
# build (mingw-w64) with its tests under Wine. The end-to-end tests' window manager writes its
# title bars in DejaVu Sans. dosattrib's tests on shares start a Samba server of their own
# and check it with smbclient.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev qt6-base-private-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth xdotool imagemagick openbox fonts-dejavu-core x11-utils
  dbus-daemon at-spi2-core python3-pyatspi
  attr util-linux python3 ntfs-3g libfuse3-dev fuse3
  desktop-file-utils dpkg-dev file groff-base
  lintian appstream libglib2.0-bin
  g++-mingw-w64-x86-64-posix wine64 fonts-wine
  samba smbclient
)

case "${1:-test}" in
  run) purpose="building and running attribox"; packages=("${run_packages[@]}") ;;
  test) purpose="building, running and testing attribox"; packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "attribox: $purpose needs these packages, and neither root nor sudo is available to install them: ${missing[*]}" >&2
  exit 1
fi
echo "attribox: installing what $purpose needs: ${missing[*]}"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
       "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "attribox: installing ${missing[*]} failed" >&2
  exit 1
fi
