# Shared build settings for every target of the station.

add_library(gm_options INTERFACE)
target_compile_options(gm_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                            -Wimplicit-fallthrough
                                            # GCC 12 reports std::variant members falsely at -O2
                                            -Wno-maybe-uninitialized)
if(GM_WERROR)
  target_compile_options(gm_options INTERFACE -Werror)
endif()
if(GM_SANITIZE)
  target_compile_options(gm_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
  target_link_options(gm_options INTERFACE -fsanitize=address,undefined)
endif()

# gm_library(NAME SOURCES ... DEPS ...): one subsystem library.
function(gm_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE gm_options)
endfunction()

# gm_station_program(TARGET): a program of station code gets the station's state and links
# (station/), which every station library expects to find at link time.
function(gm_station_program target)
  target_link_libraries(${target} PRIVATE gm_station)
endfunction()

# gm_test(NAME SOURCES ... DEPS ...): one GoogleTest program, its cases registered with CTest.
function(gm_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock
                                        gm_options)
  gm_station_program(${name})
  target_compile_definitions(${name} PRIVATE GM_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             GM_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# gm_fuzz(NAME SOURCES ... DEPS ... SEEDS ... [ROUNDS n]): a fuzz target for a parser of outside bytes. With
# GM_FUZZ=ON (clang) it is a libFuzzer program; otherwise it runs as a test over the seeds and
# deterministic mutations of them.
option(GM_FUZZ "Build the fuzz targets as libFuzzer programs (needs clang)" OFF)

function(gm_fuzz name)
  cmake_parse_arguments(ARG "" "ROUNDS" "SOURCES;DEPS;SEEDS" ${ARGN})
  if(NOT ARG_ROUNDS)
    set(ARG_ROUNDS 20000)
  endif()
  if(GM_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} gm_options)
    gm_station_program(${name})
  else()
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz/fuzz_driver.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} gm_options)
    gm_station_program(${name})
    target_compile_definitions(${name} PRIVATE GM_FUZZ_ROUNDS=${ARG_ROUNDS})
    add_test(NAME ${name} COMMAND ${name} ${ARG_SEEDS})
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
