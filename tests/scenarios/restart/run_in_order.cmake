# Runs the game on each of SCRIPTS (a ;-list) in turn with one profile folder, as a player who
# quits and starts again; fails at the first script that fails. The folder starts empty.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
foreach(script ${SCRIPTS})
  execute_process(COMMAND ${GAME} --headless --scenario ${script}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script} failed (${rc}):\n${out}${err}")
  endif()
endforeach()
