# Most of a translation unit's compile time goes to the headers (the standard
# library, Qt, the session): a source of a few hundred lines preprocesses to
# about 100k. Compiling a folder's sources as a few combined units pays for
# the headers once per unit. A unit holds the sources of one folder only, in
# runs of at most KV_UNITY_SIZE, so a file added to a folder reshuffles that
# folder's units and no other.
option(KV_UNITY "Compile each folder's sources in combined units" ON)
set(KV_UNITY_SIZE 16 CACHE STRING "Sources per combined unit")

function(kv_unity target)
  if(NOT KV_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(folders "")
  foreach(f IN LISTS sources)
    if(NOT f MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE abs)
    cmake_path(GET abs PARENT_PATH folder)
    file(RELATIVE_PATH key ${CMAKE_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${key}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
      list(APPEND folders ${key})
    endif()
    list(APPEND files_${key} ${f})
    math(EXPR count_${key} "${count_${key}} + 1")
  endforeach()
  foreach(key IN LISTS folders)
    # Even runs: 17 files make two units of 9 and 8, not 16 and 1.
    math(EXPR units "(${count_${key}} + ${KV_UNITY_SIZE} - 1) / ${KV_UNITY_SIZE}")
    math(EXPR per "(${count_${key}} + ${units} - 1) / ${units}")
    set(i 0)
    foreach(f IN LISTS files_${key})
      math(EXPR unit "${i} / ${per}")
      math(EXPR i "${i} + 1")
      # A file marked to compile alone keeps its place in the count, so that
      # marking it changes no other file's unit.
      get_source_file_property(alone ${f} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
      if(NOT alone)
        set_source_files_properties(${f} TARGET_DIRECTORY ${target}
            PROPERTIES UNITY_GROUP "${key}_${unit}")
      endif()
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
