# FreeType for WebAssembly, built from Debian's own source package of the FreeType the Linux
# build links, so that the page rasterises text with the same code. tools/web/freetype-source.sh
# unpacks it (./setup.sh browser runs it); CORVALINA_FREETYPE_SOURCE may name another copy.
set(CORVALINA_FREETYPE_SOURCE ${PROJECT_SOURCE_DIR}/.deps/freetype CACHE PATH "FreeType's source, built for the page")
if(NOT EXISTS ${CORVALINA_FREETYPE_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "FreeType's source is not at ${CORVALINA_FREETYPE_SOURCE}: "
                      "run tools/web/freetype-source.sh (./setup.sh browser does)")
endif()

# Only the rasteriser and the font formats the page's faces use; no compressed or colour fonts.
foreach(library ZLIB BZIP2 PNG HARFBUZZ BROTLI)
  set(FT_DISABLE_${library} ON CACHE BOOL "" FORCE)
endforeach()
set(CMAKE_POLICY_DEFAULT_CMP0077 NEW)
set(BUILD_SHARED_LIBS OFF)
set(SKIP_INSTALL_ALL ON)
block()
  # FreeType's warnings are its own business, not this project's.
  set(CMAKE_COMPILE_WARNING_AS_ERROR OFF)
  set(CMAKE_C_FLAGS "${CMAKE_C_FLAGS} -w")
  # Each FreeType module is one file already, and its modules are not written to share one.
  set(CMAKE_UNITY_BUILD OFF)
  add_subdirectory(${CORVALINA_FREETYPE_SOURCE} ${PROJECT_BINARY_DIR}/freetype EXCLUDE_FROM_ALL)
endblock()
# Only the modules the page's faces need are compiled and registered.
get_target_property(freetype_sources freetype SOURCES)
list(FILTER freetype_sources EXCLUDE REGEX
     "src/(bdf|bzip2|cache|cid|lzw|pcf|pfr|sdf|svg|type1|type42|winfonts)/")
set_target_properties(freetype PROPERTIES SOURCES "${freetype_sources}")
target_include_directories(freetype PRIVATE ${CMAKE_CURRENT_LIST_DIR}/web-freetype)
target_compile_definitions(freetype PRIVATE "FT_CONFIG_MODULES_H=<corvalina_ftmodule.h>")
