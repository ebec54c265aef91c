# The files that the Linux build compiles in through Qt's resource system are Win32
# resources here: each an RCDATA resource named by its resource path (":/forms/Unit1.dfm";
# Windows compares resource names without case). They are compiled by windres into an
# object library whose objects go into every program that links the target, so that the
# linker keeps them although no code refers to them by a symbol. Same call as Qt's:
#   qt_add_resources(TARGET NAME PREFIX /forms [BASE FOLDER] FILES FILE...)
function(qt_add_resources target name)
  cmake_parse_arguments(ARG "" "PREFIX;BASE" "FILES" ${ARGN})
  if(NOT ARG_BASE)
    set(ARG_BASE ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  # One resource script per file: windres joins a file name to a resource name that
  # follows it on the next line, as it joins any two strings in a row.
  set(scripts)
  foreach(file ${ARG_FILES})
    get_filename_component(path ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH relative ${ARG_BASE} ${path})
    string(MAKE_C_IDENTIFIER ${relative} script)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}/${script}.rc)
    file(CONFIGURE OUTPUT ${rc} CONTENT "\":${ARG_PREFIX}/${relative}\" RCDATA \"${path}\"\n" @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${path})
    list(APPEND scripts ${rc})
  endforeach()
  add_library(${target}_${name} OBJECT ${scripts})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${target}_${name}>)
  else()
    target_link_libraries(${target} INTERFACE $<TARGET_OBJECTS:${target}_${name}>)
    add_dependencies(${target} ${target}_${name})
  endif()
endfunction()
