# BRICKSHOT_VENDOR_DIR: the read-only folder of library archives the browser build, Mbed TLS and
# TinySoundFont come from. Never copied into the project. Set it as a cache entry or in the
# environment to use another folder. Otherwise the first of these that exists is used:
#  - the folder beside a checkout, `../shared/vendor`;
#  - the shared folder of these machines, `/work/shared/vendor`, for a clone made elsewhere
#    (a CI clone in /tmp, say).
# BRICKSHOT_VENDOR_FOUND says whether the folder exists.
if(NOT DEFINED BRICKSHOT_VENDOR_DIR)
  set(_vendor "$ENV{BRICKSHOT_VENDOR_DIR}")
  if(NOT _vendor)
    get_filename_component(_vendor "${CMAKE_CURRENT_LIST_DIR}/../../shared/vendor" ABSOLUTE)
    if(NOT IS_DIRECTORY "${_vendor}" AND IS_DIRECTORY "/work/shared/vendor")
      set(_vendor "/work/shared/vendor")
    endif()
  endif()
  set(BRICKSHOT_VENDOR_DIR "${_vendor}" CACHE PATH "The library archives of the browser build (read-only)")
endif()
if(IS_DIRECTORY "${BRICKSHOT_VENDOR_DIR}")
  set(BRICKSHOT_VENDOR_FOUND TRUE)
else()
  set(BRICKSHOT_VENDOR_FOUND FALSE)
endif()
