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
install(TARGETS jukora_server jukora_tags jukora_discid jukora_print LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/jukora-cataloger)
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

# The manual pages and the bash completion: jukora-catalog's are written from
# its own usage text at every build, so they say what `help` says.
set(JUKORA_GENERATED ${CMAKE_BINARY_DIR}/generated)
set(JUKORA_MAN_PAGES ${JUKORA_GENERATED}/jukora-catalog.1 ${JUKORA_GENERATED}/JukoraCataloger.1)
set(JUKORA_COMPLETION ${JUKORA_GENERATED}/jukora-catalog.bash)
configure_file(data/man/JukoraCataloger.1.in ${JUKORA_GENERATED}/JukoraCataloger.1.in @ONLY)
add_custom_command(OUTPUT ${JUKORA_MAN_PAGES} ${JUKORA_COMPLETION}
  COMMAND bash ${CMAKE_SOURCE_DIR}/cmake/CliDocs.sh $<TARGET_FILE:jukora-catalog>
    ${CMAKE_SOURCE_DIR}/data/man/jukora-catalog.1.in ${JUKORA_GENERATED}/jukora-catalog.1
    ${JUKORA_COMPLETION} ${PROJECT_VERSION}
  COMMAND ${CMAKE_COMMAND} -E copy ${JUKORA_GENERATED}/JukoraCataloger.1.in ${JUKORA_GENERATED}/JukoraCataloger.1
  DEPENDS jukora-catalog ${CMAKE_SOURCE_DIR}/cmake/CliDocs.sh ${CMAKE_SOURCE_DIR}/data/man/jukora-catalog.1.in
    ${JUKORA_GENERATED}/JukoraCataloger.1.in
  VERBATIM)
# Installed compressed, as Debian ships manual pages and changelogs (no name
# or time stamp in the gzip header, so a rebuild gives the same bytes).
set(JUKORA_COMPRESSED)
foreach(file ${JUKORA_MAN_PAGES} ${CMAKE_SOURCE_DIR}/data/changelog)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${JUKORA_GENERATED}/${name}.gz
    COMMAND gzip -9nc ${file} > ${JUKORA_GENERATED}/${name}.gz
    DEPENDS ${file})
  list(APPEND JUKORA_COMPRESSED ${JUKORA_GENERATED}/${name}.gz)
endforeach()
add_custom_target(CliDocs ALL DEPENDS ${JUKORA_COMPLETION} ${JUKORA_COMPRESSED})
install(FILES ${JUKORA_GENERATED}/jukora-catalog.1.gz ${JUKORA_GENERATED}/JukoraCataloger.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${JUKORA_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME jukora-catalog)
# The software centre's entry (AppStream), pointing at the desktop entry.
set(JUKORA_METAINFO ${CMAKE_SOURCE_DIR}/data/org.jukora.cataloger.metainfo.xml)
install(FILES ${JUKORA_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
set(JUKORA_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/jukora-cataloger)
install(FILES data/copyright ${JUKORA_GENERATED}/changelog.gz DESTINATION ${JUKORA_DOCDIR})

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
  add_test(NAME ManPages.RenderAndNameEveryOption
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/ManPagesTest.sh $<TARGET_FILE:jukora-catalog> ${JUKORA_GENERATED})
  add_test(NAME Completion.ProposesCommandsOptionsAndValues
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/CompletionTest.sh ${JUKORA_COMPLETION})
  find_program(APPSTREAMCLI appstreamcli)
  if(APPSTREAMCLI)
    add_test(NAME Metainfo.Validates COMMAND ${APPSTREAMCLI} validate --no-net --explain ${JUKORA_METAINFO})
  else()
    message(WARNING "appstreamcli not found (appstream): the metainfo file is not checked")
  endif()
endif()
