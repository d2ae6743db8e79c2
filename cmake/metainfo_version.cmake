# The newest release in the AppStream metadata (the first <release>) is the
# version that project(VERSION) gives the build.
# cmake -DMETAINFO=<file> -DVERSION=<x.y.z> -P cmake/metainfo_version.cmake
file(READ ${METAINFO} content)
if(NOT content MATCHES "<release[ \t\n]+version=\"([^\"]*)\"[ \t\n]+date=\"([0-9]+-[0-9]+-[0-9]+)\"")
  message(FATAL_ERROR "${METAINFO} has no <release version=\"...\" date=\"YYYY-MM-DD\">")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "${METAINFO}: the newest release is ${CMAKE_MATCH_1}, the build is ${VERSION}")
endif()
message(STATUS "newest release ${CMAKE_MATCH_1} of ${CMAKE_MATCH_2} is the build's version")
