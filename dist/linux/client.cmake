# The desktop side of the client: its menu entry, its icon in every size the
# build draws (src/resources.cmake), and its AppStream metadata.
set(corvanta_dist_dir ${CMAKE_CURRENT_LIST_DIR})
configure_file(${corvanta_dist_dir}/com.corvanta.corvantavpn.metainfo.xml
               ${CMAKE_CURRENT_BINARY_DIR}/dist/com.corvanta.corvantavpn.metainfo.xml @ONLY)

install(FILES ${corvanta_dist_dir}/com.corvanta.corvantavpn.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/dist/com.corvanta.corvantavpn.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Drawn at build time; the icons target is part of the default build.
install(DIRECTORY ${CORVANTA_ICON_THEME_DIR}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN "*.png")

# The package's documentation folder: copyright and the changelog, compressed
# the way Debian wants it (no name or time stamp inside).
configure_file(${corvanta_dist_dir}/changelog ${CMAKE_CURRENT_BINARY_DIR}/dist/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/dist/changelog.gz
  COMMAND gzip -9nkf ${CMAKE_CURRENT_BINARY_DIR}/dist/changelog
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/dist/changelog
  VERBATIM)
add_custom_target(corvanta_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/dist/changelog.gz)
install(FILES ${corvanta_dist_dir}/copyright ${CMAKE_CURRENT_BINARY_DIR}/dist/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvanta)

# The manual page, compressed the same way.
configure_file(${corvanta_dist_dir}/corvanta.1 ${CMAKE_CURRENT_BINARY_DIR}/dist/corvanta.1 @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/dist/corvanta.1.gz
  COMMAND gzip -9nkf ${CMAKE_CURRENT_BINARY_DIR}/dist/corvanta.1
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/dist/corvanta.1
  VERBATIM)
add_custom_target(corvanta_manual ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/dist/corvanta.1.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/dist/corvanta.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
