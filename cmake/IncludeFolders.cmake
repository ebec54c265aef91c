# The layers' directions, held by the compiler: no folder of the project is on an include
# path of its own accord. A target sees its own headers and those of the targets it links
# (PUBLIC where its own headers include theirs, PRIVATE where only its sources do), so an
# include of a layer above, or of one it does not link, fails to compile.
#
# attribox_include_folder(TARGET FOLDER): gives TARGET the headers of FOLDER (a path below
# the project's root), still included from the root ("platform/vcl/controls/TControl.h").
# They are links in an include folder of the target's own in the build tree,
# include/TARGET/FOLDER/NAME.h, one for each header of FOLDER itself and none for its
# subfolders, which are other targets' (platform/win32/ holds the API's headers, its
# subfolders posix/ and windows/ the two implementations). A header added to the folder or
# taken from it is linked or unlinked at the next build.
function(attribox_include_folder target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
