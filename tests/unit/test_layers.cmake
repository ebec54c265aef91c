# cmake -DBUILD=<build folder> -DTARGET=<target> -DHEADER=<header> -DEXPECT=builds|refused
#   -P test_layers.cmake
# Builds TARGET, a file that includes HEADER with the include path of one layer's own
# sources, and holds the result to EXPECT: an include of a layer below, or of the layer's
# own headers, builds; one against the layers' direction is refused, and the build stops
# at that very include rather than at some other fault.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${TARGET}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXPECT STREQUAL "builds")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TARGET} includes ${HEADER}, which its layer may include, and does not build:\n${output}")
  endif()
  return()
endif()
if(result EQUAL 0)
  message(FATAL_ERROR "${TARGET} includes ${HEADER} against the layers' direction, and builds")
endif()
# GCC's words, and clang's.
string(FIND "${output}" "${HEADER}: No such file or directory" gcc)
string(FIND "${output}" "'${HEADER}' file not found" clang)
if(gcc EQUAL -1 AND clang EQUAL -1)
  message(FATAL_ERROR "${TARGET} fails to build, but not for want of ${HEADER}:\n${output}")
endif()
