# Runs the generator of the n-gram tables into a scratch folder and compares
# what it writes with what is committed, byte for byte: the tables and the
# held-out prose come from the packages, never from a hand.
# cmake -DPYTHON=<python3> -DSOURCE=<source dir> -DSCRATCH=<folder> -P tables_remade.cmake
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${PYTHON} ${SOURCE}/tools/make_ngram_tables.py --root / --tables ${SCRATCH}/tables
                        --held-out ${SCRATCH}/data RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the generator failed; scripts/ngram-tables installs the packages it reads")
endif()
foreach(file tables/ngram_model.bin tables/ngram_sources.txt data/held_out.de data/held_out.en)
  if(file MATCHES "^tables/")
    set(committed ${SOURCE}/analysis/${file})
  else()
    set(committed ${SOURCE}/tests/analysis/${file})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${file} ${committed} RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "${committed} is not what the generator makes of the packages now")
  endif()
endforeach()
message(STATUS "the tables and the held-out prose are remade byte for byte")
