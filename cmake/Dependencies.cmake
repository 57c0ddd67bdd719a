# Every dependency is a Debian package installed by scripts/setup; nothing is vendored.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(glm REQUIRED)
find_package(SQLite3 REQUIRED)

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

# Recast/Detour ship no pkg-config or CMake files in Debian.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache DebugUtils)
  find_library(RB_LIB_${lib} ${lib} REQUIRED)
endforeach()
add_library(rb_recast INTERFACE)
target_include_directories(rb_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(rb_recast INTERFACE ${RB_LIB_DetourTileCache} ${RB_LIB_DetourCrowd}
  ${RB_LIB_Detour} ${RB_LIB_Recast} ${RB_LIB_DebugUtils})
