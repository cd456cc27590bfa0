# With -fexec-charset=CP932 every narrow literal a translation unit sees must
# have a CP932 form. GCC's C++20 <chrono> holds one that has none: the "\u00b5s"
# suffix of micro-second durations. Shadow that header with a copy of the
# compiler's own in which the suffix is "us"; nothing else changes.
function(kv_cp932_compat_headers out_dir)
  set(dir ${CMAKE_BINARY_DIR}/cp932-compat)
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -x c++ -E -
    INPUT_FILE ${CMAKE_SOURCE_DIR}/cmake/include-chrono.txt
    OUTPUT_VARIABLE pp ERROR_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT pp MATCHES "# 1 \"([^\"]*/chrono)\" 1")
    message(FATAL_ERROR "cannot find the compiler's <chrono>")
  endif()
  set(chrono ${CMAKE_MATCH_1})
  file(READ ${chrono} text)
  string(REPLACE "\"\\u00b5s\"" "\"us\"" text "${text}")
  file(WRITE ${dir}/chrono.new "${text}")
  file(COPY_FILE ${dir}/chrono.new ${dir}/chrono ONLY_IF_DIFFERENT)
  set(${out_dir} ${dir} PARENT_SCOPE)
endfunction()
