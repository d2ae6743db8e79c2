# Fails when a text of the window is left untranslated in a .ts file, or when
# lupdate would change the file: a text added, changed or gone in the sources.
# cmake -DLUPDATE=<lupdate> -DTS=<file.ts> -DSOURCES=<a;b> -DOPTIONS=<options> -DSCRATCH=<dir> -P translations_check.cmake
file(READ ${TS} committed)
string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation( type=\"[a-z]+\")?( */>|>[ ]*</translation>)" empty "${committed}")
if(empty OR committed MATCHES "type=\"unfinished\"")
  message(FATAL_ERROR "${TS} leaves texts untranslated:\n${empty}")
endif()

file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
get_filename_component(name ${TS} NAME)
file(COPY ${TS} DESTINATION ${SCRATCH})
execute_process(COMMAND ${LUPDATE} ${OPTIONS} ${SOURCES} -ts ${SCRATCH}/${name} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lupdate failed:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${name} ${TS} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${TS} is out of date with the sources (lupdate: ${out}); build the target "
                      "update_translations and translate what it adds")
endif()
message(STATUS "${name}: every text found and translated")
