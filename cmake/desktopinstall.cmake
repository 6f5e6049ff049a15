# Installs Tendra as a desktop program: its entry in share/applications, whose command hands
# the chosen data file to the program as its command line takes it ("Tendra <path>"), the
# MIME types of its files (data .tns, print style .stn, review data .tdt) with their names in
# share/mime/packages, and its icon. The entry names the program by its installed path, which
# is known only when the install runs (cmake --install --prefix ...): it is the one file the
# install makes, and it makes it straight in its place under the prefix. Nothing of an install
# goes into the build folder (but the list of installed files CMake itself writes there), so
# that installs from one build may run side by side.

set(TENDRA_DESKTOP_SOURCE ${TENDRA_RESOURCE_DIR}/desktop)

install(CODE "set(TENDRA_DESKTOP_TEMPLATE \"${TENDRA_DESKTOP_SOURCE}/tendra.desktop.in\")
              set(TENDRA_DESKTOP_ENTRY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/tendra.desktop\")
              message(STATUS \"Installing: \${TENDRA_DESKTOP_ENTRY}\")
              list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${TENDRA_DESKTOP_ENTRY}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/desktopentry.cmake)
install(FILES ${TENDRA_DESKTOP_SOURCE}/tendra-mime.xml DESTINATION share/mime/packages RENAME tendra.xml)
install(FILES ${TENDRA_RESOURCE_DIR}/icons/tendra.svg DESTINATION share/icons/hicolor/scalable/apps)

# The desktop reads the MIME types from the database built from the packages: it is brought up
# to date when the tools are there and the install goes straight to its place (a package build
# with DESTDIR leaves that to the package's own triggers).
install(CODE "
    if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
        find_program(update_mime update-mime-database)
        if(update_mime)
            execute_process(COMMAND \${update_mime} \"\${CMAKE_INSTALL_PREFIX}/share/mime\")
        endif()
        find_program(update_desktop update-desktop-database)
        if(update_desktop)
            execute_process(COMMAND \${update_desktop} \"\${CMAKE_INSTALL_PREFIX}/share/applications\")
        endif()
    endif()
")
