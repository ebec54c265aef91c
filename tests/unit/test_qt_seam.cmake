# cmake -DSOURCE=<project folder> -P test_qt_seam.cmake
# Qt is the back end of the component library, not a part of it: no C++ file names a Qt
# type, a Qt header or a header of the Qt back end, except
#   platform/vcl/qt/                  the Qt back end itself;
#   tests/gui/                        the tests of the Qt widgets and of the windows on Qt;
#   tests/support/QtWidgetTest.h,     the fixtures of those tests;
#   tests/support/MainWindowFixture.h
#   tests/unit/test_resources.cpp     the program's pictures, as Qt's resource system holds them;
#   bench/                            the benchmarks, which measure the windows on Qt.
# The build folders (build*) are not sources. The search follows no symbolic link: a Wine
# prefix in a build folder links its drive Z: to the root of the file system.
cmake_policy(SET CMP0009 NEW)
set(allowed
  "^platform/vcl/qt/"
  "^tests/gui/"
  "^tests/support/QtWidgetTest\\.h$"
  "^tests/support/MainWindowFixture\\.h$"
  "^tests/unit/test_resources\\.cpp$"
  "^bench/")
# A Qt class (QWidget, QRect), Qt's namespace or macros, a Qt header, a header of the back end.
set(qt_name "(^|[^A-Za-z0-9_])(Q[A-Z][a-z][A-Za-z0-9]*|Qt::|Q_[A-Z]+|qobject_cast)|#include <Q|vcl/qt/")

file(GLOB_RECURSE sources RELATIVE "${SOURCE}" "${SOURCE}/*.cpp" "${SOURCE}/*.h")
set(found "")
foreach(file ${sources})
  if(file MATCHES "^(build[^/]*|\\.git)/")
    continue()
  endif()
  set(exempt FALSE)
  foreach(pattern ${allowed})
    if(file MATCHES "${pattern}")
      set(exempt TRUE)
    endif()
  endforeach()
  if(exempt)
    continue()
  endif()
  # One list element per line: the characters that CMake's lists treat as their own are
  # taken out first.
  file(READ "${SOURCE}/${file}" content)
  string(REGEX REPLACE "[][;\\]" "_" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "${qt_name}")
      string(APPEND found "${file}:${number}: ${line}\n")
    endif()
  endforeach()
endforeach()
if(NOT found STREQUAL "")
  message(FATAL_ERROR "Qt named outside the Qt back end:\n${found}")
endif()
