# The executable on a virtual display: a windowed demo run of 90 frames must open its window,
# run and quit cleanly with its report; a headless scenario's screenshot must reach its file.
file(REMOVE ${OUT}/windowed_demo.report.json ${OUT}/demo_scenario.png)
execute_process(COMMAND ${XVFB} -a -s "-screen 0 1280x720x24" ${GAME} --scene Demo --frames 90 --window 640x360
                        --report ${OUT}/windowed_demo.report.json
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "windowed run failed (${rc}): ${err}")
endif()
if(err MATCHES "running headless")
  message(FATAL_ERROR "the windowed run fell back to headless: ${err}")
endif()
file(READ ${OUT}/windowed_demo.report.json report)
string(JSON frames GET "${report}" frames)
if(NOT frames EQUAL 90)
  message(FATAL_ERROR "the windowed run reported ${frames} frames, not 90")
endif()

execute_process(COMMAND ${XVFB} -a -s "-screen 0 1280x720x24" ${GAME} --headless --scenario ${SCRIPT}
                WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the screenshot scenario failed (${rc}): ${err}")
endif()
file(SIZE ${OUT}/demo_scenario.png size)
if(size LESS 20000)
  message(FATAL_ERROR "demo_scenario.png is only ${size} bytes: a blank picture?")
endif()
