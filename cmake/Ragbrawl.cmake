# Helpers shared by every folder's CMakeLists.txt.

set(RB_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
    # GCC 12's -O3 flow analysis reports impossible sizes inside libstdc++'s own string code, and
    # calls a vector "maybe uninitialized" where it loses track of its construction.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-error=restrict -Wno-error=array-bounds -Wno-error=stringop-overflow -Wno-error=maybe-uninitialized>)
set(RB_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

# rb_apply_flags(<target> [PCH test]) gives a target the project's warnings and sanitizers, and the
# precompiled headers of the libraries (or of the tests, with PCH test).
function(rb_apply_flags target)
  cmake_parse_arguments(A "" "PCH" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${RB_WARNINGS})
  if(RB_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  if(RB_SANITIZE)
    target_compile_options(${target} PRIVATE ${RB_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${RB_SANITIZER_FLAGS})
  endif()
  if(RB_PCH AND NOT A_PCH STREQUAL none)
    if(NOT A_PCH)
      set(A_PCH lib)
    endif()
    target_precompile_headers(${target} REUSE_FROM rb_pch_${A_PCH})
    # Run once the folder's CMakeLists.txt is done, after any per-file flags it sets.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL rb_pch_skip_own_flags [[${target}]])")
  endif()
endfunction()

# A file with flags of its own (-mavx2, -ffp-contract=off, ...) cannot use a precompiled header
# made without them: it parses its headers itself.
function(rb_pch_skip_own_flags target)
  get_target_property(srcs ${target} SOURCES)
  foreach(src ${srcs})
    get_source_file_property(options ${src} COMPILE_OPTIONS)
    get_source_file_property(definitions ${src} COMPILE_DEFINITIONS)
    if(options OR definitions)
      set_source_files_properties(${src} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

# Most files include nlohmann/json, GLM and a good part of the standard library, and every test
# file GoogleTest; clang spent half of a clean build parsing them again and again. With clang they
# are parsed once per build instead, into two precompiled headers every target reuses: rb_pch_lib
# for the libraries and programs, rb_pch_test (the same plus GoogleTest) for the tests. A reused
# header must be made with the flags and definitions of the files that use it, so these targets
# get exactly what rb_module gives a library. GCC is left without: loading its much larger
# precompiled header costs a small file more than the header saves a big one. Only third-party
# and standard headers belong here, as the game's own change too often. RB_PCH=OFF builds without
# them (a missing #include that the precompiled header hides shows up there, and in the GCC build).
set(RB_PCH_HEADERS <algorithm> <array> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring>
    <filesystem> <fstream> <functional> <limits> <map> <memory> <optional> <set> <span> <sstream>
    <string> <string_view> <unordered_map> <utility> <vector>
    <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtc/matrix_transform.hpp>)
if(RB_PCH)
  set(stub ${PROJECT_BINARY_DIR}/rb_pch_stub.cpp)
  file(WRITE ${stub} "")
  set(kinds lib)
  if(RB_BUILD_TESTS)
    list(APPEND kinds test)
  endif()
  foreach(kind ${kinds})
    add_library(rb_pch_${kind} OBJECT ${stub})
    target_link_libraries(rb_pch_${kind} PRIVATE nlohmann_json::nlohmann_json glm::glm)
    target_compile_definitions(rb_pch_${kind} PRIVATE RB_VERSION="${PROJECT_VERSION}"
      RB_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    rb_apply_flags(rb_pch_${kind} PCH none)
  endforeach()
  target_precompile_headers(rb_pch_lib PRIVATE ${RB_PCH_HEADERS})
  if(RB_BUILD_TESTS)
    target_link_libraries(rb_pch_test PRIVATE GTest::gtest)
    target_precompile_headers(rb_pch_test PRIVATE ${RB_PCH_HEADERS} <gtest/gtest.h>)
  endif()
endif()

# rb_module(<name> [DEPS targets...]) makes the static library rb_<name> from every .cpp in the
# calling folder (recursively). Each folder is its own library so that one module's unfinished
# work never breaks another's build.
function(rb_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    # A module being started has no sources yet; keep the tree configurable meanwhile.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/empty_module.cpp)
    file(WRITE ${stub} "")
    set(srcs ${stub})
  endif()
  add_library(rb_${name} STATIC ${srcs})
  target_include_directories(rb_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(rb_${name} PUBLIC ${M_DEPS})
  target_compile_definitions(rb_${name} PUBLIC RB_VERSION="${PROJECT_VERSION}"
    RB_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  rb_apply_flags(rb_${name})
  if(RB_SANITIZE)
    target_compile_options(rb_${name} PUBLIC ${RB_SANITIZER_FLAGS})
    target_link_options(rb_${name} PUBLIC ${RB_SANITIZER_FLAGS})
  endif()
endfunction()

# rb_unit_test(<name> LIBS targets...) makes one GoogleTest executable from every .cpp in the
# calling folder and registers its cases with CTest under the label "unit".
# With RB_UNITY_TESTS the files are compiled eight to a unit: the test files of a folder include
# the same fixtures and GoogleTest, which took more time to compile over and over than the tests
# themselves. A file whose file-local names (anonymous namespace, static) clash with another's
# gets SKIP_UNITY_BUILD_INCLUSION in its folder's CMakeLists.txt, or better a more telling name.
function(rb_unit_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${RB_UNITY_TESTS} UNITY_BUILD_BATCH_SIZE 8)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE RB_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    RB_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  rb_apply_flags(${name} PCH test)
  include(GoogleTest)
  # Parameterised cases are named by their suites' name generators, not by GoogleTest's print of
  # the parameter (raw bytes for a struct).
  gtest_discover_tests(${name} PROPERTIES LABELS unit DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
