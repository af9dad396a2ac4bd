# laneshift_glob_sources(OUT dir...) collects the .cpp files under the given
# folders of the source tree. A folder without sources yet contributes an empty
# translation unit, so every library target can exist from the start.
function(laneshift_glob_sources out)
  set(files "")
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND files ${found})
  endforeach()
  if(NOT files)
    set(files "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
