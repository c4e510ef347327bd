# The Debian package, made by CPack from this build: `cpack -G DEB` in the build folder writes
# corvalina_<version>_amd64.deb. The install rules of app/ and packaging/ say what goes in; the
# staging script (DebianStaging.cmake) then does what Debian's own helpers would do on top of
# a plain install.

# Where the project lives. It has no public home yet: example.org holds the place. The AppStream
# component id, the homepage, the screenshot's address and the maintainer follow from these.
set(CORVALINA_APP_ID org.example.corvalina)
set(CORVALINA_HOMEPAGE https://corvalina.example.org/)
set(CORVALINA_CONTACT "Corvalina developers <corvalina@example.org>")

add_subdirectory(${PROJECT_SOURCE_DIR}/packaging ${PROJECT_BINARY_DIR}/packaging)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvalina)
set(CPACK_PACKAGE_VENDOR "The Corvalina developers")
set(CPACK_PACKAGE_CONTACT "${CORVALINA_CONTACT}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "card trick of apparent mind reading, in Italian")
set(CPACK_PACKAGE_DESCRIPTION
    "Corvalina performs a card trick for one viewer. It shows a row of six court\n\
cards and asks the viewer to pick one in mind and say its name aloud; then it\n\
shows the row again, now of five cards, and the chosen card is the one that is\n\
gone.\n\
\n\
All its texts are in Italian. It takes no arguments, reads no files and stores\n\
nothing.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces the program asks for, each with the face it falls back to when that one is missing.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine | fonts-dejavu-core, fonts-comic-neue | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianStaging.cmake)
# Read by DebianStaging.cmake.
set(CPACK_CORVALINA_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_CORVALINA_COPYRIGHT_TEMPLATE ${PROJECT_SOURCE_DIR}/packaging/copyright.in)
set(CPACK_CORVALINA_CHANGELOG_TEMPLATE ${PROJECT_SOURCE_DIR}/packaging/changelog.in)
set(CPACK_CORVALINA_LINTIAN_OVERRIDES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides)
set(CPACK_CORVALINA_STRIP ${CMAKE_STRIP})

include(CPack)
