# Run by CPack once the package is made (CPACK_POST_BUILD_SCRIPTS, with CPACK_PACKAGE_FILES set).
#
# CPack gives a package maintainer scripts that call ldconfig whenever it holds a library below
# /usr/lib, private ones too; the game's libraries in /usr/lib/crosshair are never in the loader's
# cache, so the calls do nothing but make the package depend on a shell and ldconfig inside the root
# it is installed into (dpkg --root runs its scripts there). The package is made again without them.
find_program(DPKG_DEB dpkg-deb REQUIRED)
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tree ${deb}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND ${DPKG_DEB} --raw-extract ${deb} ${tree} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "could not unpack ${deb} to take out its maintainer scripts")
  endif()
  foreach(script postinst postrm)
    file(READ ${tree}/DEBIAN/${script} text OPTIONAL)
    string(REGEX REPLACE "#[^\n]*|set -e|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then|ldconfig|fi|[ \t\n]" "" left "${text}")
    if(NOT left STREQUAL "")
      message(FATAL_ERROR "${script} of ${deb} does more than call ldconfig:\n${text}")
    endif()
    file(REMOVE ${tree}/DEBIAN/${script})
  endforeach()
  execute_process(COMMAND ${DPKG_DEB} --root-owner-group --build ${tree} ${deb} OUTPUT_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "could not make ${deb} again without its maintainer scripts")
  endif()
  file(REMOVE_RECURSE ${tree})
endforeach()
