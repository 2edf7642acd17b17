# brickshot_soname(LIBRARY_FILE VAR): the name the dynamic linker knows LIBRARY_FILE by (its
# SONAME), for a library the program loads itself when it first needs it (dlopen).
function(brickshot_soname file var)
  get_filename_component(real "${file}" REALPATH)
  execute_process(COMMAND "${CMAKE_OBJDUMP}" -p "${real}" OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
  string(REGEX MATCH "SONAME +([^ \n]+)" found "${dump}")
  if(NOT rc EQUAL 0 OR NOT found)
    message(FATAL_ERROR "cannot read the SONAME of ${file}")
  endif()
  set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
