# TinySoundFont: one header, kept as the vendor's archive and unpacked into the build tree at
# configure time (never copied into the sources). Sets BRICKSHOT_TSF_INCLUDE when it is found.
include(${CMAKE_CURRENT_LIST_DIR}/VendorDir.cmake)
set(BRICKSHOT_TSF_ARCHIVE "${BRICKSHOT_VENDOR_DIR}/TinySoundFont-853a0a1.tar.gz")
set(BRICKSHOT_TSF_INCLUDE "")
if(EXISTS "${BRICKSHOT_TSF_ARCHIVE}")
  set(unpacked "${CMAKE_BINARY_DIR}/vendor/TinySoundFont-853a0a1")
  if(NOT EXISTS "${unpacked}/tsf.h")
    file(ARCHIVE_EXTRACT INPUT "${BRICKSHOT_TSF_ARCHIVE}" DESTINATION "${CMAKE_BINARY_DIR}/vendor"
         PATTERNS "TinySoundFont-853a0a1/tsf.h" "TinySoundFont-853a0a1/LICENSE")
  endif()
  set(BRICKSHOT_TSF_INCLUDE "${unpacked}")
  # A new archive unpacks again.
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${BRICKSHOT_TSF_ARCHIVE}")
endif()
