# Renders manual pages with all of groff's warnings on; any warning fails.
# cmake -DGROFF=<groff> -DPAGES=<page>[;<page>...] -P cmake/manpages.cmake
foreach(page IN LISTS PAGES)
  execute_process(COMMAND ${GROFF} -man -Tutf8 -ww -z ${page} RESULT_VARIABLE result ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "${page} does not render cleanly (exit ${result}):\n${warnings}")
  endif()
  message(STATUS "${page} renders without warnings")
endforeach()
