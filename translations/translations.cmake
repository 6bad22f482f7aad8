# The window's translations: translations/corvanta_<language>.ts, kept by
# lupdate from the texts marked in the C++ of the window (tr, QT_TR_NOOP)
# and in the QML (qsTr), compiled by lrelease and built in under
# ":/i18n/corvanta_<language>.qm". Refresh the files after texts change with
#   cmake --build build --target update_translations
# A language is added by adding its code to CORVANTA_LANGUAGES.
find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)
# The toolkit's own translations and the countries' names in each language.
set_property(GLOBAL APPEND PROPERTY CORVANTA_PACKAGE_DEPENDS "qt6-translations-l10n" "iso-codes")

set(CORVANTA_LANGUAGES de fr es pt_BR it pl tr ru ja zh_CN ar nl)
set(corvanta_ts_files)
foreach(language ${CORVANTA_LANGUAGES})
  list(APPEND corvanta_ts_files ${PROJECT_SOURCE_DIR}/translations/corvanta_${language}.ts)
endforeach()

# Everything the window shows comes from these folders; the tunnel service
# (tunneld/) speaks only to the log.
file(GLOB_RECURSE corvanta_translated_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/app/*.cpp ${PROJECT_SOURCE_DIR}/src/app/*.h
  ${PROJECT_SOURCE_DIR}/src/home/*.cpp ${PROJECT_SOURCE_DIR}/src/home/*.h
  ${PROJECT_SOURCE_DIR}/src/controller/*.cpp ${PROJECT_SOURCE_DIR}/src/controller/*.h
  ${PROJECT_SOURCE_DIR}/src/data/*.cpp ${PROJECT_SOURCE_DIR}/src/data/*.h
  ${PROJECT_SOURCE_DIR}/src/core/*.cpp ${PROJECT_SOURCE_DIR}/src/core/*.h
  ${PROJECT_SOURCE_DIR}/src/platform/*.cpp ${PROJECT_SOURCE_DIR}/src/platform/*.h
  ${PROJECT_SOURCE_DIR}/qml/*.qml ${PROJECT_SOURCE_DIR}/qml/*.js)

qt_add_translations(corvanta_lib
  TS_FILES ${corvanta_ts_files}
  SOURCES ${corvanta_translated_sources}
  INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/src
  RESOURCE_PREFIX /i18n
  # No line numbers in the files, so that a change of code elsewhere in a
  # file does not change every translation file.
  LUPDATE_OPTIONS -locations none -source-language en
  LRELEASE_OPTIONS -silent)

# English needs only its plural forms ("1 location", "2 locations"): its own
# file, kept with -pluralonly, compiled and built in beside the others.
set(corvanta_plurals_ts ${PROJECT_SOURCE_DIR}/translations/corvanta_en.ts)
set(corvanta_plurals_qm ${CMAKE_CURRENT_BINARY_DIR}/corvanta_en.qm)
add_custom_target(corvanta_plurals_lupdate
  COMMAND Qt6::lupdate -pluralonly -locations none -source-language en -silent -I ${PROJECT_SOURCE_DIR}/src
          ${corvanta_translated_sources} -ts ${corvanta_plurals_ts}
  VERBATIM)
add_dependencies(update_translations corvanta_plurals_lupdate)
add_custom_command(OUTPUT ${corvanta_plurals_qm}
  COMMAND Qt6::lrelease -silent ${corvanta_plurals_ts} -qm ${corvanta_plurals_qm}
  DEPENDS ${corvanta_plurals_ts} Qt6::lrelease
  VERBATIM)
qt_add_resources(corvanta_lib corvanta_plural_forms
  PREFIX /i18n
  BASE ${CMAKE_CURRENT_BINARY_DIR}
  FILES ${corvanta_plurals_qm})

# The desktop entry's and the AppStream file's texts: the template
# translations/desktop/corvanta-desktop.pot and each language's .po, kept by
# translations/desktop/update.sh (xgettext, msgmerge, msginit; the languages
# of translations/desktop/LINGUAS); dist/linux/client.cmake merges them back
# at build time.
add_custom_target(corvanta_desktop_update
  COMMAND ${PROJECT_SOURCE_DIR}/translations/desktop/update.sh
  VERBATIM)
add_dependencies(update_translations corvanta_desktop_update)
