#!/usr/bin/env bash
# Cross-builds the Windows program's libraries that Debian has no mingw package of, static, into
# <prefix>: libjpeg (libjpeg-turbo, the v6 interface as on Linux) and libpng from Debian's own
# source packages, and GoogleTest from /usr/src/googletest for the suites. zlib is Debian's
# (libz-mingw-w64-dev). Each library is built once: a stamp naming its version keeps it, so a
# second build of the program does not redo them.
# Usage: scripts/build-windows-deps.sh <work folder>   (the prefix is <work folder>/prefix)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$work/prefix
toolchain=$here/../cmake/mingw-w64-x86_64.cmake

# The exact source versions (the Linux build's packages come from the same upstream releases;
# a point release of the main archive, which keeps its sources longer than the security one).
libjpeg_source=libjpeg-turbo=1:2.1.5-2
libpng_source=libpng1.6=1.6.39-2+deb12u5
gtest_source=/usr/src/googletest

SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo

# The named files that exist, one after the other.
existing() { for file in "$@"; do [ -f "$file" ] && cat "$file"; done; true; }

# deb-src lines for the suites and components the machine already installs from, derived from its
# own apt sources (one-line or deb822 form), so the sources come from the same archive.
ensure_deb_src() {
  local list=/etc/apt/sources.list.d/zumaro-deb-src
  if [ -e $list.sources ] || [ -e $list.list ]; then return; fi
  local deb822 oneline
  deb822=$(existing /etc/apt/sources.list.d/*.sources | sed -n '/^Types:.*\bdeb\b/,/^$/p' |
           sed 's/^Types:.*/Types: deb-src/')
  oneline=$(existing /etc/apt/sources.list /etc/apt/sources.list.d/*.list |
            sed -n 's/^deb \(.*\)/deb-src \1/p')
  if [ -n "$deb822" ]; then echo "$deb822" | $SUDO tee $list.sources >/dev/null; fi
  if [ -n "$oneline" ]; then echo "$oneline" | $SUDO tee $list.list >/dev/null; fi
  $SUDO apt-get update -qq
}

# Unpacks Debian's source of <package>=<version> (its patches applied) into <folder>.
fetch_source() {
  local wanted=$1 folder=$2
  rm -rf "$work/src-tmp" "$folder"
  mkdir -p "$work/src-tmp"
  (cd "$work/src-tmp" && apt-get source -qq "$wanted" >/dev/null 2>&1) || {
    ensure_deb_src
    (cd "$work/src-tmp" && apt-get source -qq "$wanted" >/dev/null)
  }
  mv "$(find "$work/src-tmp" -mindepth 1 -maxdepth 1 -type d | head -1)" "$folder"
  rm -rf "$work/src-tmp"
}

# cmake_build <name> <stamp text> <source folder> <cmake options>...
cmake_build() {
  local name=$1 version=$2 source=$3
  shift 3
  cmake -S "$source" -B "$work/build-$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >/dev/null
  nice cmake --build "$work/build-$name" -j"${ZUMARO_JOBS:-$(nproc)}" >/dev/null
  cmake --install "$work/build-$name" >/dev/null
  echo "$version" >"$prefix/.$name"
}

built() { [ -f "$prefix/.$1" ] && [ "$(cat "$prefix/.$1")" = "$2" ]; }

mkdir -p "$prefix"
if ! built libjpeg "$libjpeg_source"; then
  echo "Cross-building libjpeg ($libjpeg_source)"
  fetch_source "$libjpeg_source" "$work/libjpeg"
  cmake_build libjpeg "$libjpeg_source" "$work/libjpeg" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF
fi
if ! built libpng "$libpng_source"; then
  echo "Cross-building libpng ($libpng_source)"
  fetch_source "$libpng_source" "$work/libpng"
  cmake_build libpng "$libpng_source" "$work/libpng" -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF
fi
gtest_version=$(dpkg-query -W -f='${Version}' googletest 2>/dev/null || echo local)
if ! built gtest "$gtest_version"; then
  echo "Cross-building GoogleTest ($gtest_version)"
  cmake_build gtest "$gtest_version" "$gtest_source" -DBUILD_SHARED_LIBS=OFF \
    -Dgtest_disable_pthreads=OFF
fi
