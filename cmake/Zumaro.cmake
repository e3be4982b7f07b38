# Headless, deterministic environment for every test: Mesa's software rasteriser,
# SDL's offscreen video and dummy audio.
set(ZUMARO_TEST_ENV
    GALLIUM_DRIVER=llvmpipe
    SDL_VIDEODRIVER=offscreen
    SDL_AUDIODRIVER=dummy
    LIBGL_ALWAYS_SOFTWARE=1
    ZUMARO_SOURCE_DIR=${PROJECT_SOURCE_DIR}
    ZUMARO_SHARED_DIR=${PROJECT_SOURCE_DIR}/../shared)
set(ZUMARO_TEST_ENV_FILE ${CMAKE_BINARY_DIR}/zumaro_test_env.cmake)
set(env_lines "")
foreach(pair ${ZUMARO_TEST_ENV})
  string(REGEX MATCH "^[^=]+" key "${pair}")
  string(REGEX REPLACE "^[^=]+=" "" value "${pair}")
  string(APPEND env_lines "set(ENV{${key}} \"${value}\")\n")
endforeach()
file(WRITE ${ZUMARO_TEST_ENV_FILE} "${env_lines}")

# zumaro_gtest(<name> SOURCES ... LIBS ...): one GoogleTest executable, each case a ctest entry.
function(zumaro_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # ctest reads this file before the folder's tests are discovered and run, so every test
  # inherits the environment.
  get_property(includes DIRECTORY PROPERTY TEST_INCLUDE_FILES)
  if(NOT ZUMARO_TEST_ENV_FILE IN_LIST includes)
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${ZUMARO_TEST_ENV_FILE})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# zumaro_library(<name> [RECURSE] [FOLDERS ...] [LIBS ...] [EXCLUDE ...]): a static library of
# every .cpp in the calling folder, with RECURSE in its subfolders too, with FOLDERS in those
# subfolders (an interface library while there is none). EXCLUDE names files to leave out.
function(zumaro_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "LIBS;EXCLUDE;FOLDERS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  foreach(folder ${ARG_FOLDERS})
    file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  foreach(ex ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# zumaro_fuzzer(<name> SOURCES ... LIBS ... CORPUS <dir>... [MAX_LEN <bytes>]): a libFuzzer
# target, built only in the clang fuzz build (ZUMARO_FUZZ, sanitized throughout), seeded from
# every file under the CORPUS folders (relative ones are in the source tree); MAX_LEN bounds the
# inputs it makes (65536 unless given). scripts/run-fuzzers.sh runs every one of them.
function(zumaro_fuzzer name)
  cmake_parse_arguments(ARG "" "MAX_LEN" "SOURCES;LIBS;CORPUS" ${ARGN})
  if(NOT ZUMARO_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(NOT ARG_MAX_LEN)
    set(ARG_MAX_LEN 65536)
  endif()
  set(line "${name}|$<TARGET_FILE:${name}>|${ARG_MAX_LEN}")
  foreach(dir ${ARG_CORPUS})
    cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    string(APPEND line "|${dir}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ZUMARO_FUZZERS "${line}")
endfunction()

# zumaro_add_subfolders(): adds every subfolder of the calling folder that holds a
# CMakeLists.txt (each area of the suite, each benchmark, each tool).
function(zumaro_add_subfolders)
  file(GLOB entries LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${entry} AND EXISTS ${entry}/CMakeLists.txt)
      add_subdirectory(${entry})
    endif()
  endforeach()
endfunction()
