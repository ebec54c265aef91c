# Install rules and the Debian package: `cpack -G DEB` in the build folder.
include(GNUInstallDirs)

if(TARGET attribox)
  install(TARGETS attribox RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/attribox.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 32 48 64 128 256)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/attribox-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME attribox.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME attribox)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The attribox authors <${ATTRIBOX_CONTACT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "view and change the DOS attributes of files")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "attribox lists the entries of the folder it is started in and shows each\n\
entry's DOS/Windows attributes (read only, hidden, system, archive) as check\n\
boxes. Pressing a box changes the attributes of the selected entry, or of\n\
every entry at once; files can also be deleted from the list.\n\
.\n\
The attributes are kept in the extended attribute user.DOSATTRIB, where Samba\n\
and Wine keep them, so a Samba share and Windows programs under Wine see them.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps adds the libraries the program links (Qt, the C++ runtime); the
# fonts and Qt's X11 platform plugin are loaded at run time, so no linker sees them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
