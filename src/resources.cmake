# Pictures made by the build: the flags, scaled from the installed Debian
# flag set, and the client's own pictures, drawn by tools/artwork at the size
# the window draws them and at twice that ("<name>@2x.png"; the smooth
# backdrop once, at half the window's size). Both land in the
# build tree and are compiled in under ":/assets/flags/<code>.png" and
# ":/assets/images/<name>.png". Nothing is downloaded.
set(CORVANTA_FLAG_SOURCE_DIR "/usr/share/iso-flags-png-320x240" CACHE PATH
  "Folder of <code>.png flag pictures (Debian package iso-flags-png-320x240)")

set(corvanta_generated_dir ${CMAKE_CURRENT_BINARY_DIR}/generated-assets)
# The drawing tool is defined in tools/artwork, added after this folder; the
# target name is resolved when the build files are written.
set(corvanta_artwork ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:corvanta-artwork>)

file(GLOB corvanta_flag_sources CONFIGURE_DEPENDS ${CORVANTA_FLAG_SOURCE_DIR}/*.png)
set(corvanta_flag_codes)
set(corvanta_flag_outputs)
foreach(source ${corvanta_flag_sources})
  get_filename_component(file ${source} NAME)
  if(file MATCHES "^([a-z][a-z])\\.png$")
    list(APPEND corvanta_flag_codes ${CMAKE_MATCH_1})
    list(APPEND corvanta_flag_outputs ${corvanta_generated_dir}/assets/flags/${file})
  endif()
endforeach()
if(corvanta_flag_codes)
  add_custom_command(
    OUTPUT ${corvanta_flag_outputs}
    COMMAND ${corvanta_artwork} flags ${CORVANTA_FLAG_SOURCE_DIR} ${corvanta_generated_dir}/assets/flags ${corvanta_flag_codes}
    DEPENDS corvanta-artwork ${corvanta_flag_sources}
    COMMENT "Scaling flag pictures"
    VERBATIM)
else()
  message(WARNING "No flag pictures in ${CORVANTA_FLAG_SOURCE_DIR}; run scripts/setup.sh. "
                  "The client draws placeholders instead.")
endif()

set(corvanta_image_outputs)
foreach(name bg map app_log circle map@2x app_log@2x circle@2x)
  list(APPEND corvanta_image_outputs ${corvanta_generated_dir}/assets/images/${name}.png)
endforeach()
add_custom_command(
  OUTPUT ${corvanta_image_outputs}
  COMMAND ${corvanta_artwork} images ${corvanta_generated_dir}/assets/images
  DEPENDS corvanta-artwork
  COMMENT "Drawing the client's pictures"
  VERBATIM)

# The application icon in the desktop's icon sizes (installed with the
# client) and the tray pictures. The window's own icon and the tray pictures
# are compiled in as well, so that they show even without the installed theme.
set(corvanta_icon_dir ${corvanta_generated_dir}/assets/icons)
set(CORVANTA_ICON_THEME_DIR ${corvanta_icon_dir}/hicolor CACHE INTERNAL "hicolor icons drawn by the build")
set(corvanta_icon_outputs ${corvanta_icon_dir}/tray-connected.png ${corvanta_icon_dir}/tray-disconnected.png
  ${corvanta_icon_dir}/tray-blocked.png)
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND corvanta_icon_outputs ${corvanta_icon_dir}/hicolor/${size}x${size}/apps/com.corvanta.corvantavpn.png)
endforeach()
add_custom_command(
  OUTPUT ${corvanta_icon_outputs}
  COMMAND ${corvanta_artwork} icons ${corvanta_icon_dir}
  DEPENDS corvanta-artwork
  COMMENT "Drawing the application icon"
  VERBATIM)
add_custom_target(corvanta_icons ALL DEPENDS ${corvanta_icon_outputs})

qt_add_resources(corvanta_lib corvanta_generated_pictures
  PREFIX "/"
  BASE ${corvanta_generated_dir}
  FILES ${corvanta_flag_outputs} ${corvanta_image_outputs}
        ${corvanta_icon_dir}/tray-connected.png ${corvanta_icon_dir}/tray-disconnected.png ${corvanta_icon_dir}/tray-blocked.png
        ${corvanta_icon_dir}/hicolor/256x256/apps/com.corvanta.corvantavpn.png)
