# Renders manual pages with all of groff's warnings on; any warning fails.
# cmake -DGROFF=<groff> -DSEITEN=<page>[;<page>...] -P cmake/handbuch.cmake
foreach(seite IN LISTS SEITEN)
  execute_process(COMMAND ${GROFF} -man -Tutf8 -ww -z ${seite} RESULT_VARIABLE ergebnis ERROR_VARIABLE warnungen)
  if(NOT ergebnis EQUAL 0 OR NOT warnungen STREQUAL "")
    message(FATAL_ERROR "${seite} does not render cleanly (exit ${ergebnis}):\n${warnungen}")
  endif()
  message(STATUS "${seite} renders without warnings")
endforeach()
