# Desktop integration and the Debian package. The program itself is installed
# by src/shell; this adds what a Linux desktop looks for beside it.
include(GNUInstallDirs)

set(TRELVANO_APP_ID org.trelvano.Trelvano)
set(TRELVANO_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/desktop)

install(FILES ${TRELVANO_DESKTOP_DIR}/${TRELVANO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TRELVANO_DESKTOP_DIR}/${TRELVANO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The ".hl" crystal files.
install(FILES ${TRELVANO_DESKTOP_DIR}/trelvano-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME trelvano.xml)

# Icons: the painted sizes and the vector drawing they come from.
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${TRELVANO_DESKTOP_DIR}/icons/hicolor/${size}x${size}/apps/trelvano.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/pictures/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME trelvano.svg)

# The example crystals of "Datei" > "Beispiele". The program looks for them in
# ../share/trelvano/examples beside itself, so they are also copied into the build
# folder's share/, two levels above the program and the test programs.
file(GLOB TRELVANO_EXAMPLES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/examples/*.hl)
install(FILES ${TRELVANO_EXAMPLES} DESTINATION ${CMAKE_INSTALL_DATADIR}/trelvano/examples)
file(REMOVE_RECURSE ${PROJECT_BINARY_DIR}/share/trelvano/examples)
foreach(example IN LISTS TRELVANO_EXAMPLES)
    get_filename_component(name "${example}" NAME)
    configure_file("${example}" "${PROJECT_BINARY_DIR}/share/trelvano/examples/${name}" COPYONLY)
endforeach()

# cpack -G DEB from the build folder. The desktop, MIME and icon caches are
# refreshed by the triggers of desktop-file-utils, shared-mime-info and
# hicolor-icon-theme, so the package needs no maintainer scripts.
set(CPACK_PACKAGE_NAME trelvano)
set(CPACK_PACKAGE_VENDOR "Trelvano")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Halbleiterphysik im Unterricht: Kristall, Diode und Transistor")
set(CPACK_PACKAGE_DESCRIPTION
    "Trelvano animates the physics of semiconductors for the classroom, with a German\n"
    "user interface: a crystal lattice with electrons and holes, a p-n junction and an\n"
    "npn transistor with its characteristics.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Trelvano developers <trelvano@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Qt's libraries come from the library scan (libqt6printsupport6 among them, which
# also brings the print dialog's CUPS plugin). What Qt loads at run time it does
# not show there: the platform plugins (without them the program cannot start),
# the German translation of its standard dialogs, and a font: the windows ask for
# Arial, and Liberation Sans has its metrics.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2 | fonts-liberation")
set(CPACK_GENERATOR DEB)
include(CPack)
