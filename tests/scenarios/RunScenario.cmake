# Runs herocity headless and checks its exit code and output.
#   -DHEROCITY=<binary> -DDATA_DIR=<dir> [-DSCRIPT=<file.scn>] [-DFRESH=ON] [-DEXIT=<code>]
#   [-DEXPECT=<regex>[;<regex>...]]  every regex must match the combined output
#   [-DREJECT=<regex>[;<regex>...]]  no regex may match
# Without SCRIPT the game reads standard input from /dev/null (the headless demo).
if(FRESH)
  file(REMOVE_RECURSE "${DATA_DIR}")
endif()
if(NOT DEFINED EXIT)
  set(EXIT 0)
endif()
set(args --headless --data-dir "${DATA_DIR}")
if(SCRIPT)
  list(APPEND args --script "${SCRIPT}")
endif()
execute_process(COMMAND "${HEROCITY}" ${args}
  INPUT_FILE /dev/null
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
set(all "${out}${err}")
message("${out}")
if(NOT code EQUAL EXIT)
  message(FATAL_ERROR "herocity exited with ${code}, expected ${EXIT}\n--- stderr ---\n${err}")
endif()
foreach(re IN LISTS EXPECT)
  if(NOT all MATCHES "${re}")
    message(FATAL_ERROR "output does not match '${re}'\n--- stderr ---\n${err}")
  endif()
endforeach()
foreach(re IN LISTS REJECT)
  if(all MATCHES "${re}")
    message(FATAL_ERROR "output matches '${re}', which it must not\n--- stderr ---\n${err}")
  endif()
endforeach()
