# Install rules and the Debian package: `cpack -G DEB` in the build folder.
include(GNUInstallDirs)

set(resources ${PROJECT_SOURCE_DIR}/resources)
set(packaging ${PROJECT_BINARY_DIR}/packaging)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/LICENSE ${resources}/changelog.in)

# The words that present the program, shared by the package and its AppStream record. The
# long description is wrapped as the package's control file shows it.
set(ATTRIBOX_SUMMARY "view and change the DOS attributes of files")
set(ATTRIBOX_ABOUT_1 "attribox lists the entries of the folder it is started in and shows each
entry's DOS/Windows attributes (read only, hidden, system, archive) as check
boxes. Pressing a box changes the attributes of the selected entry, or of
every entry at once; files can also be deleted from the list.")
set(ATTRIBOX_ABOUT_2 "The attributes are kept in the extended attribute user.DOSATTRIB, where Samba
and Wine keep them, so a Samba share and Windows programs under Wine see them.")
# The AppStream identifier must never change once published; it is named after the domain
# of the project's contact address.
set(ATTRIBOX_APPSTREAM_ID org.example.attribox)

# The release is the project's version, dated by the newest entry of the changelog, which
# must be that version's.
file(STRINGS ${resources}/changelog.in changelog_heads REGEX "^attribox \\(")
list(GET changelog_heads 0 newest)
if(NOT newest MATCHES "^attribox \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "The newest entry of resources/changelog.in is not version ${PROJECT_VERSION}: ${newest}")
endif()
file(STRINGS ${resources}/changelog.in changelog_trailers REGEX "^ -- ")
list(GET changelog_trailers 0 trailer)
if(NOT trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "The newest entry of resources/changelog.in has no date as Debian writes it: ${trailer}")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
string(LENGTH ${month} digits)
if(digits EQUAL 1)
  set(month 0${month})
endif()
set(ATTRIBOX_RELEASE_DATE ${year}-${month}-${day})

configure_file(${resources}/changelog.in ${packaging}/changelog @ONLY)
string(REPLACE "\n" " " ATTRIBOX_ABOUT_1_LINE "${ATTRIBOX_ABOUT_1}")
string(REPLACE "\n" " " ATTRIBOX_ABOUT_2_LINE "${ATTRIBOX_ABOUT_2}")
string(SUBSTRING "${ATTRIBOX_SUMMARY}" 0 1 initial)
string(TOUPPER ${initial} initial)
string(SUBSTRING "${ATTRIBOX_SUMMARY}" 1 -1 rest)
set(ATTRIBOX_SUMMARY_SENTENCE "${initial}${rest}")
string(REPLACE "&" "&amp;" ATTRIBOX_CONTACT_XML "${ATTRIBOX_CONTACT}")
string(REPLACE "<" "&lt;" ATTRIBOX_CONTACT_XML "${ATTRIBOX_CONTACT_XML}")
configure_file(${resources}/attribox.metainfo.xml.in
  ${packaging}/${ATTRIBOX_APPSTREAM_ID}.metainfo.xml @ONLY)

# The copyright file in Debian's machine-readable form, made from LICENSE: its copyright
# line, and the licence text as a field's continuation lines.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n+(.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) YEAR HOLDER\" followed by the licence text")
endif()
set(holder "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" licence_text "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " licence_text " ${licence_text}")
file(WRITE ${packaging}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: attribox
Upstream-Contact: The attribox authors <${ATTRIBOX_CONTACT}>

Files: *
Copyright: ${holder}
License: Expat
${licence_text}
")

# Debian keeps manual pages and the changelog compressed the same way whoever builds them:
# gzip at its best, with no name or time stamp inside.
find_program(GZIP gzip REQUIRED)
file(GLOB manual_pages CONFIGURE_DEPENDS ${resources}/man/*.1)
set(compressed)
foreach(source ${manual_pages} ${packaging}/changelog)
  get_filename_component(name ${source} NAME)
  set(copy ${packaging}/gz/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${GZIP} -9nf ${copy}
    DEPENDS ${source} VERBATIM)
  list(APPEND compressed ${copy}.gz)
endforeach()
add_custom_target(attribox_packaging ALL DEPENDS ${compressed})
list(FILTER compressed INCLUDE REGEX "\\.1\\.gz$")

if(TARGET attribox)
  install(TARGETS attribox RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging}/copyright ${packaging}/gz/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${resources}/attribox.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/${ATTRIBOX_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 32 48 64 128 256)
  install(FILES ${resources}/attribox-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME attribox.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME attribox)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The attribox authors <${ATTRIBOX_CONTACT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${ATTRIBOX_SUMMARY}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${ATTRIBOX_ABOUT_1}\n.\n${ATTRIBOX_ABOUT_2}")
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
