# cmake -DENTRY=<file.desktop> -P test_desktop_entry.cmake
# desktop-file-validate exits with 0 after warnings and hints too, so any output is a failure.
execute_process(COMMAND desktop-file-validate "${ENTRY}"
  RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT result EQUAL 0 OR NOT report STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${ENTRY} (exit ${result}):\n${report}")
endif()
