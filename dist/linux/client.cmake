# The desktop side of the client: its menu entry, its icon in every size the
# build draws (src/resources.cmake), and its AppStream metadata.
set(corvanta_dist_dir ${CMAKE_CURRENT_LIST_DIR})
configure_file(${corvanta_dist_dir}/com.corvanta.corvantavpn.metainfo.xml
               ${CMAKE_CURRENT_BINARY_DIR}/dist/com.corvanta.corvantavpn.metainfo.xml.in @ONLY)

# Both carry their translations (Name[de]=..., <p xml:lang="de">), merged by
# gettext's msgfmt from translations/desktop/<language>.po (the languages in
# its LINGUAS file).
find_program(CORVANTA_MSGFMT msgfmt REQUIRED)
set(corvanta_desktop_po_dir ${PROJECT_SOURCE_DIR}/translations/desktop)
file(GLOB corvanta_desktop_po CONFIGURE_DEPENDS ${corvanta_desktop_po_dir}/*.po)
set(corvanta_desktop_entry ${CMAKE_CURRENT_BINARY_DIR}/dist/com.corvanta.corvantavpn.desktop)
set(corvanta_metainfo ${CMAKE_CURRENT_BINARY_DIR}/dist/com.corvanta.corvantavpn.metainfo.xml)
add_custom_command(
  OUTPUT ${corvanta_desktop_entry} ${corvanta_metainfo}
  COMMAND ${corvanta_dist_dir}/merge-translations.sh ${corvanta_dist_dir}/com.corvanta.corvantavpn.desktop
          ${corvanta_metainfo}.in ${corvanta_desktop_po_dir} ${corvanta_desktop_entry} ${corvanta_metainfo}
  DEPENDS ${corvanta_dist_dir}/merge-translations.sh ${corvanta_dist_dir}/com.corvanta.corvantavpn.desktop
          ${corvanta_metainfo}.in ${corvanta_desktop_po} ${corvanta_desktop_po_dir}/LINGUAS
  COMMENT "Merging the desktop entry's and the AppStream file's translations"
  VERBATIM)
add_custom_target(corvanta_desktop_files ALL DEPENDS ${corvanta_desktop_entry} ${corvanta_metainfo})

install(FILES ${corvanta_desktop_entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${corvanta_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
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
