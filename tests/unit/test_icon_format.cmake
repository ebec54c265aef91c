# cmake -DICON=<file.ico> -P test_icon_format.cmake
# The program icon must be one 32 x 32 image of 16 colours (4 bits per pixel), in the
# header (file) and in the bitmap that ImageMagick decodes.
execute_process(COMMAND file -b "${ICON}" OUTPUT_VARIABLE header OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT header MATCHES "^MS Windows icon resource - 1 icon, 32x32, 16 colors, 4 bits/pixel")
  message(FATAL_ERROR "file says: ${header}")
endif()
execute_process(COMMAND identify -format "%m %wx%h %z %n\n" "${ICON}"
  RESULT_VARIABLE result OUTPUT_VARIABLE decoded ERROR_VARIABLE errors OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0 OR NOT decoded STREQUAL "ICO 32x32 4 1" OR NOT errors STREQUAL "")
  message(FATAL_ERROR "identify says: ${decoded} ${errors}")
endif()
