# Runs the libFuzzer binary once from a fresh scratch folder, so every ctest
# run starts from the committed corpus alone and sees the same inputs.
#   -DFUZZER=<binary> -DSCRATCH=<scratch dir> -DCORPUS=<corpus dir>
#   -DARTIFACTS=<prefix for crash files> -DOPTIONS=<libFuzzer flags, ;-separated>
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH} ${ARTIFACTS})
execute_process(COMMAND ${FUZZER} ${OPTIONS} -artifact_prefix=${ARTIFACTS} ${SCRATCH} ${CORPUS}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "integer_fuzz found a disagreement (exit ${result}); the input is in ${ARTIFACTS}")
endif()
