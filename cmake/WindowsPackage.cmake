# `make package-windows`: attribox-VERSION-win64.zip with both programs, stripped, the
# licence and a short readme, in Windows' line ends; it unpacks into a folder of its name.
set(package_name attribox-${PROJECT_VERSION}-win64)
set(package_stage ${CMAKE_BINARY_DIR}/package-stage)
set(package_folder ${package_stage}/${package_name})
set(package_zip ${CMAKE_BINARY_DIR}/${package_name}.zip)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/package-text/LICENSE.txt NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/README.txt.in ${CMAKE_BINARY_DIR}/package-text/README.txt
  @ONLY NEWLINE_STYLE CRLF)

set(package_programs)
set(strip_commands)
foreach(program attribox dosattrib)
  if(TARGET ${program})
    list(APPEND package_programs ${program})
    list(APPEND strip_commands COMMAND ${CMAKE_STRIP} -o ${package_folder}/${program}.exe $<TARGET_FILE:${program}>)
  endif()
endforeach()

add_custom_command(OUTPUT ${package_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${package_stage} ${package_zip}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${package_folder}
  ${strip_commands}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/package-text/LICENSE.txt
    ${CMAKE_BINARY_DIR}/package-text/README.txt ${package_folder}
  COMMAND ${CMAKE_COMMAND} -E chdir ${package_stage} ${CMAKE_COMMAND} -E tar cf ${package_zip} --format=zip ${package_name}
  DEPENDS ${package_programs} ${CMAKE_BINARY_DIR}/package-text/LICENSE.txt ${CMAKE_BINARY_DIR}/package-text/README.txt
  COMMENT "Packing ${package_name}.zip"
  VERBATIM)
add_custom_target(package-windows DEPENDS ${package_zip})
