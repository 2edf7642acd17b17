# What `cmake --install` puts where (the usual places under the prefix) and the Debian package
# `cpack -G DEB` makes of it. Games go under games/ and their manual pages into section 6, as
# Debian's policy wants (/usr/games in the package; BRICKSHOT_INSTALL_GAMESDIR in CMakeLists.txt).
set(pkg ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/brickshot.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pkg}/io.github.brickshot.brickshot.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/formats.md ${pkg}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/sim_report.py DESTINATION ${CMAKE_INSTALL_DATADIR}/brickshot)

# The changelog's newest entry names the version being built: a release bumps both.
file(STRINGS ${pkg}/changelog top LIMIT_COUNT 1)
if(NOT top MATCHES "^brickshot \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with '${top}', not version ${PROJECT_VERSION} of CMakeLists.txt")
endif()

# Manual pages and the changelog are shipped compressed, without a time stamp (gzip -n), so the
# same sources give the same package.
find_program(GZIP gzip REQUIRED)
set(compressed)
foreach(page brickshot.6 brickshot-sim.6)
  configure_file(${pkg}/${page} ${CMAKE_CURRENT_BINARY_DIR}/man/${page} @ONLY)
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz
    COMMAND ${GZIP} -9nkf ${CMAKE_CURRENT_BINARY_DIR}/man/${page}
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/man/${page}
    COMMENT "Compressing the ${page} manual page")
  list(APPEND compressed ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/doc
  COMMAND ${GZIP} -9nc ${pkg}/changelog > ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz
  DEPENDS ${pkg}/changelog
  COMMENT "Compressing the changelog")
list(APPEND compressed ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_target(brickshot_package_docs ALL DEPENDS ${compressed})

set(CPACK_PACKAGE_NAME brickshot)
set(CPACK_PACKAGE_VENDOR "Brickshot developers")
set(CPACK_PACKAGE_CONTACT "Brickshot developers <brickshot@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The extended description; CPack puts the summary above it and a space before each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A portrait arcade game: pull back to aim and let go to fire a stream of balls
that bounce off the walls and the numbered bricks. Every hit takes one from a
brick's number; when the last ball is back a new row comes in, and the game is
lost when the board fills up. Coins buy chests of new ball kinds, the game in
progress is saved even in the middle of a shot, and the best level goes on a
leaderboard.

The package also holds brickshot-sim, a bot that plays whole games for
balancing, and a script that draws its results.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the executables link, as dpkg-shlibdeps names their packages; the font and
# the SoundFont the music plays on are found by path at run time, so they are dependencies of
# their own, and so is the Python the report script names on its first line.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL_mixer, FluidSynth and libcurl are loaded by name when the sound opens or a CouchDB cloud is
# used, so the library scan does not see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, timgm6mb-soundfont | fluid-soundfont-gm, python3, libsdl2-mixer-2.0-0, libfluidsynth3, libcurl4")
# Only the simulator's report needs these.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "python3-pandas, python3-matplotlib")
include(CPack)
