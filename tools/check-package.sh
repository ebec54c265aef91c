#!/usr/bin/env bash
# Checks a built attribox Debian package: what it holds and declares, that it
# installs and its program starts, and that removing and purging it leaves the
# system as it was. It builds nothing; `make package` makes the .deb.
#
#   tools/check-package.sh build/attribox_1.0.0_amd64.deb
#
# Installing needs root: the script runs itself through sudo when it is not root.
set -euo pipefail

say() { echo "check-package: $*"; }
fail() { echo "check-package: FAILED: $*" >&2; exit 1; }

[ $# -eq 1 ] || { echo "usage: $0 PACKAGE.deb" >&2; exit 2; }
deb=$(readlink -f -- "$1")
[ -f "$deb" ] || fail "no such file: $1"

if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || fail "installing the package needs root, and sudo is not available"
  exec sudo -- "$0" "$deb"
fi

name=attribox
installed_status() { dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null || true; }
status=$(installed_status)
if [ -n "$status" ] && [ "$status" != not-installed ]; then
  fail "$name is already on this system ($status); remove it first, this check would replace it"
fi

# What the package declares.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "$name" ] || fail "Package is '$(field Package)'"
version=$(field Version)
arch=$(field Architecture)
[ "$arch" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$arch'"
[ "$(basename "$deb")" = "${name}_${version}_${arch}.deb" ] \
  || fail "file name $(basename "$deb") is not the Debian default ${name}_${version}_${arch}.deb"
[ "$(field Section)" = utils ] || fail "Section is '$(field Section)'"
maintainer='^The attribox authors <[^@<>]+@[^@<>]+>$'
[[ "$(field Maintainer)" =~ $maintainer ]] || fail "Maintainer is '$(field Maintainer)'"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
# The fonts and the X11 platform plugin are loaded at run time; the libraries come from dpkg-shlibdeps.
for dep in fonts-liberation qt6-qpa-plugins libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
  named=",[[:space:]]*$dep([[:space:]]*\\([^)]*\\))?[[:space:]]*,"
  [[ ",$depends," =~ $named ]] || fail "Depends does not name $dep: $depends"
done
say "$name $version ($arch), Depends: $depends"

# What it holds, owned by root, nothing else: the programs and their manual pages, the
# desktop entry, the icons, the AppStream record, the copyright file and the changelog.
mapfile -t listing < <(dpkg-deb -c "$deb")
files=()
for line in "${listing[@]}"; do
  read -r mode owner _ _ _ path <<<"$line"
  path=${path#.}
  [ "$owner" = root/root ] || fail "$path belongs to $owner"
  case "$mode" in
    d*) continue ;;
    -*) ;;
    *) fail "$path is not a plain file or folder ($mode)" ;;
  esac
  case "$path" in
    /usr/bin/attribox | /usr/bin/dosattrib) [ "$mode" = -rwxr-xr-x ] || fail "$path has mode $mode" ;;
    /usr/share/applications/attribox.desktop | /usr/share/icons/hicolor/*/apps/attribox.png | \
    /usr/share/man/man1/*.1.gz | /usr/share/metainfo/*.metainfo.xml | \
    /usr/share/doc/attribox/copyright | /usr/share/doc/attribox/changelog.gz)
      [ "$mode" = -rw-r--r-- ] || fail "$path has mode $mode" ;;
    *) fail "unexpected file in the package: $path" ;;
  esac
  files+=("$path")
done
for expected in /usr/bin/attribox /usr/bin/dosattrib /usr/share/applications/attribox.desktop \
                /usr/share/icons/hicolor/32x32/apps/attribox.png /usr/share/man/man1/attribox.1.gz \
                /usr/share/man/man1/dosattrib.1.gz /usr/share/doc/attribox/copyright \
                /usr/share/doc/attribox/changelog.gz; do
  printf '%s\n' "${files[@]}" | grep -qxF "$expected" || fail "the package lacks $expected"
done
say "holds ${#files[@]} files: ${files[*]}"

# The state of every path the package holds, folders included, before it is installed.
paths=()
for line in "${listing[@]}"; do
  read -r _ _ _ _ _ path <<<"$line"
  path=${path#.}
  path=${path%/}
  [ -n "$path" ] && paths+=("$path")
done
state() { if [ -d "$1" ]; then echo folder; elif [ -e "$1" ]; then echo file; else echo absent; fi; }
declare -A before
for path in "${paths[@]}"; do
  before[$path]=$(state "$path")
done
for path in "${files[@]}"; do
  [ "${before[$path]}" = absent ] || fail "$path is already on this system, not from the package"
done

# Whatever fails from here on, the package does not stay installed.
cleanup() { [ -n "$(installed_status)" ] && [ "$(installed_status)" != not-installed ] && dpkg -P "$name" >/dev/null 2>&1; true; }
trap cleanup EXIT

say "dpkg -i $(basename "$deb")"
dpkg -i "$deb" || fail "dpkg -i failed (missing dependencies? apt-get install ./$(basename "$deb") installs them)"
[ "$(dpkg-query -W -f='${Status}' "$name")" = "install ok installed" ] || fail "not installed after dpkg -i"
mapfile -t owned < <(dpkg -L "$name")
for path in "${files[@]}"; do
  printf '%s\n' "${owned[@]}" | grep -qxF "$path" || fail "dpkg -L does not list $path"
  [ -f "$path" ] || fail "$path is missing after installing"
done

[ "$(command -v attribox)" = /usr/bin/attribox ] || fail "attribox on PATH is '$(command -v attribox)'"
missing=$(ldd /usr/bin/attribox | grep 'not found' || true)
[ -z "$missing" ] || fail "libraries not found: $missing"

entry=/usr/share/applications/attribox.desktop
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
icon=$(sed -n 's/^Icon=//p' "$entry")
for path in "${files[@]}"; do
  case "$path" in
    /usr/share/icons/hicolor/*/apps/*)
      size=${path#/usr/share/icons/hicolor/}; size=${size%%/*}
      [ "$(basename "$path" .png)" = "$icon" ] || fail "$path is not the entry's icon '$icon'"
      file -b "$path" | grep -q "^PNG image data, ${size/x/ x }," || fail "$path is not a $size PNG: $(file -b "$path")"
      ;;
  esac
done
for program in attribox dosattrib; do
  man -w "$program" >/dev/null 2>&1 || fail "man does not find the manual page of $program"
done
say "installed: /usr/bin/attribox, $entry (valid), icon '$icon' in hicolor, manual pages"

# The program must start and keep running (it runs until its window is closed).
folder=$(mktemp -d)
log=$(mktemp)
set +e
(cd "$folder" && QT_QPA_PLATFORM=offscreen timeout 3 /usr/bin/attribox >"$log" 2>&1)
code=$?
set -e
output=$(cat "$log")
rm -rf "$folder" "$log"
[ "$code" -eq 124 ] || fail "the installed program ended with exit code $code within 3 s: $output"
say "the installed program starts and runs"

say "dpkg -r $name"
dpkg -r "$name" || fail "dpkg -r failed"
# A package without configuration files is gone after dpkg -r; one with them needs the purge.
if [ "$(installed_status)" = config-files ]; then
  say "dpkg -P $name"
  dpkg -P "$name" || fail "dpkg -P failed"
fi
status=$(installed_status)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "status after purging is '$status'"
if dpkg -L "$name" >/dev/null 2>&1; then fail "dpkg -L still lists files after purging"; fi
for path in "${paths[@]}"; do
  [ "$(state "$path")" = "${before[$path]}" ] \
    || fail "$path was ${before[$path]} before installing and is $(state "$path") after purging"
done
audit=$(dpkg --audit)
[ -z "$audit" ] || fail "dpkg --audit: $audit"
say "removed and purged: nothing of the package is left"
say "all checks passed"
