# The game's own modules (each folder is one static library, see rb_module).
add_subdirectory(state)
add_subdirectory(ads)
add_subdirectory(arena)
add_subdirectory(ui/match)
add_subdirectory(ui/menu)
add_subdirectory(camera)
add_subdirectory(match)
add_subdirectory(fighter)
