#!/usr/bin/env bash
# Makes the Debian package as `make package` does and unpacks it beside, for the checks
# that read what it holds.
#
#   build_package.sh CPACK BUILD_FOLDER CONTENTS_FOLDER
set -euo pipefail
cpack=$1
build=$(realpath "$2")
contents=$(realpath -m "$3")

cd "$build"
rm -f attribox_*.deb
"$cpack" -G DEB
debs=(attribox_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "cpack made no single attribox package: ${debs[*]}" >&2; exit 1; }
rm -rf "$contents"
dpkg-deb -x "${debs[0]}" "$contents"
