# Shared build settings for every target of the station.

add_library(gm_options INTERFACE)
# Test programs (GM_TEST_PROGRAM, gm_test_settings) are compiled together file by file, where one
# file's local names shadow another's: -Wshadow is for the station's own code.
target_compile_options(gm_options INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
                                            $<$<NOT:$<BOOL:$<TARGET_PROPERTY:GM_TEST_PROGRAM>>>:-Wshadow>
                                            -Wimplicit-fallthrough
                                            # GCC 12 reports std::variant members falsely at -O2
                                            $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
if(GM_WERROR)
  target_compile_options(gm_options INTERFACE -Werror)
endif()
option(GM_FUZZ "Build the fuzz targets as libFuzzer programs (needs clang)" OFF)
if(GM_FUZZ)
  # The whole tree carries libFuzzer's coverage and the sanitizers, so a target sees the edges of
  # the code it drives, not only those of its harness.
  target_compile_options(gm_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                              -fno-omit-frame-pointer)
  target_link_options(gm_options INTERFACE -fsanitize=address,undefined)
endif()
if(GM_SANITIZE)
  target_compile_options(gm_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
  target_link_options(gm_options INTERFACE -fsanitize=address,undefined)
endif()

# The standard headers station sources include most, parsed once for every station library and
# program (gm_station_sources): parsing them is a third of a typical unit's compile time.
file(WRITE ${PROJECT_BINARY_DIR}/std_pch.cpp "// The precompiled standard headers' own unit.\n")
add_library(gm_std_pch OBJECT ${PROJECT_BINARY_DIR}/std_pch.cpp)
target_link_libraries(gm_std_pch PRIVATE gm_options)
target_compile_options(gm_std_pch PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread>)
target_precompile_headers(gm_std_pch PRIVATE <algorithm> <array> <chrono> <cstddef> <cstdint>
                          <cstdio> <cstring> <filesystem> <functional> <map> <memory> <optional>
                          <span> <sstream> <string> <string_view> <utility> <variant> <vector>)

# gm_station_sources(TARGET): its sources compiled with the shared standard headers. Precompiled,
# libstdc++'s inline string code is no longer a system header to GCC 12, which then reports
# concatenations of std::string as accesses out of bounds (its -Warray-bounds and -Wstringop-*
# false positives).
function(gm_station_sources target)
  target_precompile_headers(${target} REUSE_FROM gm_std_pch)
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread>)
endfunction()

# gm_library(NAME SOURCES ... DEPS ... [APART ...]): one subsystem library. Its sources are
# compiled together, eight to a unit (a clean build in half the time); those listed APART (a
# source that shares a file-local name with another, or whose host headers define macros) are
# compiled on their own.
function(gm_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;APART" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  if(ARG_APART)
    set_source_files_properties(${ARG_APART} TARGET_DIRECTORY ${name}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE gm_options)
  gm_station_sources(${name})
endfunction()

# gm_station_program(TARGET): a program of station code gets the station's state and links
# (assembly/), which every station library expects to find at link time.
function(gm_station_program target)
  target_link_libraries(${target} PRIVATE gm_station)
endfunction()

# What every test program is compiled with; the shared precompiled header needs the same. Test
# code is compiled for a quick build (-O0, line tables only: a sixth quicker than -Og and under
# half the time of -O2 -g); the station libraries it tests keep the build type's flags.
function(gm_test_settings target)
  target_compile_definitions(${target} PRIVATE GM_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               GM_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Compiled together (UNITY_BUILD, gm_test), a fixture in an anonymous namespace looks like one
  # in a header: no fault there.
  set_target_properties(${target} PROPERTIES GM_TEST_PROGRAM TRUE)
  target_compile_options(${target} PRIVATE -O0 -g1
                                           $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# gm_test(NAME SOURCES ... DEPS ... [SHARDS n]): one GoogleTest program, one CTest test that runs
# its cases in shuffled order (the seed is GTEST_RANDOM_SEED, which `make test` sets and prints);
# with SHARDS, n tests that each run a share of the cases, for a program whose cases wait long.
function(gm_test name)
  cmake_parse_arguments(ARG "" "SHARDS" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # Every test may use the shared helpers (tests/support); the shared main resets the station
  # before each test.
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} gm_test_support gm_test_main GTest::gtest
                                        gm_options)
  gm_station_program(${name})
  gm_test_settings(${name})
  # GoogleTest parsed once for every test program (gm_gtest_pch, tests/CMakeLists.txt), and the
  # sources of one program compiled together (so a name at file scope must be unique within it).
  target_precompile_headers(${name} REUSE_FROM gm_gtest_pch)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  if(ARG_SHARDS)
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}.${shard} COMMAND ${name} --gtest_shuffle)
      set_tests_properties(${name}.${shard} PROPERTIES
                           ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_shuffle)
  endif()
endfunction()

# gm_fuzz(NAME SOURCES ... DEPS ... SEEDS ... [SEED_FILES ...] [DICT file] [ROUNDS n]): a fuzz
# target for a parser of outside bytes. SEEDS are inputs given as text, SEED_FILES inputs kept as
# files (real files of the format, relative to the calling folder), DICT a libFuzzer dictionary of
# the format's keywords. With GM_FUZZ=ON (clang) it is a libFuzzer program (built by the target
# fuzz_targets, its seeds written into corpus/NAME of the build folder, for `make fuzz`);
# otherwise it runs as a test over the seeds and deterministic mutations of them.

function(gm_fuzz name)
  cmake_parse_arguments(ARG "" "ROUNDS;DICT" "SOURCES;DEPS;SEEDS;SEED_FILES" ${ARGN})
  if(NOT ARG_ROUNDS)
    set(ARG_ROUNDS 20000)
  endif()
  set(seed_paths "")
  foreach(seed_file ${ARG_SEED_FILES})
    get_filename_component(path ${seed_file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND seed_paths ${path})
  endforeach()
  if(GM_FUZZ)
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} gm_options)
    gm_station_program(${name})
    set_property(GLOBAL APPEND PROPERTY GM_FUZZ_TARGETS ${name})
    if(ARG_DICT)
      get_filename_component(dict ${ARG_DICT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      set_property(TARGET ${name} PROPERTY GM_FUZZ_DICT ${dict})
    endif()
    set(index 0)
    foreach(seed ${ARG_SEEDS})
      file(WRITE ${PROJECT_BINARY_DIR}/corpus/${name}/seed-${index} "${seed}")
      math(EXPR index "${index} + 1")
    endforeach()
    foreach(path ${seed_paths})
      get_filename_component(base ${path} NAME)
      configure_file(${path} ${PROJECT_BINARY_DIR}/corpus/${name}/file-${index}-${base} COPYONLY)
      math(EXPR index "${index} + 1")
    endforeach()
  else()
    # Compiled as test code is (gm_fuzz_driver, tests/CMakeLists.txt, is the main).
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} gm_fuzz_driver GTest::gtest gm_options)
    gm_station_program(${name})
    gm_test_settings(${name})
    target_precompile_headers(${name} REUSE_FROM gm_gtest_pch)
    list(TRANSFORM seed_paths PREPEND "--file=")
    add_test(NAME ${name} COMMAND ${name} --rounds=${ARG_ROUNDS} ${ARG_SEEDS} ${seed_paths})
  endif()
endfunction()


# gm_add_subfolders(): adds every sub-folder of the current folder that has a CMakeLists.txt, in
# name order, so a new part needs no edit of its parent.
function(gm_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
