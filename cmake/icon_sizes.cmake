# The sizes of the program's icon in pixels, written here once: the generator
# draws them, the resource file and the install carry them, and the tests and
# scripts/check-install (which reads the next line) check them.
set(ZW_ICON_SIZES 16 22 24 32 48 64 128 256)

# What the build makes of the list, in ${CMAKE_BINARY_DIR}/generated: the
# program's resource file (the wood and every icon) and a header with the
# sizes for the C++ code, read through the target zw_icon_sizes.
set(ZW_GENERATED ${CMAKE_BINARY_DIR}/generated)
set(ZW_QRC ${ZW_GENERATED}/resources.qrc)
set(zw_resources ${PROJECT_SOURCE_DIR}/resources)

list(JOIN ZW_ICON_SIZES ", " zw_sizes)
file(CONFIGURE OUTPUT ${ZW_GENERATED}/icon_sizes.h @ONLY CONTENT [[
// Made from cmake/icon_sizes.cmake; change the sizes there.
#pragma once

namespace zw {

inline constexpr int kIconSizes[] = {@zw_sizes@};

}  // namespace zw
]])

set(zw_files "")
foreach(n IN LISTS ZW_ICON_SIZES)
  string(APPEND zw_files
         "    <file alias=\"icon/zidiriraz-${n}.png\">${zw_resources}/icon/zidiriraz-${n}.png</file>\n")
endforeach()
file(CONFIGURE OUTPUT ${ZW_QRC} @ONLY CONTENT [[
<!DOCTYPE RCC>
<RCC version="1.0">
  <qresource prefix="/">
    <file alias="texture.bmp">@zw_resources@/texture.bmp</file>
@zw_files@  </qresource>
</RCC>
]])

add_library(zw_icon_sizes INTERFACE)
target_include_directories(zw_icon_sizes INTERFACE ${CMAKE_BINARY_DIR})
