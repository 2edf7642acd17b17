# Shared compile flags for every target of the project.
add_library(brickshot_flags INTERFACE)
target_compile_options(brickshot_flags INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(BRICKSHOT_WERROR)
  target_compile_options(brickshot_flags INTERFACE -Werror)
endif()
if(BRICKSHOT_SANITIZE)
  target_compile_options(brickshot_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(brickshot_flags INTERFACE -fsanitize=address,undefined)
  # GCC's flow warnings misfire on sanitizer-instrumented code (std::regex, std::sort); the
  # normal build keeps them as errors.
  target_compile_options(brickshot_flags INTERFACE -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow)
endif()
if(BRICKSHOT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "BRICKSHOT_FUZZ needs clang (libFuzzer): -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Every library is instrumented for coverage; only the fuzz targets link libFuzzer's main.
  target_compile_options(brickshot_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(brickshot_flags INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(brickshot_flags INTERFACE ${PROJECT_SOURCE_DIR})
