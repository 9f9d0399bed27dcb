# Installing: `cmake --install build --prefix PREFIX` puts the program and the
# companion command in PREFIX/bin, the desktop entry and the icon where the
# desktop's application menu finds them, and the empty template catalogue
# that an installed program copies to the user's data folder at its first
# start (a program with nothing beside it keeps its files in the XDG folders).
include(GNUInstallDirs)

# Always a fresh empty catalogue, whatever happened to the one beside the
# program in the build folder.
set(JUKORA_TEMPLATE_CATALOG ${CMAKE_BINARY_DIR}/template/FileCatalog.mdb)
add_custom_command(OUTPUT ${JUKORA_TEMPLATE_CATALOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/template
  COMMAND ${CMAKE_COMMAND} -E rm -f ${JUKORA_TEMPLATE_CATALOG}
  COMMAND $<TARGET_FILE:jukora-catalog> --catalog ${JUKORA_TEMPLATE_CATALOG} new ${JUKORA_TEMPLATE_CATALOG}
  DEPENDS jukora-catalog
  VERBATIM)
add_custom_target(TemplateCatalog ALL DEPENDS ${JUKORA_TEMPLATE_CATALOG})

install(TARGETS JukoraCataloger jukora-catalog RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The parts loaded on demand (platform/PartLibrary.h).
install(TARGETS jukora_server jukora_tags jukora_discid LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/jukora-cataloger)
# The desktop entry names the program by its full path, so the menu finds it
# even where PREFIX/bin is not on the PATH (~/.local/bin before the next
# login); the path is the prefix of the install, --prefix included.
install(CODE "
  set(JUKORA_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/data/jukora-cataloger.desktop.in\"
    \"${CMAKE_BINARY_DIR}/install/jukora-cataloger.desktop\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
    TYPE FILE FILES \"${CMAKE_BINARY_DIR}/install/jukora-cataloger.desktop\")
")
install(FILES data/icons/jukora-cataloger.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES data/icons/jukora-cataloger-48.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps RENAME jukora-cataloger.png)
# The program looks for its template at ../share/jukora-cataloger from bin.
install(FILES ${JUKORA_TEMPLATE_CATALOG} DESTINATION ${CMAKE_INSTALL_DATADIR}/jukora-cataloger)

if(JUKORA_TESTS)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  if(DESKTOP_FILE_VALIDATE)
    set(JUKORA_BINDIR ${CMAKE_INSTALL_FULL_BINDIR})
    configure_file(data/jukora-cataloger.desktop.in ${CMAKE_BINARY_DIR}/jukora-cataloger.desktop @ONLY)
    add_test(NAME DesktopEntry.Validates
      COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_BINARY_DIR}/jukora-cataloger.desktop)
  else()
    message(WARNING "desktop-file-validate not found (desktop-file-utils): the desktop entry is not checked")
  endif()
endif()
