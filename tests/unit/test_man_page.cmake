# cmake -DPAGE=<page.1> -P test_man_page.cmake
# groff formats a page with warnings and still exits with 0, so any output is a failure.
execute_process(COMMAND groff -man -Tutf8 -ww -z "${PAGE}"
  RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT result EQUAL 0 OR NOT report STREQUAL "")
  message(FATAL_ERROR "groff -man -ww ${PAGE} (exit ${result}):\n${report}")
endif()
