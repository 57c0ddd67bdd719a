# Runs a scenario that must fail and checks the driver's message names file, line, expected and got.
execute_process(COMMAND ${GAME} --headless --scenario ${SCRIPT} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit code 1, got ${rc}: ${err}")
endif()
if(NOT err MATCHES "wrong_expectation.scn:4: expect CopyOnStart.copies.count == 4 failed \\(expected == 4, got 3\\)")
  message(FATAL_ERROR "unexpected message: ${err}")
endif()
