# The Debian package: `cmake --build build --target package` makes crosshair_VERSION_ARCH.deb with
# CPack from what `cmake --install` puts under /usr (the layout is in the top CMakeLists.txt). Its
# dependencies are computed from the binaries by dpkg-shlibdeps; the game's own libraries are private
# ones in /usr/lib/crosshair. The one version number is the project's: the package, `crosshair
# --version`, the metainfo's newest release and the changelog's newest entry all show it.

set(_pkg ${CMAKE_CURRENT_LIST_DIR})

# The changelog's newest entry must be this version: a release is made by raising both together.
file(STRINGS ${_pkg}/changelog _newest LIMIT_COUNT 1)
if(NOT _newest MATCHES "^crosshair \\(([^)]+)\\) ")
  message(FATAL_ERROR "packaging/changelog: the first line is not a Debian changelog entry of crosshair")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog's newest entry is ${CMAKE_MATCH_1}, the project's version "
                      "${PROJECT_VERSION}: give the release an entry there")
endif()

# The documents a Debian package carries, also installed by `cmake --install` under the prefix:
# the copyright file, the changelog and the manual page, both compressed as Debian wants them
# (gzip -9, no name or time stamp inside, so the same sources give the same bytes).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(_doc ${CMAKE_BINARY_DIR}/packaging)
configure_file(${_pkg}/crosshair.6 ${_doc}/crosshair.6 @ONLY)
add_custom_command(
  OUTPUT ${_doc}/changelog.gz ${_doc}/crosshair.6.gz
  COMMAND ${GZIP_PROGRAM} -9nc ${_pkg}/changelog > ${_doc}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9nc ${_doc}/crosshair.6 > ${_doc}/crosshair.6.gz
  DEPENDS ${_pkg}/changelog ${_doc}/crosshair.6
  COMMENT "Compressing the changelog and the manual page"
  VERBATIM)
add_custom_target(package_docs ALL DEPENDS ${_doc}/changelog.gz ${_doc}/crosshair.6.gz)
install(FILES ${_pkg}/copyright ${_doc}/changelog.gz DESTINATION share/doc/crosshair)
install(FILES ${_doc}/crosshair.6.gz DESTINATION share/man/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME crosshair)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Crosshair maintainers <maintainers@crosshair.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hold a ruined street against waves of soldiers")
# The long description; the summary above is its first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A single-player first-person shooter on a wide battlefield. Soldiers come out
of doorways, windows and gaps in the cover; drag the crosshair over them and
let go to fire. Shoot their grenades out of the air, throw your own, call air
strikes, and survive two biochemical creatures. Seven levels make the first
map; the second map is one endless battle that lasts until you fall.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# crosshair_VERSION_ARCH.deb, a native version (no Debian revision).
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps runs in the staged package's root: the game's private libraries are found there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS usr/${CROSSHAIR_INSTALL_LIBDIR})
# What no binary names: the font that covers the game's Chinese texts, found through fontconfig.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_STRIP_FILES ON)
# Without the maintainer scripts CPack adds for any library below /usr/lib (calls of ldconfig, useless
# for private libraries): the package has none.
set(CPACK_POST_BUILD_SCRIPTS ${_pkg}/NoMaintainerScripts.cmake)
# No shlibs file: the libraries are private, no other package links them.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
