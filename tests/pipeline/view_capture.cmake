# Writes the test scene, plays it in zumaro-view for one second of capture and checks that
# a second's worth of frames came out (30, or 31 with the frame at the end itself).
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${WRITER} ${DIR} RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "the scene writer failed")
endif()
execute_process(COMMAND ${VIEW} ${DIR}/pipeline_scene.u3d ${DIR}/pipeline_scene.txm
                        --size 160x120 --capture ${DIR}/frames --until 1
                RESULT_VARIABLE played OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT played EQUAL 0)
  message(FATAL_ERROR "zumaro-view failed (${played}): ${output} ${errors}")
endif()
file(GLOB frames ${DIR}/frames/frame_*.png)
list(LENGTH frames count)
if(count LESS 30 OR count GREATER 31)
  message(FATAL_ERROR "expected 30 captured frames, got ${count}: ${output} ${errors}")
endif()
