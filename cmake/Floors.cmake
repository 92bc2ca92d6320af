# The core is built in floors, each a library that sees only itself and the
# floors below it. Every floor's sources include headers by their path from the
# repository root ("platform/BinaryFile.h"), but the include folder a floor gets
# is a view of the tree that holds only the folders it may use, so an include
# of a higher floor does not compile.
#
#   pelorin_floor(NAME [BELOW floor...])
#
# makes the library pelorin_NAME from the folder NAME/ (its sources are added
# by NAME/CMakeLists.txt) linked to the floors it names.
set(PELORIN_FLOOR_VIEWS ${CMAKE_BINARY_DIR}/floor-views)

# The view of the tree for NAME and the floors BELOW it, in the variable named by OUT.
function(pelorin_floor_view name out)
  cmake_parse_arguments(FLOOR "" "" "BELOW" ${ARGN})
  set(view ${PELORIN_FLOOR_VIEWS}/${name})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  set(visible ${name})
  foreach(below IN LISTS FLOOR_BELOW)
    get_property(below_visible GLOBAL PROPERTY PELORIN_FLOOR_${below}_VISIBLE)
    list(APPEND visible ${below_visible})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  foreach(folder IN LISTS visible)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
  endforeach()
  set_property(GLOBAL PROPERTY PELORIN_FLOOR_${name}_VISIBLE ${visible})
  set(${out} ${view} PARENT_SCOPE)
endfunction()

function(pelorin_floor name)
  cmake_parse_arguments(FLOOR "" "" "BELOW" ${ARGN})
  pelorin_floor_view(${name} view BELOW ${FLOOR_BELOW})
  add_library(pelorin_${name} STATIC)
  # Batches of eight keep both cores busy and a one-file change quick to build.
  set_target_properties(pelorin_${name} PROPERTIES UNITY_BUILD ${PELORIN_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 8)
  target_include_directories(pelorin_${name} PUBLIC ${view})
  foreach(below IN LISTS FLOOR_BELOW)
    target_link_libraries(pelorin_${name} PUBLIC pelorin_${below})
  endforeach()
  add_subdirectory(${name})
endfunction()
