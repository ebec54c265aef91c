# Cross-building the Windows programs with mingw-w64 (Debian: g++-mingw-w64-x86-64-posix);
# the programs and tests it builds run here under Wine (Debian: wine64).
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The posix flavour has std::thread and std::mutex, which the win32 flavour lacks.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian puts Wine's 64-bit loader in its library folder and no wine64 command on PATH;
# elsewhere the loader is a command.
if(NOT ATTRIBOX_WINE)
  execute_process(COMMAND dpkg -L wine64 OUTPUT_VARIABLE wine_files ERROR_QUIET)
  string(REGEX MATCH "[^\n]*/wine/wine64\n" wine_loader "${wine_files}")
  string(STRIP "${wine_loader}" wine_loader)
  if(wine_loader)
    set(ATTRIBOX_WINE ${wine_loader} CACHE FILEPATH "Wine's loader, which runs the Windows programs here")
  endif()
endif()
find_program(ATTRIBOX_WINE NAMES wine64 wine DOC "Wine's loader, which runs the Windows programs here")
if(ATTRIBOX_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ATTRIBOX_WINE})
endif()
