# Installing and packaging the game as a desktop program: the binary, its packaged resources,
# the desktop entry, the icon at the usual sizes, a man page made from --help, the credits and
# the settings reference; `make package` turns the install into a Debian package.
#   cmake --install build/release --prefix /some/where
# The installed game finds its resources relative to itself (no build folder is remembered).
include(GNUInstallDirs)

set(BALLOONS_ID com.quillfen.balloons)
set(BALLOONS_SUMMARY "pop the balloons: a touch game for small children")
set(BALLOONS_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)
set(BALLOONS_INSTALL_RESOURCES ${CMAKE_INSTALL_DATADIR}/balloons/resources)
set(BALLOONS_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(BALLOONS_MAINTAINER "Quillfen games <games@quillfen.invalid>" CACHE STRING "Maintainer named by the Debian package")

# Where the installed program looks for its resources, from its own folder.
file(RELATIVE_PATH BALLOONS_INSTALLED_RESOURCES ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/balloons/resources)
target_compile_definitions(balloons PRIVATE BALLOONS_INSTALLED_RESOURCES="${BALLOONS_INSTALLED_RESOURCES}")

# The icon, drawn at each size by the rasteriser the game draws its art with.
add_executable(icon-png ${CMAKE_SOURCE_DIR}/app/tools/IconPng.cpp)
target_link_libraries(icon-png PRIVATE engine_render)
set(BALLOONS_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/desktop/icon.svg)
set(icon_pngs)
foreach(size IN LISTS BALLOONS_ICON_SIZES)
  list(APPEND icon_pngs ${BALLOONS_DESKTOP_DIR}/icons/${size}x${size}.png)
endforeach()
add_custom_command(OUTPUT ${icon_pngs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BALLOONS_DESKTOP_DIR}/icons
  COMMAND icon-png ${BALLOONS_ICON_SVG} ${BALLOONS_DESKTOP_DIR}/icons ${BALLOONS_ICON_SIZES}
  DEPENDS icon-png ${BALLOONS_ICON_SVG} VERBATIM)

# The desktop entry, in every language the game ships.
set(BALLOONS_DESKTOP_ENTRY ${BALLOONS_DESKTOP_DIR}/${BALLOONS_ID}.desktop)
add_custom_command(OUTPUT ${BALLOONS_DESKTOP_ENTRY}
  COMMAND ${CMAKE_COMMAND} -DENTRY=${CMAKE_SOURCE_DIR}/assets/desktop/entry.json -DLANGUAGES=${CMAKE_SOURCE_DIR}/assets/lang/languages.json
          -DEXEC=balloons -DICON=${BALLOONS_ID} -DWMCLASS=balloons -DOUT=${BALLOONS_DESKTOP_ENTRY} -P ${CMAKE_SOURCE_DIR}/cmake/DesktopEntry.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/desktop/entry.json ${CMAKE_SOURCE_DIR}/assets/lang/languages.json ${CMAKE_SOURCE_DIR}/cmake/DesktopEntry.cmake
  VERBATIM)

# A short man page (section 6, games) made from --help by help2man.
find_program(HELP2MAN help2man)
set(BALLOONS_MAN_PAGE ${BALLOONS_DESKTOP_DIR}/balloons.6.gz)
if(HELP2MAN)
  add_custom_command(OUTPUT ${BALLOONS_MAN_PAGE}
    COMMAND ${HELP2MAN} --no-info --section=6 --name=${BALLOONS_SUMMARY} --version-string=${PROJECT_VERSION}
            --include=${CMAKE_SOURCE_DIR}/assets/desktop/balloons.h2m --output=${BALLOONS_DESKTOP_DIR}/balloons.6 $<TARGET_FILE:balloons>
    COMMAND gzip -9nf ${BALLOONS_DESKTOP_DIR}/balloons.6
    DEPENDS balloons ${CMAKE_SOURCE_DIR}/assets/desktop/balloons.h2m VERBATIM)
else()
  message(WARNING "help2man is missing (Debian package help2man): the install has no man page")
  set(BALLOONS_MAN_PAGE)
endif()
add_custom_target(desktop_files ALL DEPENDS ${icon_pngs} ${BALLOONS_DESKTOP_ENTRY} ${BALLOONS_MAN_PAGE})

install(TARGETS balloons RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${BALLOONS_RESOURCE_DIR}/ DESTINATION ${BALLOONS_INSTALL_RESOURCES})
install(FILES ${BALLOONS_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS BALLOONS_ICON_SIZES)
  install(FILES ${BALLOONS_DESKTOP_DIR}/icons/${size}x${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${BALLOONS_ID}.png)
endforeach()
install(FILES ${BALLOONS_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${BALLOONS_ID}.svg)
if(BALLOONS_MAN_PAGE)
  install(FILES ${BALLOONS_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/CREDITS ${CMAKE_SOURCE_DIR}/docs/settings.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: runtime libraries found by dpkg-shlibdeps, the fonts the game draws with
# (it reads them from the system's font folders) and the desktop's page opener.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME balloons)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${BALLOONS_SUMMARY}")
set(CPACK_PACKAGE_DESCRIPTION "Balloons rise across the screen and the child pops the ones that carry the target:
a letter, a number, a shape, a coloured face, an animal or a picture. A voice names the target in
twenty languages. Includes a free play mode and a kiosk mode for families.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BALLOONS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa, fonts-noto-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
