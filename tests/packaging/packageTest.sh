#!/usr/bin/env bash
# Makes the Debian package of the build in $1 (version $2) into a scratch folder and checks it as a
# distribution would: the files it installs, its dependencies, the desktop entry, the AppStream
# metainfo, the MIME type and the manual page by their own tools; then unpacks it into a scratch
# root and runs the installed dravik-cli from there, with its data found under that root.
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one package made: ${debs[*]}"
deb=${debs[0]}

# The control fields: the name, the version, and the libraries dpkg-shlibdeps found.
[ "$(dpkg-deb -f "$deb" Package)" = korvel ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libc6 fonts-dejavu-core; do
  grep -q "$needed" <<< "$depends" || fail "Depends lacks $needed: $depends"
done

# The files it installs.
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|' > "$work/contents"
for file in \
    /usr/bin/Dravik /usr/bin/dravik-cli \
    /usr/share/korvel/lexi0419.json /usr/share/korvel/lib/names.json \
    "/usr/share/korvel/schemes/Common-emitter" \
    /usr/share/korvel/help/help.htm /usr/share/korvel/help/help.en.htm \
    /usr/share/korvel/ico.gif /usr/share/korvel/f1.gif \
    /usr/share/applications/dev.korvel.Dravik.desktop \
    /usr/share/mime/packages/dev.korvel.Dravik.xml \
    /usr/share/icons/hicolor/scalable/apps/dev.korvel.Dravik.svg \
    /usr/share/icons/hicolor/48x48/apps/dev.korvel.Dravik.png \
    /usr/share/icons/hicolor/256x256/apps/dev.korvel.Dravik.png \
    /usr/share/metainfo/dev.korvel.Dravik.metainfo.xml \
    /usr/share/man/man1/dravik-cli.1.gz; do
  grep -q "^$file" "$work/contents" || fail "$file is not in the package"
done
[ "$(grep -c '^/usr/share/korvel/lib/.*\.sch$' "$work/contents")" -gt 40 ] ||
  fail "the component library is not all there"
! grep -v '^/usr/' "$work/contents" | grep -q . || fail "files outside /usr"

root="$work/root"
dpkg -x "$deb" "$root"
share="$root/usr/share"

desktop-file-validate "$share/applications/dev.korvel.Dravik.desktop" ||
  fail "desktop-file-validate refused the desktop entry"
appstreamcli validate --no-net "$share/metainfo/dev.korvel.Dravik.metainfo.xml" ||
  fail "appstreamcli refused the metainfo"
file --brief --mime-type "$share/icons/hicolor/48x48/apps/dev.korvel.Dravik.png" | grep -qx image/png ||
  fail "the 48 px icon is no PNG"
# The MIME database built from the package alone maps *.sch to the schematic type.
mkdir -p "$work/mime/packages"
cp "$share/mime/packages/dev.korvel.Dravik.xml" "$work/mime/packages/"
update-mime-database "$work/mime" > /dev/null
grep -qx 'application/x-dravik-schematic:\*\.sch' <(cut -d: -f2- "$work/mime/globs2") ||
  fail "the MIME database lacks *.sch"
# The manual page formats without a warning and says what dravik-cli is.
man_err=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$share/man/man1/dravik-cli.1.gz" 2>&1 > "$work/man.txt")
[ -z "$man_err" ] || fail "the manual page has faults: $man_err"
grep -Eq 'dravik-cli +- export' "$work/man.txt" || fail "the manual page lacks its name line"

# The installed tool runs from the scratch root in an empty home, finds its language pack and
# samples under the root's share/korvel, and exports.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME"
cli="$root/usr/bin/dravik-cli"
[ "$("$cli" --version)" = "dravik-cli (Korvel) $version" ] || fail "--version: $("$cli" --version)"
# grep reads the whole text (no -q): a writer cut off early would fail the pipeline.
"$cli" --help | grep '^Usage: dravik-cli' > /dev/null || fail "--help"
sample="$share/korvel/schemes/Common-emitter amplifier.sch"
"$cli" svg "$sample" "$work/amplifier.svg" || fail "svg export from the installed tool"
iconv -f UTF-16 -t UTF-8 < "$work/amplifier.svg" | grep '<svg' > /dev/null ||
  fail "the exported SVG is no drawing"
"$cli" pdf "$sample" "$work/amplifier.pdf" || fail "pdf export from the installed tool"
file --brief --mime-type "$work/amplifier.pdf" | grep -qx application/pdf || fail "no PDF"
status=0
DRAVIK_LANGUAGE=ru "$cli" info "$work/missing.sch" 2> "$work/err" || status=$?
[ "$status" -eq 1 ] || fail "a missing file exited $status"
grep -q 'Ошибка' "$work/err" || fail "the Russian pack under share/korvel was not found: $(cat "$work/err")"
echo "the package installs and runs from $root"
