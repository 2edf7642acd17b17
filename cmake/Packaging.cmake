# What `cmake --install` puts where (the usual places under the prefix) and the Debian package
# `cpack -G DEB` makes of it.
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/brickshot.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/formats.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/sim_report.py DESTINATION ${CMAKE_INSTALL_DATADIR}/brickshot)

set(CPACK_PACKAGE_NAME brickshot)
set(CPACK_PACKAGE_VENDOR "Brickshot developers")
set(CPACK_PACKAGE_CONTACT "Brickshot developers <brickshot@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the executables link, as dpkg-shlibdeps names their packages; the font and
# the SoundFont the music plays on are found by path at run time, so they are dependencies of
# their own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, timgm6mb-soundfont | fluid-soundfont-gm")
# Only the simulator's report needs these.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "python3-pandas, python3-matplotlib")
include(CPack)
