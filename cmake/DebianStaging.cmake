# Runs inside CPack after the plain install into the staging folder and before the .deb is
# made: adds what a Debian package carries beyond that install, the way debhelper would.
#   - the game goes to /usr/games (Policy 11.11); a plain install keeps it in bin/. CPack has
#     stripped it; the sections that only name the compiler go too, as dh_strip does
#   - manual pages are compressed
#   - /usr/share/doc/<package> gets the copyright file (machine-readable, from LICENSE) and
#     changelog.Debian.gz; lintian gets the project's overrides
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(package ${CPACK_DEBIAN_PACKAGE_NAME})
if(NOT package)
  string(TOLOWER "${CPACK_PACKAGE_NAME}" package)
endif()

# Byte-for-byte repeatable: -n leaves out the name and the time stamp.
function(gzip_into file target)
  execute_process(COMMAND gzip -9nc "${file}" OUTPUT_FILE "${target}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "DebianStaging: gzip of ${file} failed (${status})")
  endif()
endfunction()

file(GLOB programs "${root}/bin/*")
if(programs)
  file(MAKE_DIRECTORY "${root}/games")
  foreach(program IN LISTS programs)
    get_filename_component(name "${program}" NAME)
    file(RENAME "${program}" "${root}/games/${name}")
    execute_process(COMMAND "${CPACK_CORVALINA_STRIP}" --remove-section=.comment --remove-section=.note
                            "${root}/games/${name}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "DebianStaging: ${CPACK_CORVALINA_STRIP} failed on ${name} (${status})")
    endif()
  endforeach()
  file(REMOVE_RECURSE "${root}/bin")
endif()

file(GLOB_RECURSE pages "${root}/share/man/man*/*")
foreach(page IN LISTS pages)
  if(NOT page MATCHES "\\.gz$")
    gzip_into("${page}" "${page}.gz")
    file(REMOVE "${page}")
  endif()
endforeach()

set(doc "${root}/share/doc/${package}")
file(MAKE_DIRECTORY "${doc}")

# The MIT text of LICENSE as a copyright-format licence paragraph: every line indented by one
# space, an empty line written as " .".
file(READ "${CPACK_CORVALINA_LICENSE}" license)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
  message(FATAL_ERROR "DebianStaging: ${CPACK_CORVALINA_LICENSE} has no \"Copyright (c)\" line followed by the licence text")
endif()
set(CORVALINA_COPYRIGHT "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" text "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " text "${text}")
set(CORVALINA_LICENSE_TEXT " ${text}")
set(CORVALINA_CONTACT "${CPACK_PACKAGE_CONTACT}")
set(CORVALINA_PACKAGE ${package})
configure_file("${CPACK_CORVALINA_COPYRIGHT_TEMPLATE}" "${doc}/copyright" @ONLY)

# One entry for the version being packaged, dated now (or SOURCE_DATE_EPOCH, which TIMESTAMP
# honours) in the form that Debian's changelog parser reads.
set(CORVALINA_DEBIAN_VERSION "${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
string(TIMESTAMP CORVALINA_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file("${CPACK_CORVALINA_CHANGELOG_TEMPLATE}" "${doc}/changelog.Debian" @ONLY)
gzip_into("${doc}/changelog.Debian" "${doc}/changelog.Debian.gz")
file(REMOVE "${doc}/changelog.Debian")

file(MAKE_DIRECTORY "${root}/share/lintian/overrides")
file(COPY_FILE "${CPACK_CORVALINA_LINTIAN_OVERRIDES}" "${root}/share/lintian/overrides/${package}")
