#!/usr/bin/env bash
# The build installed into a temporary prefix and used from there as a user and another project
# would: every file in its place; liborvalis with its soname, exporting the ORVL_ interface and
# nothing else; the installed zumaro, started through a link from another directory, finds its
# data in ../share/zumaro and makes a short capture; the manual pages format cleanly and list
# every option of zumaro --help; the example is built against the installed library through
# pkg-config and through find_package(Orvalis) and decodes an MP3 as orvl-decode does.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
BUILD=$1 SOURCE=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
PREFIX=$WORK/prefix
MP3=$SOURCE/tests/mpeg/fixtures/l3_44k_joint.mp3
fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null
LIB=$(find "$PREFIX" -name 'liborvalis.so.0.*')
[ -n "$LIB" ] || fail "liborvalis is not installed"
LIBDIR=$(dirname "$LIB")
for file in bin/zumaro bin/zumaro-view bin/gtz bin/orvl-decode bin/orvl-play \
    share/zumaro/Zumaro.zob share/zumaro/zumaro_en.txt share/zumaro/pouet.txt \
    share/applications/zumaro.desktop include/orvalis.h; do
    [ -f "$PREFIX/$file" ] || fail "$file is not installed"
done
for file in liborvalis.so liborvalis.so.0 pkgconfig/orvalis.pc cmake/Orvalis/OrvalisConfig.cmake \
    cmake/Orvalis/OrvalisConfigVersion.cmake cmake/Orvalis/OrvalisTargets.cmake; do
    [ -e "$LIBDIR/$file" ] || fail "$file is not installed in $LIBDIR"
done
echo "installed: $(cd "$PREFIX" && find . -type f -o -type l | wc -l) files"

# The library: its soname, and exactly the interface its header declares.
readelf -d "$LIB" | grep -q 'SONAME.*\[liborvalis\.so\.0\]' || fail "soname: $(readelf -d "$LIB" | grep SONAME)"
nm -D --defined-only "$LIB" | awk '$2 != "A" {print $3}' | sed 's/@.*//' | sort >"$WORK/exported"
grep '^ORVL_API' "$PREFIX/include/orvalis.h" | grep -o 'ORVL_[A-Za-z0-9]*[[(;]' | tr -d '[(;' |
    sort >"$WORK/declared"
diff "$WORK/declared" "$WORK/exported" >&2 || fail "exported symbols differ from orvalis.h (< declared, > exported)"
echo "liborvalis: soname liborvalis.so.0, $(wc -l <"$WORK/exported") ORVL_ names exported, nothing else"

# The installed show through a link in another directory: no Zumaro.zob there or next to the
# link, so the data comes from the program's real place.
mkdir "$WORK/elsewhere" "$WORK/links"
ln -s "$PREFIX/bin/zumaro" "$WORK/links/zumaro"
(cd "$WORK/elsewhere" && "$WORK/links/zumaro" --capture shots --fps 5 --until 0.4 --size 640x480) \
    >"$WORK/show.log" 2>&1 || fail "the installed zumaro: $(cat "$WORK/show.log")"
for file in frame_000000.png frame_000001.png output.wav; do
    [ -s "$WORK/elsewhere/shots/$file" ] || fail "the installed zumaro wrote no $file"
done
[ ! -e "$WORK/elsewhere/shots/frame_000002.png" ] || fail "the capture did not end at 0.4 s"
echo "installed zumaro from another directory, through a link: 2 frames and output.wav"

# The manual pages: clean for groff, and the show's page has every option of --help.
for page in "$PREFIX"/share/man/man1/*.1.gz; do
    warnings=$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done
MAN=$(zcat "$PREFIX/share/man/man1/zumaro.1.gz" | sed 's/\\-/-/g')
for option in $("$PREFIX/bin/zumaro" --help | grep -o -- '--[a-z0-9-]*' | sort -u); do
    grep -q -- "$option" <<<"$MAN" || fail "zumaro.1 lacks $option"
done
echo "manual pages: $(ls "$PREFIX/share/man/man1" | tr '\n' ' ')"

# The menu entry names an installed program and icon; each icon has the size of its folder.
EXEC=$(sed -n 's/^Exec=//p' "$PREFIX/share/applications/zumaro.desktop")
ICON=$(sed -n 's/^Icon=//p' "$PREFIX/share/applications/zumaro.desktop")
[ -x "$PREFIX/bin/$EXEC" ] || fail "the menu entry runs $EXEC, not installed"
ICONS=$(find "$PREFIX/share/icons/hicolor" -name "$ICON.png")
[ -n "$ICONS" ] || fail "no icon $ICON"
for icon in $ICONS; do
    folder=$(basename "$(dirname "$(dirname "$icon")")")
    size=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print ($3 * 256 + $4) "x" ($7 * 256 + $8)}')
    [ "$size" = "$folder" ] || fail "$icon is $size"
done
echo "menu entry: $EXEC with icon $ICON in $(wc -w <<<"$ICONS") sizes"

# The example against the installed library, as another project builds it.
"$PREFIX/bin/orvl-decode" "$MP3" "$WORK/reference.wav" >/dev/null
same_sound() { cmp -s <(tail -c +45 "$1") <(tail -c +45 "$WORK/reference.wav"); }
export PKG_CONFIG_PATH=$LIBDIR/pkgconfig
cc -std=c99 -Wall -Wextra -Werror "$SOURCE/examples/mp3_to_wav.c" $(pkg-config --cflags orvalis) \
    $(pkg-config --libs orvalis) -Wl,-rpath,"$(pkg-config --variable=libdir orvalis)" \
    -o "$WORK/mp3_to_wav"
"$WORK/mp3_to_wav" "$MP3" "$WORK/pkg-config.wav"
same_sound "$WORK/pkg-config.wav" || fail "the example built with pkg-config decoded otherwise"
cmake -S "$SOURCE/examples" -B "$WORK/example" -DCMAKE_PREFIX_PATH="$PREFIX" >/dev/null
cmake --build "$WORK/example" >/dev/null
"$WORK/example/mp3_to_wav" "$MP3" "$WORK/cmake.wav"
same_sound "$WORK/cmake.wav" || fail "the example built with find_package(Orvalis) decoded otherwise"
echo "example: built through pkg-config and find_package(Orvalis), decodes as orvl-decode"
echo PASSED
