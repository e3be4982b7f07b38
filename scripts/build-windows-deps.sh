#!/usr/bin/env bash
# Cross-builds the Windows program's libraries that Debian has no mingw package of, static, into
# <prefix>: libjpeg (libjpeg-turbo, the v6 interface as on Linux) and libpng from Debian's own
# source packages, and GoogleTest from /usr/src/googletest for the suites. zlib is Debian's
# (libz-mingw-w64-dev). Only the libraries and their headers are built and installed: no tools,
# tests or manuals. Each library is built once: a stamp naming the version asked for keeps it,
# so a second build of the program does not redo them.
# Usage: scripts/build-windows-deps.sh <work folder>   (the prefix is <work folder>/prefix)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$work/prefix
toolchain=$here/../cmake/mingw-w64-x86_64.cmake
jobs=${ZUMARO_JOBS:-$(nproc)}

# The source versions asked for (the Linux build's packages come from the same upstream
# releases; a point release of the main archive, which keeps its sources longer than the
# security one). When apt no longer offers one, the newest Debian revision of the same upstream
# release is taken instead, and said so (source_version).
libjpeg_package=libjpeg-turbo libjpeg_version=1:2.1.5-2
libpng_package=libpng1.6 libpng_version=1.6.39-2+deb12u5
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

# The versions of source package <package> that apt offers, one a line.
offered_versions() {
  apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u
}

# The version of source package <package> to build: <wanted> while apt offers it, otherwise the
# newest Debian revision of the same upstream release (a point release or a security update
# replaced it); with neither, the build stops naming what it wanted and what apt offers.
source_version() {
  local package=$1 wanted=$2 offered version chosen=""
  offered=$(offered_versions "$package")
  if [ -z "$offered" ]; then
    ensure_deb_src
    offered=$(offered_versions "$package")
  fi
  if grep -qxF -- "$wanted" <<<"$offered"; then
    echo "$wanted"
    return
  fi
  for version in $offered; do
    [ "${version%-*}" = "${wanted%-*}" ] || continue
    if [ -z "$chosen" ] || dpkg --compare-versions "$version" gt "$chosen"; then chosen=$version; fi
  done
  if [ -z "$chosen" ]; then
    echo "build-windows-deps.sh: apt offers no $package $wanted, nor another Debian revision" \
      "of ${wanted%-*}; it offers: $(echo ${offered:-nothing}). Name one in $0." >&2
    return 1
  fi
  echo "build-windows-deps.sh: apt no longer offers $package $wanted: taking $chosen," \
    "the same upstream release" >&2
  echo "$chosen"
}

# Unpacks Debian's source of <package> <version> (its patches applied) into <folder>.
fetch_source() {
  local package=$1 version=$2 folder=$3
  rm -rf "$work/src-tmp" "$folder"
  mkdir -p "$work/src-tmp"
  (cd "$work/src-tmp" && apt-get source -qq "$package=$version" >/dev/null)
  mv "$(find "$work/src-tmp" -mindepth 1 -maxdepth 1 -type d | head -1)" "$folder"
  rm -rf "$work/src-tmp"
}

# cmake_build <name> <source folder> <target> <cmake options>...: configures for Windows in a
# new folder and builds the one target (all of them when <target> is empty).
cmake_build() {
  local name=$1 source=$2 target=$3
  shift 3
  rm -rf "$work/build-$name"
  cmake -S "$source" -B "$work/build-$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >/dev/null
  nice cmake --build "$work/build-$name" -j"$jobs" ${target:+--target "$target"} >/dev/null
}

# built <name> <version asked for>: whether the prefix holds that build; stamp: it does now.
built() { [ -f "$prefix/.$1" ] && [ "$(cat "$prefix/.$1")" = "$2" ]; }
stamp() { echo "$2" >"$prefix/.$1"; }

mkdir -p "$prefix/lib" "$prefix/include"
if ! built libjpeg "$libjpeg_version"; then
  version=$(source_version $libjpeg_package $libjpeg_version)
  echo "Cross-building libjpeg ($libjpeg_package $version)"
  fetch_source $libjpeg_package "$version" "$work/libjpeg"
  cmake_build libjpeg "$work/libjpeg" jpeg-static -DENABLE_SHARED=OFF -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF
  # The library and its four headers: its install would want the tools too.
  cp "$work/build-libjpeg/libjpeg.a" "$prefix/lib/"
  cp "$work/build-libjpeg/jconfig.h" "$work"/libjpeg/{jpeglib.h,jmorecfg.h,jerror.h} \
    "$prefix/include/"
  stamp libjpeg "$libjpeg_version"
fi
if ! built libpng "$libpng_version"; then
  version=$(source_version $libpng_package $libpng_version)
  echo "Cross-building libpng ($libpng_package $version)"
  fetch_source $libpng_package "$version" "$work/libpng"
  cmake_build libpng "$work/libpng" png_static -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF -DSKIP_INSTALL_PROGRAMS=ON \
    -DSKIP_INSTALL_EXECUTABLES=ON -DSKIP_INSTALL_FILES=ON -DSKIP_INSTALL_EXPORT=ON
  cmake --install "$work/build-libpng" >/dev/null
  stamp libpng "$libpng_version"
fi
gtest_version=$(dpkg-query -W -f='${Version}' googletest 2>/dev/null || echo local)
if ! built gtest "$gtest_version"; then
  echo "Cross-building GoogleTest ($gtest_version)"
  cmake_build gtest "$gtest_source" "" -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF
  cmake --install "$work/build-gtest" >/dev/null
  stamp gtest "$gtest_version"
fi
