# Helpers shared by every folder's CMakeLists.txt.

set(RB_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
    # GCC 12's -O3 flow analysis reports impossible sizes inside libstdc++'s own string code.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-error=restrict -Wno-error=array-bounds -Wno-error=stringop-overflow>)
set(RB_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

function(rb_apply_flags target)
  target_compile_options(${target} PRIVATE ${RB_WARNINGS})
  if(RB_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  if(RB_SANITIZE)
    target_compile_options(${target} PRIVATE ${RB_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${RB_SANITIZER_FLAGS})
  endif()
endfunction()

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
function(rb_unit_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE RB_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    RB_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  rb_apply_flags(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} PROPERTIES LABELS unit DISCOVERY_TIMEOUT 60)
endfunction()
