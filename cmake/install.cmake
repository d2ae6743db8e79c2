# Where `cmake --install` and the Debian package put the program, its desktop
# entry, its icons and its AppStream metadata. Included at the end of the
# top-level CMakeLists.txt, after every target is defined.
include(GNUInstallDirs)

set(ZW_RES ${PROJECT_SOURCE_DIR}/resources)
set(ZW_APPSTREAM_ID io.github.zidiriraz.walze)

if(TARGET zidiriraz)
  install(TARGETS zidiriraz RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} BUNDLE DESTINATION .)
endif()

# zidiriraz-text, the command-line companion on the model alone.
if(TARGET zidiriraz-text)
  install(TARGETS zidiriraz-text RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The desktop integration of freedesktop.org systems (Linux, the BSDs), and the
# manual pages. Windows takes the icon from the program itself
# (resources/zidiriraz.rc), macOS from the bundle.
if(UNIX AND NOT APPLE)
  install(FILES ${ZW_RES}/zidiriraz.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # The metadata file is named after its component id, as AppStream expects.
  install(FILES ${ZW_RES}/zidiriraz.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
          RENAME ${ZW_APPSTREAM_ID}.metainfo.xml)
  foreach(n IN LISTS ZW_ICON_SIZES)
    install(FILES ${ZW_RES}/icon/zidiriraz-${n}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${n}x${n}/apps RENAME zidiriraz.png)
  endforeach()
endif()

# ---- Manual pages ------------------------------------------------------------
# Compressed as Debian wants them: gzip -9n keeps neither name nor time stamp,
# so the same page gives the same bytes. Each program's target builds its page,
# so any build that installs the program has it.
if(UNIX AND NOT APPLE)
  foreach(zw_page zidiriraz:${ZW_RES}/zidiriraz.1 zidiriraz-text:${PROJECT_SOURCE_DIR}/text/zidiriraz-text.1)
    string(REPLACE ":" ";" zw_page ${zw_page})
    list(GET zw_page 0 zw_program)
    list(GET zw_page 1 zw_source)
    set(zw_gzipped ${CMAKE_BINARY_DIR}/man/${zw_program}.1.gz)
    add_custom_command(OUTPUT ${zw_gzipped}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                       COMMAND ${CMAKE_COMMAND} -E copy ${zw_source} ${CMAKE_BINARY_DIR}/man/${zw_program}.1
                       COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/man/${zw_program}.1
                       DEPENDS ${zw_source}
                       VERBATIM)
    add_custom_target(${zw_program}_manpage ALL DEPENDS ${zw_gzipped})
    if(TARGET ${zw_program})
      add_dependencies(${zw_program} ${zw_program}_manpage)
    endif()
    install(FILES ${zw_gzipped} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
endif()

# ---- Debian package ---------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zidiriraz)
set(CPACK_PACKAGE_VENDOR "Zidiriraz-Walze developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Wheel cipher cylinder of 25 lettered disks")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Zidiriraz-Walze shows a cipher cylinder of 25 lettered disks on an axle, as a\n"
    "picture whose disks turn with animation. Messages are set on one row and read\n"
    "off another, to encode and decode them.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zidiriraz-Walze developers <zidiriraz@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The letters are drawn in DejaVu Sans where Verdana is missing.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# The error box shows control characters typed into a field as their pictures
# (U+2400 on), which DejaVu lacks.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-freefont-ttf")
set(CPACK_STRIP_FILES ON)
include(CPack)
