# The Windows build's settings: attribox.exe and dosattrib.exe from the same sources, on the
# system's own Win32 calls, cross-built with mingw-w64 (cmake/mingw-w64-x86_64.cmake) and
# tested under Wine. Each program is linked static, so that it imports Windows' own DLLs
# alone. The folders it builds are those of the Linux build, with the Windows parts named
# in CMakeLists.txt; cmake/WindowsPrograms.cmake adds what the programs get beside their code.
enable_language(RC)

add_link_options(-static)
# mingw-w64's GCC 12 warns of an overlap inside std::string's operator+ that cannot happen
# (GCC bug 105329); with warnings as errors in CI it would stop the build.
add_compile_options(-Wno-restrict)

include(cmake/WindowsResources.cmake)

# The component library on the system's own controls.
set(ATTRIBOX_VCL_BACKEND windows CACHE STRING "The back end of the component library (windows)")
