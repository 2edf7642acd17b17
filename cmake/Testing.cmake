# brickshot_test(name sources... LIBS libs...) : one GoogleTest executable registered with CTest.
find_package(GTest REQUIRED)
function(brickshot_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main brickshot_flags)
  include(GoogleTest)
  # Parameterised cases are named by their generators; the printed parameter (bytes of a struct,
  # addresses) would make names unreadable and different from run to run.
  # A test program has a build ID of its own: with the player's cache folder it would throw the
  # game's painted pictures away (one file per folder), so tests keep theirs in the build tree.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300
                       ENVIRONMENT "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache")
endfunction()
