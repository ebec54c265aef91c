# What the Windows programs get beside their code, once their folders are built.

# The window program has no console of its own (-mwindows).
set_target_properties(attribox PROPERTIES WIN32_EXECUTABLE ON)
set_target_properties(attribox dosattrib PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# Each program's manifest and version record (and the window program's icon) through
# windres, with the copyright holder that LICENSE names.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE copyright_line REGEX "^Copyright \\(c\\) ")
string(REGEX REPLACE "^Copyright \\(c\\) " "" RC_COPYRIGHT "${copyright_line}")
string(REGEX REPLACE "^[0-9]+ " "" RC_HOLDER "${RC_COPYRIGHT}")
#   attribox_windows_resources(TARGET DESCRIPTION [ICON "..."] [WINDOWS])
# WINDOWS: a program with windows, which declares that it draws them at the density of each
# screen itself.
function(attribox_windows_resources target description)
  cmake_parse_arguments(ARG "WINDOWS" "ICON" "" ${ARGN})
  set(RC_NAME ${target})
  set(RC_DESCRIPTION "${description}")
  set(RC_ICON "${ARG_ICON}")
  set(RC_DPI_AWARENESS)
  if(ARG_WINDOWS)
    # Windows 10 takes the first setting (PerMonitorV2 from 1703 on), Windows 8.1 the second.
    set(RC_DPI_AWARENESS "
      <dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, PerMonitor</dpiAwareness>
      <dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>")
  endif()
  set(RC_MANIFEST ${CMAKE_BINARY_DIR}/resources/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/program.manifest.in ${RC_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/program.rc.in
    ${CMAKE_BINARY_DIR}/resources/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/resources/${target}.rc)
  set_source_files_properties(${CMAKE_BINARY_DIR}/resources/${target}.rc PROPERTIES OBJECT_DEPENDS ${RC_MANIFEST})
endfunction()
attribox_windows_resources(dosattrib "Shows and changes the DOS attributes of files")
attribox_windows_resources(attribox "Views and changes the DOS attributes of files"
  ICON "MAINICON ICON \"${PROJECT_SOURCE_DIR}/resources/mainicon.ico\"" WINDOWS)

include(cmake/WindowsPackage.cmake)
