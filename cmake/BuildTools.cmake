# The programs the build runs (the layout compiler and the file embedder) are always host
# programs. A native build makes its own; a cross build takes them from a host build of this
# same source: the one CORVALINA_HOST_BUILD names (test.sh passes the Linux build it has just
# made, so CI compiles nothing twice), else one of its own under host-tools/, configured and
# built on the first build. Running cross-built tools through Wine instead would need a Wine
# prefix at build time (HOME's, made silently in 15 s and 700 MB) and a Wine start per file.
#
# Sets CORVALINA_LAYOUTC and CORVALINA_EMBED (the commands) and CORVALINA_LAYOUTC_DEPENDS and
# CORVALINA_EMBED_DEPENDS (what a custom command running each depends on).
if(NOT CMAKE_CROSSCOMPILING)
  set(CORVALINA_LAYOUTC layoutc)
  set(CORVALINA_EMBED embed)
  set(CORVALINA_LAYOUTC_DEPENDS layoutc)
  set(CORVALINA_EMBED_DEPENDS embed)
  return()
endif()

set(CORVALINA_HOST_BUILD "" CACHE PATH "A host build of this source whose layoutc and embed the cross build runs")
if(CORVALINA_HOST_BUILD)
  set(host_build ${CORVALINA_HOST_BUILD})
  foreach(tool layoutc embed)
    if(NOT EXISTS ${host_build}/tools/${tool}/${tool})
      message(FATAL_ERROR "CORVALINA_HOST_BUILD=${host_build} has no tools/${tool}/${tool}: "
                          "build its layoutc and embed targets first")
    endif()
  endforeach()
  set(host_target "")
else()
  include(ExternalProject)
  set(host_build ${PROJECT_BINARY_DIR}/host-tools)
  # The host compiler with the host's defaults: nothing of the toolchain file goes along.
  ExternalProject_Add(host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${host_build}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCORVALINA_TESTS=OFF -DCORVALINA_BENCH=OFF
               -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target layoutc embed
    BUILD_BYPRODUCTS ${host_build}/tools/layoutc/layoutc ${host_build}/tools/embed/embed
    INSTALL_COMMAND ""
    # A change to the layout compiler's sources must reach the layouts it compiles.
    BUILD_ALWAYS ON)
  set(host_target host_tools)
endif()

set(CORVALINA_LAYOUTC ${host_build}/tools/layoutc/layoutc)
set(CORVALINA_EMBED ${host_build}/tools/embed/embed)
set(CORVALINA_LAYOUTC_DEPENDS ${CORVALINA_LAYOUTC} ${host_target})
set(CORVALINA_EMBED_DEPENDS ${CORVALINA_EMBED} ${host_target})
