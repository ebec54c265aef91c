# The Windows build: attribox.exe and dosattrib.exe from the same sources, on the system's
# own Win32 calls, cross-built with mingw-w64 (cmake/mingw-w64-x86_64.cmake) and tested
# under Wine. Each program is linked static, so that it imports Windows' own DLLs alone.
enable_language(RC)

add_link_options(-static)
# mingw-w64's GCC 12 warns of an overlap inside std::string's operator+ that cannot happen
# (GCC bug 105329); with warnings as errors in CI it would stop the build.
add_compile_options(-Wno-restrict)

enable_testing()

include_directories(${PROJECT_SOURCE_DIR})

include(cmake/WindowsResources.cmake)

add_subdirectory(platform/rtl)
add_subdirectory(platform/win32/windows)
add_subdirectory(platform/vcl/reader)
# The component library on the system's own controls.
set(ATTRIBOX_VCL_BACKEND windows CACHE STRING "The back end of the component library (windows)")
add_subdirectory(platform/vcl)
add_subdirectory(core)
add_subdirectory(dosattrib)
add_subdirectory(resources/windows)
add_subdirectory(about_window)
add_subdirectory(main_window)
add_subdirectory(app)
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

if(ATTRIBOX_TESTS)
  add_subdirectory(tests/windows)
endif()
