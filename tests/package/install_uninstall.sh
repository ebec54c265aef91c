#!/usr/bin/env bash
# `make install` and `make uninstall` as tools/install.sh does them, into a prefix that does
# not exist yet under a folder that holds a file and an empty folder of its own: the install
# puts every file where a desktop finds it, and the uninstall leaves exactly what was there.
#
#   install_uninstall.sh INSTALL_SCRIPT BUILD_FOLDER
set -euo pipefail
install=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
records=$work/records
base=$work/root
prefix=$base/usr
mkdir -p "$base/share/empty"
echo theirs >"$base/file"
before=$(cd "$base" && find . | sort)

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

"$install" install "$build" "$prefix" "$records" >"$work/install.log" || { cat "$work/install.log"; fail "the install failed"; exit 1; }
for program in attribox dosattrib; do
  [ -x "$prefix/bin/$program" ] || fail "no program bin/$program"
  [ -f "$prefix/share/man/man1/$program.1.gz" ] || fail "no manual page share/man/man1/$program.1.gz"
done
for file in share/applications/attribox.desktop share/metainfo/org.example.attribox.metainfo.xml \
  share/doc/attribox/copyright share/doc/attribox/changelog.gz; do
  [ -f "$prefix/$file" ] || fail "no $file"
done
for size in 32 48 64 128 256; do
  [ -f "$prefix/share/icons/hicolor/${size}x$size/apps/attribox.png" ] || fail "no icon of $size pixels"
done

# A file of someone else's beside the installed ones, in a folder the install made, keeps
# that folder.
echo kept >"$prefix/share/applications/other.desktop"
"$install" uninstall "$build" "$prefix" "$records" >"$work/uninstall.log" || { cat "$work/uninstall.log"; fail "the uninstall failed"; }
left=$(cd "$prefix" && find . | sort)
[ "$left" = $'.\n./share\n./share/applications\n./share/applications/other.desktop' ] || fail "the uninstall left: $left"
rm -r "$prefix"
after=$(cd "$base" && find . | sort)
[ "$after" = "$before" ] || fail "the folder around the prefix changed: $after"
[ "$(cat "$base/file")" = theirs ] || fail "a file that was there changed"

# Once uninstalled, nothing is recorded for the prefix any more.
if "$install" uninstall "$build" "$prefix" "$records" 2>"$work/again.log"; then
  fail "a second uninstall succeeded"
fi
grep -q "nothing to uninstall" "$work/again.log" || fail "a second uninstall says: $(cat "$work/again.log")"

# A staged install (DESTDIR, as a packager makes one) is taken away from the stage, and from
# nowhere else: CMake's own list names its files without the stage.
stage=$work/stage
mkdir "$stage"
DESTDIR=$stage "$install" install "$build" /usr "$records" >"$work/install.log" || { cat "$work/install.log"; fail "the staged install failed"; }
[ -x "$stage/usr/bin/attribox" ] || fail "the staged install put no bin/attribox in the stage"
DESTDIR=$stage "$install" uninstall "$build" /usr "$records" >"$work/uninstall.log" || { cat "$work/uninstall.log"; fail "the staged uninstall failed"; }
grep -v "^-- Removed: $stage/" "$work/uninstall.log" && fail "the staged uninstall removed files outside the stage"
[ -z "$(ls -A "$stage")" ] || fail "the staged uninstall left: $(cd "$stage" && find . | sort)"

[ $failures -eq 0 ] || exit 1
echo "PASS: the install puts every file in place and the uninstall takes exactly those away"
