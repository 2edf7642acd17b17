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
target_include_directories(brickshot_flags INTERFACE ${PROJECT_SOURCE_DIR})

# brickshot_test(name sources... LIBS libs...) : one GoogleTest executable registered with CTest.
find_package(GTest REQUIRED)
function(brickshot_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main brickshot_flags)
  include(GoogleTest)
  # Parameterised cases are named by their generators; the printed parameter (bytes of a struct,
  # addresses) would make names unreadable and different from run to run.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
endfunction()
