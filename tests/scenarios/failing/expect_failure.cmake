# Runs a scenario that must fail and checks the driver's message. The script's first line says
# what it must print: "# fails: NAME.scn:LINE: TEXT" (TEXT found literally in the message); or
# -DEXPECT=TEXT gives it (for a SCRIPT that is not a readable script, such as a folder).
execute_process(COMMAND ${GAME} --headless --scenario ${SCRIPT} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT DEFINED EXPECT)
  file(STRINGS ${SCRIPT} header LIMIT_COUNT 1)
  if(NOT header MATCHES "^# fails: (.+)$")
    message(FATAL_ERROR "${SCRIPT} does not begin with \"# fails: NAME.scn:LINE: TEXT\"")
  endif()
  set(EXPECT "${CMAKE_MATCH_1}")
endif()
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit code 1, got ${rc}: ${err}")
endif()
string(FIND "${err}" "${EXPECT}" at)
if(at LESS 0)
  message(FATAL_ERROR "expected a message with \"${EXPECT}\", got: ${err}")
endif()
