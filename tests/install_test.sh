#!/usr/bin/env bash
# Installing yearevents: into a DESTDIR, as a Debian package, and the manual
# pages' lint. Usage: install_test.sh BUILD_DIR GOLDEN_DIR (install|package|manual)
set -euo pipefail
build=$1
golden=$2
what=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

case $what in
install)
  DESTDIR="$scratch" cmake --install "$build" --prefix /usr >/dev/null
  for edition in greg jul; do
    program="$scratch/usr/bin/yearevents-$edition"
    [ -x "$program" ] || fail "$program not installed"
    [ -f "$scratch/usr/share/man/man1/yearevents-$edition.1.gz" ] || fail "manual page of $edition"
    printf '2024\nn\n' | "$program" >"$scratch/shown" || fail "$program ended with $?"
    cmp "$scratch/shown" "$golden/$edition-2024.txt" || fail "$program shows another report"
  done
  ;;
package)
  cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >/dev/null
  deb=$(ls "$scratch"/out/yearevents_*.deb)
  contents=$(dpkg-deb --contents "$deb")
  for file in ./usr/bin/yearevents-greg ./usr/bin/yearevents-jul \
    ./usr/share/man/man1/yearevents-greg.1.gz ./usr/share/man/man1/yearevents-jul.1.gz; do
    grep -q " $file\$" <<<"$contents" || fail "$file missing from the package"
  done
  info=$(dpkg-deb --info "$deb")
  version=$(sed -n 's/^project(yearevents VERSION \([0-9.]*\).*/\1/p' "$(dirname "$golden")/../CMakeLists.txt")
  for field in "Package: yearevents" "Version: $version" "Architecture: amd64" \
    "Section: science" "Description: full and new moons"; do
    grep -q "^ $field" <<<"$info" || fail "no '$field' in the package's control data"
  done
  # The package installs and the installed program runs.
  dpkg-deb --extract "$deb" "$scratch/root"
  printf '1990\nn\n' | "$scratch/root/usr/bin/yearevents-jul" | cmp - "$golden/jul-1990.txt" ||
    fail "the packaged program shows another report"
  ;;
manual)
  for edition in greg jul; do
    page="$build/doc/yearevents-$edition.1"
    warnings=$(groff -ww -man -z -K utf8 "$page" 2>&1)
    [ -z "$warnings" ] || fail "groff: $warnings"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man: $warnings"
    if command -v mandoc >/dev/null; then
      warnings=$(mandoc -T lint "$page" 2>&1 || true)
      [ -z "$warnings" ] || fail "mandoc: $warnings"
    fi
    LC_ALL=C.UTF-8 man -l "$page" | grep -q "AFSLUITSTATUS" || fail "page of $edition has no exit statuses"
  done
  ;;
*) fail "unknown check $what" ;;
esac
echo "ok: $what"
