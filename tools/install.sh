#!/usr/bin/env bash
# Installs what the build folder's install rules name under a prefix, and removes exactly
# that again.
#   tools/install.sh install BUILD PREFIX RECORDS    installs through `cmake --install`, and
#                                                    keeps in the folder RECORDS what it made
#   tools/install.sh uninstall BUILD PREFIX RECORDS  removes the files the install to PREFIX
#                                                    made, then the folders it made, when empty
# CMake lists the files it installed in BUILD/install_manifest.txt, which every install
# overwrites, so each prefix has a record of its own in RECORDS; the folders an install makes
# are found before it, by a trial install into a scratch folder. A DESTDIR in the
# environment is honoured as CMake honours it.
set -euo pipefail
usage() { echo "usage: $0 install|uninstall BUILD PREFIX RECORDS" >&2; exit 2; }
[ $# -eq 4 ] || usage
action=$1
build=$(realpath "$2")
prefix=$(realpath -m "$3")
records=$(realpath -m "$4")
root=${DESTDIR:-}
record=$records/$(printf '%s' "$root$prefix" | sha256sum | cut -c1-16)

case "$action" in
install)
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  DESTDIR=$scratch cmake --install "$build" --prefix "$prefix" >/dev/null
  mkdir -p "$record"
  printf '%s\n' "$root$prefix" >"$record/prefix"
  # The folders that are not there yet, the prefix and its parents included.
  (cd "$scratch" && find . -mindepth 1 -type d -printf '%P\n') | while IFS= read -r folder; do
    [ -d "$root/$folder" ] || printf '%s\n' "$root/$folder"
  done >"$record/folders"
  cmake --install "$build" --prefix "$prefix"
  # CMake's list names the files without the DESTDIR, and ends without a line end.
  while IFS= read -r file || [ -n "$file" ]; do
    printf '%s\n' "$root$file"
  done <"$build/install_manifest.txt" >"$record/files"
  ;;
uninstall)
  if [ ! -f "$record/files" ]; then
    echo "attribox: nothing to uninstall: no install of $build to $root$prefix is recorded" >&2
    for other in "$records"/*/prefix; do
      [ -f "$other" ] && echo "attribox: it was installed to $(cat "$other")" >&2
    done
    exit 1
  fi
  while IFS= read -r file; do
    if [ -e "$file" ] || [ -L "$file" ]; then
      rm -f -- "$file"
      echo "-- Removed: $file"
    fi
  done <"$record/files"
  # Deepest first: a folder sorts after its parent. One that holds anything else stays.
  LC_ALL=C sort -r "$record/folders" | while IFS= read -r folder; do
    if [ -d "$folder" ] && rmdir -- "$folder" 2>/dev/null; then echo "-- Removed: $folder/"; fi
  done
  rm -rf -- "$record"
  rmdir -- "$records" 2>/dev/null || true
  ;;
*)
  usage
  ;;
esac
