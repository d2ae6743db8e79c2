# The sizes of the program's icon in pixels, written here once: the generator
# draws them, the resource file and the install carry them, and the tests and
# scripts/check-install (which reads the next line) check them.
set(ZW_SYMBOLGROESSEN 16 22 24 32 48 64 128 256)

# What the build makes of the list, in ${CMAKE_BINARY_DIR}/erzeugt: the
# program's resource file (the wood and every icon) and a header with the
# sizes for the C++ code, read through the target zw_symbolgroessen.
set(ZW_ERZEUGT ${CMAKE_BINARY_DIR}/erzeugt)
set(ZW_QRC ${ZW_ERZEUGT}/resources.qrc)
set(zw_ressourcen ${PROJECT_SOURCE_DIR}/resources)

list(JOIN ZW_SYMBOLGROESSEN ", " zw_groessen)
file(CONFIGURE OUTPUT ${ZW_ERZEUGT}/symbolgroessen.h @ONLY CONTENT [[
// Made from cmake/symbolgroessen.cmake; change the sizes there.
#pragma once

namespace zw {

inline constexpr int kSymbolgroessen[] = {@zw_groessen@};

}  // namespace zw
]])

set(zw_dateien "")
foreach(n IN LISTS ZW_SYMBOLGROESSEN)
  string(APPEND zw_dateien
         "    <file alias=\"icon/zidiriraz-${n}.png\">${zw_ressourcen}/icon/zidiriraz-${n}.png</file>\n")
endforeach()
file(CONFIGURE OUTPUT ${ZW_QRC} @ONLY CONTENT [[
<!DOCTYPE RCC>
<RCC version="1.0">
  <qresource prefix="/">
    <file alias="textur.bmp">@zw_ressourcen@/textur.bmp</file>
@zw_dateien@  </qresource>
</RCC>
]])

add_library(zw_symbolgroessen INTERFACE)
target_include_directories(zw_symbolgroessen INTERFACE ${CMAKE_BINARY_DIR})
