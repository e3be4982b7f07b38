# Cross-building the Windows program (64-bit) on Debian with mingw-w64's POSIX-threads compilers
# (g++-mingw-w64-x86-64-posix: std::thread and std::mutex over winpthreads). Every program and
# the sound library's DLL carry the compiler's runtime inside, so they need nothing beside them.
# scripts/build-windows.sh configures with this file and ZUMARO_WINDOWS_DEPS, the prefix its
# cross-built libjpeg, libpng and GoogleTest went to.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZUMARO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZUMARO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZUMARO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZUMARO_MINGW_TRIPLE}-windres)

set(ZUMARO_WINDOWS_DEPS "" CACHE PATH "Prefix of the cross-built dependencies")
set(CMAKE_FIND_ROOT_PATH /usr/${ZUMARO_MINGW_TRIPLE} ${ZUMARO_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static libraries only (zlib's import library is there too): nothing to ship but our own.
set(ZLIB_USE_STATIC_LIBS ON)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)

# The programs run under wine: tests, and the build's own generators.
find_program(ZUMARO_WINE wine)
if(ZUMARO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZUMARO_WINE})
endif()

# M_PI and its kin, which glibc gives without asking.
set(CMAKE_C_FLAGS_INIT -D_USE_MATH_DEFINES)
set(CMAKE_CXX_FLAGS_INIT -D_USE_MATH_DEFINES)
