# The Debian packages, made by scripts/package-deb.sh from a build configured for /usr:
#   zumaro          the show, its data, its menu entry, icons and manual pages, and the tools
#   liborvalis0     the sound library (liborvalis.so.0)
#   liborvalis-dev  orvalis.h, the link name, orvalis.pc and the CMake package
# Each package carries its own version (the show's, the library's), so CPack runs once for the
# show and once for the library, each with a configuration file of its own written here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zumaro)
set(CPACK_PACKAGE_VENDOR Brelune)
set(CPACK_PACKAGE_CONTACT "Brelune <zumaro@brelune.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# zumaro and orvl-play need liborvalis.so.0, which dpkg-shlibdeps finds in the build tree.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/sound)

set(CPACK_DEBIAN_ZUMARO_PACKAGE_NAME zumaro)
set(CPACK_DEBIAN_ZUMARO_PACKAGE_SECTION video)
# The library is a package of the same build: dpkg-shlibdeps has no shlibs file for it yet.
set(CPACK_DEBIAN_ZUMARO_PACKAGE_DEPENDS "liborvalis0 (>= ${ORVALIS_VERSION})")
# The launcher opens its texts and web pages with xdg-open; Mesa draws where no other driver is.
set(CPACK_DEBIAN_ZUMARO_PACKAGE_RECOMMENDS "xdg-utils, libgl1-mesa-dri")
set(CPACK_COMPONENT_ZUMARO_DESCRIPTION
    "real-time demo: a 197.836-second audio-visual show
Zumaro is a choreographed show of thirteen 3D and 2D scenes drawn with
OpenGL 1.1 and timed to its MP3 soundtrack, with its own 3D engine, media
archive and sound library. The package holds the show, its data, and the
tools gtz, zumaro-view, orvl-decode and orvl-play.")

set(CPACK_DEBIAN_LIBORVALIS_PACKAGE_NAME liborvalis0)
set(CPACK_DEBIAN_LIBORVALIS_PACKAGE_SECTION libs)
# Its shlibs file tells dpkg-shlibdeps of other packages what a program linked with it needs.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_COMPONENT_LIBORVALIS_DESCRIPTION
    "Orvalis sound library: MPEG audio Layers I-III
Orvalis decodes MPEG-1 and MPEG-2 audio streams (Layers I, II and III) and
plays them through the sound device, into a WAV file or nowhere, behind a
flat C interface of ORVL_ functions.")

set(CPACK_DEBIAN_LIBORVALIS-DEV_PACKAGE_NAME liborvalis-dev)
set(CPACK_DEBIAN_LIBORVALIS-DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_LIBORVALIS-DEV_PACKAGE_DEPENDS "liborvalis0 (= ${ORVALIS_VERSION})")
set(CPACK_COMPONENT_LIBORVALIS-DEV_DESCRIPTION
    "Orvalis sound library: development files
The header orvalis.h, the link name liborvalis.so, orvalis.pc for pkg-config
and the CMake package: find_package(Orvalis) gives the target Orvalis::orvalis.")

include(CPack)

foreach(part "show;zumaro;${PROJECT_VERSION}" "orvalis;liborvalis liborvalis-dev;${ORVALIS_VERSION}")
  list(GET part 0 name)
  list(GET part 1 components)
  list(GET part 2 version)
  file(WRITE ${CMAKE_BINARY_DIR}/CPack-${name}.cmake
       "include(\"${CMAKE_BINARY_DIR}/CPackConfig.cmake\")
set(CPACK_COMPONENTS_ALL ${components})
set(CPACK_PACKAGE_VERSION ${version})\n")
endforeach()
