# Renders a manual page with all of groff's warnings on; any warning fails.
# cmake -DGROFF=<groff> -DSEITE=<page> -P cmake/handbuch.cmake
execute_process(COMMAND ${GROFF} -man -Tutf8 -ww -z ${SEITE} RESULT_VARIABLE ergebnis ERROR_VARIABLE warnungen)
if(NOT ergebnis EQUAL 0 OR NOT warnungen STREQUAL "")
  message(FATAL_ERROR "${SEITE} does not render cleanly (exit ${ergebnis}):\n${warnungen}")
endif()
message(STATUS "${SEITE} renders without warnings")
