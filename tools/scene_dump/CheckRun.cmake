# Runs EXE with ARGS (a ;-list) and checks its exit code against EXPECT_RC and, when given, its standard
# output against the regex EXPECT_STDOUT and its standard error against EXPECT_STDERR.
execute_process(COMMAND ${EXE} ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL EXPECT_RC)
  message(FATAL_ERROR "exit code ${rc}, expected ${EXPECT_RC}\nstderr: ${err}")
endif()
if(DEFINED EXPECT_STDOUT AND NOT out MATCHES "${EXPECT_STDOUT}")
  string(SUBSTRING "${out}" 0 2000 head)
  message(FATAL_ERROR "standard output does not match '${EXPECT_STDOUT}'; it begins:\n${head}")
endif()
if(DEFINED EXPECT_STDERR AND NOT err MATCHES "${EXPECT_STDERR}")
  message(FATAL_ERROR "standard error does not match '${EXPECT_STDERR}':\n${err}")
endif()
