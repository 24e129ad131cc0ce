# Runs one window test under a virtual X display and checks its exit code. Without xvfb-run it prints
# a SKIP line (the tests' SKIP_REGULAR_EXPRESSION) and ends.
#   -DXVFB_RUN=<xvfb-run or empty> -DCOMMAND=<program;args...> [-DDATA_DIR=<dir, emptied first>]
#   [-DDATA_ROOT=<game data folder>] [-DEXPECT=<regex>]
if(NOT XVFB_RUN OR NOT EXISTS "${XVFB_RUN}")
  message("SKIP: xvfb-run is not installed (tools/install-deps.sh installs xvfb)")
  return()
endif()
if(DATA_DIR)
  file(REMOVE_RECURSE "${DATA_DIR}")
  file(MAKE_DIRECTORY "${DATA_DIR}")
endif()
set(env)
if(DATA_ROOT)
  set(env ${CMAKE_COMMAND} -E env HEROCITY_DATA_ROOT=${DATA_ROOT})
endif()
execute_process(COMMAND ${env} "${XVFB_RUN}" -a -s "-screen 0 1280x720x24" ${COMMAND}
  INPUT_FILE /dev/null
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
message("${out}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exited with ${code}\n--- stderr ---\n${err}")
endif()
if(EXPECT AND NOT "${out}${err}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "output does not match '${EXPECT}'\n--- stderr ---\n${err}")
endif()
