# Linux packages (make package): talvino_<version>_amd64.deb, the desktop program with its desktop
# entry, icons, AppStream metadata and manual page; talvino-server_<version>_amd64.deb, the
# reference server with its systemd unit, system user and configuration file.
set(PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/linux)
set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(TALVINO_ICON_SIZES 48 128 256 512)
find_program(PYTHON3 python3)
find_program(GZIP gzip REQUIRED)

# Files the packages carry that are made at build time: icons drawn at each size, the manual
# pages and changelogs compressed reproducibly (no name, no time stamp).
configure_file(${PACKAGING_DIR}/changelog.in ${PACKAGING_OUT}/talvino/changelog @ONLY)
file(READ ${PACKAGING_DIR}/changelog.in server_changelog)
string(REPLACE "talvino (" "talvino-server (" server_changelog "${server_changelog}")
file(WRITE ${PACKAGING_OUT}/talvino-server/changelog.in "${server_changelog}")
configure_file(${PACKAGING_OUT}/talvino-server/changelog.in ${PACKAGING_OUT}/talvino-server/changelog @ONLY)
configure_file(${PACKAGING_DIR}/talvino.1 ${PACKAGING_OUT}/talvino/talvino.1 @ONLY)
configure_file(${PACKAGING_DIR}/talvino-server.1 ${PACKAGING_OUT}/talvino-server/talvino-server.1 @ONLY)

set(icon_files)
foreach(size ${TALVINO_ICON_SIZES})
  list(APPEND icon_files ${PACKAGING_OUT}/icons/${size}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${PYTHON3} ${PACKAGING_DIR}/render_icons.py ${PACKAGING_OUT}/icons ${TALVINO_ICON_SIZES}
  DEPENDS ${PACKAGING_DIR}/render_icons.py
  COMMENT "Drawing the program's icons")
set(compressed)
foreach(file talvino/talvino.1 talvino/changelog talvino-server/talvino-server.1 talvino-server/changelog)
  add_custom_command(OUTPUT ${PACKAGING_OUT}/${file}.gz
    COMMAND ${GZIP} -9nkf ${PACKAGING_OUT}/${file}
    DEPENDS ${PACKAGING_OUT}/${file})
  list(APPEND compressed ${PACKAGING_OUT}/${file}.gz)
endforeach()
add_custom_target(package-data DEPENDS ${icon_files} ${compressed})

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The desktop program. Its data stay in the learner's XDG directories.
install(TARGETS talvino RUNTIME DESTINATION bin COMPONENT desktop)
install(FILES ${PACKAGING_DIR}/app.talvino.desktop.desktop DESTINATION share/applications COMPONENT desktop)
install(FILES ${PACKAGING_DIR}/app.talvino.desktop.metainfo.xml DESTINATION share/metainfo COMPONENT desktop)
foreach(size ${TALVINO_ICON_SIZES})
  install(FILES ${PACKAGING_OUT}/icons/${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
    RENAME app.talvino.desktop.png COMPONENT desktop)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/ui/public/favicon.svg DESTINATION share/icons/hicolor/scalable/apps
  RENAME app.talvino.desktop.svg COMPONENT desktop)
install(FILES ${PACKAGING_OUT}/talvino/talvino.1.gz DESTINATION share/man/man1 COMPONENT desktop)
install(FILES ${PACKAGING_DIR}/copyright ${PACKAGING_OUT}/talvino/changelog.gz DESTINATION share/doc/talvino COMPONENT desktop)

# The reference server as a system service.
install(TARGETS talvino-server RUNTIME DESTINATION bin COMPONENT server)
install(FILES ${PACKAGING_DIR}/talvino-server.service DESTINATION lib/systemd/system COMPONENT server)
install(FILES ${PACKAGING_DIR}/talvino-server.sysusers DESTINATION lib/sysusers.d RENAME talvino-server.conf COMPONENT server)
install(FILES ${PACKAGING_DIR}/talvino-server.conf DESTINATION /etc/talvino-server COMPONENT server)
install(FILES ${PACKAGING_OUT}/talvino-server/talvino-server.1.gz DESTINATION share/man/man1 COMPONENT server)
install(FILES ${PACKAGING_DIR}/copyright ${PACKAGING_OUT}/talvino-server/changelog.gz
  DESTINATION share/doc/talvino-server COMPONENT server)

# cpack installs what is built: `make package` builds first. Without this it would build every
# target, the tests included, before each packaging.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_NAME talvino)
set(CPACK_PACKAGE_VERSION ${TALVINO_VERSION})
set(CPACK_PACKAGE_VENDOR "Talvino")
set(CPACK_PACKAGE_CONTACT "Talvino developers <developers@talvino.app>")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL desktop server)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://talvino.app/")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_DESKTOP_PACKAGE_NAME talvino)
set(CPACK_DEBIAN_DESKTOP_PACKAGE_SECTION education)
set(CPACK_COMPONENT_DESKTOP_DESCRIPTION "game for learning languages by playing
 Talvino teaches French, English, Italian, Spanish, German, Russian and Dutch,
 from any of these languages to any other, from level A1 to C1: flashcards
 with spaced review, matching and memory games, translation, spelling,
 dictation, listening, speaking with on-device speech recognition, grammar,
 verbs and a placement test.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME talvino-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "systemd")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
  ${PACKAGING_OUT}/server-control/postinst ${PACKAGING_OUT}/server-control/prerm
  ${PACKAGING_OUT}/server-control/postrm ${PACKAGING_OUT}/server-control/conffiles)
set(CPACK_COMPONENT_SERVER_DESCRIPTION "reference publisher server of the Talvino language game
 Serves the resource catalogue and files, the update feed and files, the
 accounts and the progress synchronisation of Talvino, as a sandboxed systemd
 service running as its own system user.")
# Maintainer scripts under their control-file names, with the modes dpkg expects.
foreach(name postinst prerm postrm conffiles)
  if(name STREQUAL "conffiles")
    set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  else()
    set(mode OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
  file(COPY ${PACKAGING_DIR}/server-${name} DESTINATION ${PACKAGING_OUT}/server-control FILE_PERMISSIONS ${mode})
  file(RENAME ${PACKAGING_OUT}/server-control/server-${name} ${PACKAGING_OUT}/server-control/${name})
endforeach()

include(CPack)
