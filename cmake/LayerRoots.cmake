# qm_layer_root(NAME FOLDER...): makes ${CMAKE_BINARY_DIR}/layers/NAME, a folder
# of links to the given source folders, and sets QM_ROOT_NAME to it. A target
# whose include root it is finds "people/Person.h" only when people/ is among
# its folders.
function(qm_layer_root name)
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS ARGN)
    if(NOT IS_SYMLINK ${root}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  set(QM_ROOT_${name} ${root} PARENT_SCOPE)
endfunction()
