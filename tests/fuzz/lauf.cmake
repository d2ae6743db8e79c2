# Runs the libFuzzer binary once from a fresh scratch folder, so every ctest
# run starts from the committed corpus alone and sees the same inputs.
#   -DFUZZER=<binary> -DNEU=<scratch dir> -DKORPUS=<corpus dir>
#   -DARTEFAKTE=<prefix for crash files> -DOPTIONEN=<libFuzzer flags, ;-separated>
file(REMOVE_RECURSE ${NEU})
file(MAKE_DIRECTORY ${NEU} ${ARTEFAKTE})
execute_process(COMMAND ${FUZZER} ${OPTIONEN} -artifact_prefix=${ARTEFAKTE} ${NEU} ${KORPUS}
                RESULT_VARIABLE ergebnis)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "ganzzahl_fuzz found a disagreement (exit ${ergebnis}); the input is in ${ARTEFAKTE}")
endif()
