# SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Desktop integration and the Debian package. The program itself is installed
# by src/shell; this adds what a Linux desktop looks for beside it.
include(GNUInstallDirs)

set(TRELVANO_APP_ID org.trelvano.Trelvano)
set(TRELVANO_MAINTAINER "Trelvano developers <developers@trelvano.org>")
set(TRELVANO_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/desktop)

install(FILES ${TRELVANO_DESKTOP_DIR}/${TRELVANO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The metainfo's release comes from the project's version.
configure_file(${TRELVANO_DESKTOP_DIR}/${TRELVANO_APP_ID}.metainfo.xml
               ${PROJECT_BINARY_DIR}/desktop/${TRELVANO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/desktop/${TRELVANO_APP_ID}.metainfo.xml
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

# The manual page, the package's changelog and copyright. Debian wants the first
# two compressed at the highest level without a time stamp, which gzip -n does;
# the version and date come from the project.
configure_file(${TRELVANO_DESKTOP_DIR}/trelvano.1.in ${PROJECT_BINARY_DIR}/desktop/trelvano.1 @ONLY)
execute_process(COMMAND date -u -R -d "${TRELVANO_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE TRELVANO_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/changelog.in ${PROJECT_BINARY_DIR}/desktop/changelog @ONLY)
foreach(doc trelvano.1 changelog)
    execute_process(COMMAND gzip -9 -n -c ${PROJECT_BINARY_DIR}/desktop/${doc}
                    OUTPUT_FILE ${PROJECT_BINARY_DIR}/desktop/${doc}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${TRELVANO_DESKTOP_DIR}/trelvano.1.in ${PROJECT_SOURCE_DIR}/cmake/changelog.in)
install(FILES ${PROJECT_BINARY_DIR}/desktop/trelvano.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/desktop/changelog.gz ${PROJECT_SOURCE_DIR}/cmake/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/trelvano)

# cpack -G DEB from the build folder. The desktop, MIME and icon caches are
# refreshed by the triggers of desktop-file-utils, shared-mime-info and
# hicolor-icon-theme, so the package needs no maintainer scripts.
set(CPACK_PACKAGE_NAME trelvano)
set(CPACK_PACKAGE_VENDOR "Trelvano")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Halbleiterphysik im Unterricht: Kristall, Diode und Transistor")
# Lines within 80 columns, as Debian's tools show them indented by one.
set(CPACK_PACKAGE_DESCRIPTION
    "Trelvano animates the physics of semiconductors for the classroom, with\n"
    "a German user interface: a crystal lattice with electrons and holes, a p-n\n"
    "junction and an npn transistor with its characteristics.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TRELVANO_MAINTAINER}")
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
