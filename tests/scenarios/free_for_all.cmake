# One long free-for-all from an empty profile of its own (the run's verdict is its exit code):
#   cmake -DGAME=ragbrawl -DMINUTES=3 -DSEED=5 -DDIR=profile-folder -P free_for_all.cmake
file(REMOVE_RECURSE ${DIR})
execute_process(COMMAND ${GAME} --headless --free-for-all ${MINUTES} --seed ${SEED} --profile ${DIR}
                        --report ${DIR}.report.json
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the free-for-all of ${MINUTES} minutes (seed ${SEED}) failed: exit ${rc}")
endif()
